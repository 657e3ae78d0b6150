// AcString: the host's string class, as the table's text accessors hand out cell texts.
#pragma once
#include "adesk.h"
#include "afx.h"
HOST_API_BEGIN

class AcString : public CString {
 public:
  AcString() {}
  AcString(const ACHAR* s) : CString(s) {}
  AcString(const CString& s) : CString(s) {}
  const ACHAR* kACharPtr() const { return GetString(); }
  const ACHAR* kTCharPtr() const { return GetString(); }
  const ACHAR* constPtr() const { return GetString(); }
  bool isEmpty() const { return IsEmpty(); }
  unsigned length() const { return static_cast<unsigned>(GetLength()); }
};

HOST_API_END
