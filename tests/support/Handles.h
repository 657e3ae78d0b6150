// Objects by handle, as tests name them: the handle's hex text, and the "#handle" a script types
// to pick the entity.
#pragma once
#include "tchar_test.h"
#include "dbid.h"
#include "standin_dbtext.h"

inline CString handleOf(const AcDbObjectId& id) {
  return standin::handleText(id.handle());
}
inline CString pickOf(const AcDbObjectId& id) {
  return CString(_T("#")) + handleOf(id);
}
