// Reading the object handle list and summing over the objects it names.
#include "ObjectHandleList.h"
#include "AsdkFieldEvaluatorBase.h"
#include "StringTokenizer.h"
#include "fieldcodes/AreaLengthCode.h"
#include "AcValue.h"

bool objectIdFromHandle(AcDbDatabase* db, const CString& handle, AcDbObjectId& id) {
  id.setNull();
  if (!db) return false;
  // Text that is not plain hexadecimal (a blank before it, say) gives the null handle.
  AcDbHandle h(handle.GetString());
  return !h.isNull() && db->getAcDbObjectId(id, false, h) == Acad::eOk && id.isValid();
}

int sumOverObjectHandles(AcDbDatabase* db, const CString& text, double (*contribution)(AcDbObjectId id),
                         AcValue& value) {
  CString body;
  if (!objectHandleListBody(text, &body)) return kEvalInvalidCode;
  // The tokenizer yields no empty items.
  CStringTokenizer tokens(body, _T(";"));
  CString item;
  double sum = 0;
  while (tokens.NextToken(item)) {
    AcDbObjectId id;
    if (objectIdFromHandle(db, item, id)) sum += contribution(id);
  }
  value.set(sum);
  return kEvalSuccess;
}
