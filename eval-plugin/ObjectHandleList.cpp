// Reading the object handle list and summing over the objects it names.
#include "ObjectHandleList.h"
#include "AsdkFieldEvaluatorBase.h"
#include "StringTokenizer.h"

namespace {
const TCHAR kPrefix[] = _T("Object(");
const int kPrefixWord = 6;  // "Object" without the parenthesis
}  // namespace

int ReadObjectHandleList(const CString& text, CStringArray& handles) {
  handles.RemoveAll();
  if (text.Left(kPrefixWord + 1).CompareNoCase(kPrefix) != 0) return kEvalInvalidCode;
  CString list = text;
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
  CStringTokenizer tokens(list, _T(";"));
  CString item;
  while (tokens.NextToken(item)) handles.Add(item);
  return kEvalSuccess;
}

bool ObjectIdFromHandle(AcDbDatabase* db, const CString& handle, AcDbObjectId& id) {
  id.setNull();
  if (!db) return false;
  // Text that is not plain hexadecimal (a blank before it, say) gives the null handle.
  AcDbHandle h(handle.GetString());
  return !h.isNull() && db->getAcDbObjectId(id, false, h) == Acad::eOk && id.isValid();
}

int SumOverObjectHandles(AcDbDatabase* db, const CString& text, double (*contribution)(AcDbObjectId id), double& sum) {
  sum = 0;
  CStringArray handles;
  int status = ReadObjectHandleList(text, handles);
  if (status != kEvalSuccess) return status;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    AcDbObjectId id;
    if (ObjectIdFromHandle(db, handles[i], id)) sum += contribution(id);
  }
  return kEvalSuccess;
}
