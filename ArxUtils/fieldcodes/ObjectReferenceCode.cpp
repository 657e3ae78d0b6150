// Writing the object id and object handle codes.
#include "ObjectReferenceCode.h"

CString buildObjectIdCode(const CString& number) {
  return buildFieldCode(_T("_ObjId"), number);
}

CString buildObjectHandleCode(const CString& handle) {
  return buildFieldCode(_T("_ObjHandle"), handle);
}
