/*
 * Builds a one-value resbuf for each kind of value (RTREAL, RTSTR, RT3DPOINT or RTPOINT) and
 * passes it to setSysVarValue, whose status each setter returns. The two point setters share
 * setPoint and differ only in the type tag. Reading goes the other way through acedGetVar.
 */
#include "r16/SysVarSetters.h"
#include "HostText.h"
#include "ArxUtils.h"
#include "acedads.h"
#include <cstdlib>

namespace {
Acad::ErrorStatus setPoint(const TCHAR* name, short type, const AcGePoint3d& p) {
  resbuf rb{};
  rb.restype = type;
  rb.resval.rpoint[0] = p.x;
  rb.resval.rpoint[1] = p.y;
  rb.resval.rpoint[2] = p.z;
  return setSysVarValue(name, &rb);
}
}  // namespace

Acad::ErrorStatus setRealSysVar(const TCHAR* name, double value) {
  resbuf rb{};
  rb.restype = RTREAL;
  rb.resval.rreal = value;
  return setSysVarValue(name, &rb);
}

Acad::ErrorStatus setStringSysVar(const TCHAR* name, const TCHAR* value) {
  // The host copies the text; the buffer only has to live through the call.
  CString copy(value ? value : _T(""));
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = copy.GetBuffer();
  Acad::ErrorStatus es = setSysVarValue(name, &rb);
  copy.ReleaseBuffer();
  return es;
}

Acad::ErrorStatus setPoint3dSysVar(const TCHAR* name, const AcGePoint3d& value) {
  return setPoint(name, RT3DPOINT, value);
}

Acad::ErrorStatus setPointSysVar(const TCHAR* name, const AcGePoint3d& value) {
  return setPoint(name, RTPOINT, value);
}

Acad::ErrorStatus getStringSysVar(const TCHAR* name, CString& value) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM) return Acad::eInvalidInput;
  // Only a string result is accepted; a number or point variable gives eInvalidInput and leaves
  // value unchanged.
  if (rb.restype != RTSTR) return Acad::eInvalidInput;
  value = takeResultString(rb);
  return Acad::eOk;
}
