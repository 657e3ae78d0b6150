// Checks on the headless GDI for the tests: device contexts released with a font of the caller's
// still selected (a resource leak on Windows).
#pragma once
#include "standin_afxdc.h"
HOST_API_BEGIN

namespace standin {

size_t dcsReleasedHoldingFont();
void resetGdiChecks();

}  // namespace standin

HOST_API_END
