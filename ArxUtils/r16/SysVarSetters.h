// System variables set as reals, strings and points, and read as text. A refused setting is
// shown in the setter's own message box.
#pragma once
#include "arxHeaders.h"
#include "afx.h"
#include "gepnt2d.h"
#include "gepnt3d.h"

Acad::ErrorStatus setRealSysVar(const TCHAR* name, double value);
Acad::ErrorStatus setStringSysVar(const TCHAR* name, const TCHAR* value);
Acad::ErrorStatus setPoint3dSysVar(const TCHAR* name, const AcGePoint3d& value);
// A 2D point variable; all three coordinates are passed, as the host takes them.
Acad::ErrorStatus setPointSysVar(const TCHAR* name, const AcGePoint3d& value);
// eInvalidInput when the host gives no text.
Acad::ErrorStatus getStringSysVar(const TCHAR* name, CString& value);
