// AcString: the host's string class, as the table's text accessors hand out cell texts. It is no
// CString: its text is read through its own accessors.
#pragma once
#include "adesk.h"
#include "afx.h"
HOST_API_BEGIN

class AcString {
 public:
  AcString() {}
  AcString(ACHAR ch) : m_text(ch) {}
  AcString(const ACHAR* s) : m_text(s) {}
  AcString(const ACHAR* s, unsigned count) : m_text(s, static_cast<int>(count)) {}
  // MFC's string, where the MFC headers are in.
  AcString(const CString& s) : m_text(s) {}
  AcString(const AcString&) = default;
  AcString& operator=(const AcString&) = default;
  AcString& operator=(const ACHAR* s) {
    m_text = s;
    return *this;
  }

  const ACHAR* kACharPtr() const { return m_text.GetString(); }
  const ACHAR* kTCharPtr() const { return m_text.GetString(); }
  const ACHAR* constPtr() const { return m_text.GetString(); }
  operator const ACHAR*() const { return m_text.GetString(); }
  bool isEmpty() const { return m_text.IsEmpty(); }
  unsigned length() const { return static_cast<unsigned>(m_text.GetLength()); }
  unsigned tcharLength() const { return length(); }
  AcString& setEmpty() {
    m_text.Empty();
    return *this;
  }
  // Negative, zero or positive as this string sorts before, with or after the other.
  int compare(const ACHAR* s) const { return m_text.Compare(s ? s : _T("")); }
  int compareNoCase(const ACHAR* s) const { return m_text.CompareNoCase(s ? s : _T("")); }
  // The index of the first occurrence, or -1.
  int find(ACHAR ch) const { return m_text.Find(ch); }
  int find(const ACHAR* s) const { return m_text.Find(s); }
  AcString substr(int start, int count) const { return AcString(m_text.Mid(start, count)); }

  AcString& operator+=(const ACHAR* s) {
    m_text += s;
    return *this;
  }
  AcString& operator+=(ACHAR ch) {
    m_text += ch;
    return *this;
  }
  AcString operator+(const ACHAR* s) const {
    AcString r(*this);
    r += s;
    return r;
  }
  bool operator==(const ACHAR* s) const { return compare(s) == 0; }
  bool operator!=(const ACHAR* s) const { return compare(s) != 0; }
  bool operator==(const AcString& s) const { return compare(s.kACharPtr()) == 0; }
  bool operator!=(const AcString& s) const { return compare(s.kACharPtr()) != 0; }
  bool operator<(const AcString& s) const { return compare(s.kACharPtr()) < 0; }

 private:
  CString m_text;
};

HOST_API_END
