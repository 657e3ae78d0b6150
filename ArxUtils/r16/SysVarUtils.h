// System variables read as reals and points: eOk, or eInvalidInput when the host does not
// answer normally or the variable holds another kind of value.
#pragma once
#include "ArxUtils.h"
#include "gepnt2d.h"

Acad::ErrorStatus getRealSysVar(const TCHAR* name, double& value);
Acad::ErrorStatus getPoint2dSysVar(const TCHAR* name, AcGePoint2d& point);
Acad::ErrorStatus getPoint3dSysVar(const TCHAR* name, AcGePoint3d& point);
