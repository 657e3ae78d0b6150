// Reading the object handle list and summing over the objects it names.
#include "ObjectHandleList.h"
#include "AsdkFieldEvaluatorBase.h"
#include "StringTokenizer.h"
#include "AcValue.h"

namespace {
const TCHAR kPrefix[] = _T("Object(");
const int kPrefixWord = 6;  // "Object" without the parenthesis
}  // namespace

int getObjectHandleListBody(const CString& text, CString& body) {
  body.Empty();
  if (text.Left(kPrefixWord + 1).CompareNoCase(kPrefix) != 0) return kEvalInvalidCode;
  CString& list = body;
  list = text;
#ifdef TALLYVER_R16
  // This release reads the list written without brackets: the characters of "Object(" go
  // from the start and ")" from the end; brackets stay on the first and last items.
  list.TrimLeft(kPrefix);
  list.TrimRight(_T(')'));
#else
  // The prefix is taken off whatever its letter case, so no handle is lost with it.
  list = list.Mid(kPrefixWord);
  list.TrimLeft(_T("(<"));
  list.TrimRight(_T(">)"));
#endif
  return kEvalSuccess;
}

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
  int status = getObjectHandleListBody(text, body);
  if (status != kEvalSuccess) return status;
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
