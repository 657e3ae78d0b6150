// System variables that hold points (LASTPOINT, INSBASE, VIEWCTR in 3D; LIMMIN, LIMMAX in 2D).
#pragma once
#include "adscodes.h"
#include "afx.h"

namespace standin {
HOST_API_BEGIN
// True when name (upper case) is a point variable; its value is then in result.
bool getPointVar(const CString& name, resbuf* result);
// True when name is a point variable; rc is then the host's answer to setting it.
bool setPointVar(const CString& name, const resbuf* value, int& rc);
HOST_API_END
}  // namespace standin
