// Buffers the host hands out (formatted values, copies of strings); the caller releases them.
#pragma once
#include "AcValue.h"
#include <cstdlib>
HOST_API_BEGIN

template <typename T>
inline void acutDelBuffer(T*& buffer) {
  free(buffer);
  buffer = nullptr;
}

HOST_API_END
