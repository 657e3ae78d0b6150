// The envelope, format option and data key of every kind's code.
#include "FieldCode.h"

CString fieldDataKey(const TCHAR* evaluatorId) {
  return CString(evaluatorId) + kFieldDataKeySuffix;
}

CString buildFieldCode(const TCHAR* evaluatorId, const CString& argument) {
  CString code;
  code.Format(_T("%%<\\%s %s>%%"), evaluatorId, argument.GetString());
  return code;
}

CString fieldFormatOption(const CString& format) {
  if (format.IsEmpty()) return CString();
  return _T(" \\f \"") + format + _T("\"");
}
