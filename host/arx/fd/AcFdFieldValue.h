// AcFdFieldValue: the field value of the host's field framework, a typed value that formats
// itself with a field format string.
#pragma once
#include "AcValue.h"
#include "acutmem.h"
HOST_API_BEGIN

class AcFdFieldValue : public AcValue {
 public:
  AcFdFieldValue() {}
  explicit AcFdFieldValue(Adesk::Int32 v) : AcValue(v) {}
  explicit AcFdFieldValue(double v) : AcValue(v) {}
  explicit AcFdFieldValue(const ACHAR* s) : AcValue(s) {}
  AcFdFieldValue(const AcValue& v) : AcValue(v) {}
  // format(formatString, text) gives the text in a buffer the caller releases with acutDelBuffer.
};

HOST_API_END
