// The object a nested object property code names: "%<\_ObjId n>%" while the drawing is open,
// "%<\_ObjHandle h>%" where the code must outlive the session. The formula page writes handles
// into the codes it nests, and the evaluator turns them back into ids before it evaluates one.
#pragma once
#include "afx.h"
#include "FieldCode.h"

// The start of the host's object property code, the only nested code whose object is converted.
constexpr const TCHAR* kObjectPropertyCodeStart = _T("%<\\AcObjProp");
// The start of an object id code, before its number.
constexpr const TCHAR* kObjectIdCodeStart = _T("%<\\_ObjId ");

// "%<\_ObjId number>%", the number as written.
CString buildObjectIdCode(const CString& number);
// "%<\_ObjHandle handle>%".
CString buildObjectHandleCode(const CString& handle);
