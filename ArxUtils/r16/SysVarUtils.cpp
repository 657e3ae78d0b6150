// System variables read as reals and points.
#include "r16/SysVarUtils.h"
#include "HostText.h"
#include "acedads.h"
#include <cstdlib>

namespace {
// The variable's value; a text the host copied for it is freed, as it is of no use here.
bool readVar(const TCHAR* name, resbuf& rb) {
  rb = resbuf{};
  if (acedGetVar(name, &rb) != RTNORM) return false;
  if (rb.restype == RTSTR) {
    takeResultString(rb);
    return false;
  }
  return true;
}
}  // namespace

Acad::ErrorStatus getRealSysVar(const TCHAR* name, double& value) {
  resbuf rb;
  if (!readVar(name, rb)) return Acad::eInvalidInput;
  switch (rb.restype) {
    case RTREAL:
      value = rb.resval.rreal;
      return Acad::eOk;
    case RTSHORT:
      value = rb.resval.rint;
      return Acad::eOk;
    case RTLONG:
      value = rb.resval.rlong;
      return Acad::eOk;
    default:
      return Acad::eInvalidInput;
  }
}

Acad::ErrorStatus getPoint2dSysVar(const TCHAR* name, AcGePoint2d& point) {
  resbuf rb;
  if (!readVar(name, rb) || (rb.restype != RTPOINT && rb.restype != RT3DPOINT)) return Acad::eInvalidInput;
  point.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
  return Acad::eOk;
}

Acad::ErrorStatus getPoint3dSysVar(const TCHAR* name, AcGePoint3d& point) {
  resbuf rb;
  if (!readVar(name, rb) || (rb.restype != RTPOINT && rb.restype != RT3DPOINT)) return Acad::eInvalidInput;
  point.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  return Acad::eOk;
}
