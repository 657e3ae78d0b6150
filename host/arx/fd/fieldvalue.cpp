// Buffers the field engine hands out to callers.
#include "AcFdEval.h"

void acutDelBuffer(ACHAR*& buffer) { acutDelString(buffer); }
