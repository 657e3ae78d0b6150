// Point system variables of the session.
#include "standin_pointvars.h"
#include <map>

namespace {
struct PointVar {
  int type;  // RTPOINT (2D) or RT3DPOINT
  double value[3];
};
// One table for the session. Lookups compare names exactly, so callers pass them in upper case.
std::map<CString, PointVar>& pointVars() {
  static std::map<CString, PointVar> vars = {
      {_T("LASTPOINT"), {RT3DPOINT, {0, 0, 0}}}, {_T("INSBASE"), {RT3DPOINT, {0, 0, 0}}},
      {_T("VIEWCTR"), {RT3DPOINT, {6, 4.5, 0}}}, {_T("LIMMIN"), {RTPOINT, {0, 0, 0}}},
      {_T("LIMMAX"), {RTPOINT, {12, 9, 0}}},
  };
  return vars;
}
}  // namespace

bool standin::getPointVar(const CString& name, resbuf* result) {
  auto it = pointVars().find(name);
  if (it == pointVars().end()) return false;
  result->restype = static_cast<short>(it->second.type);
  // A 2D variable still fills the third coordinate, which is always 0.
  for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = it->second.value[i];
  return true;
}

bool standin::setPointVar(const CString& name, const resbuf* value, int& rc) {
  auto it = pointVars().find(name);
  if (it == pointVars().end()) return false;
  rc = RTERROR;
  // A known name with a value that is not a point still returns true, with rc RTERROR and the
  // variable unchanged, so the caller does not treat the name as unknown.
  if (value->restype != RTPOINT && value->restype != RT3DPOINT) return true;
  it->second.value[0] = value->resval.rpoint[0];
  it->second.value[1] = value->resval.rpoint[1];
  // A 2D variable keeps no height.
  it->second.value[2] = it->second.type == RT3DPOINT ? value->resval.rpoint[2] : 0;
  rc = RTNORM;
  return true;
}
