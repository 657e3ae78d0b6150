// MFC's string class: CStringT over char or wchar_t, with MFC's formatting rules
// (%s is a string of the string's own width, %S of the other width).
#pragma once
#include "standin_winapi.h"
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwctype>
#include <string>

HOST_API_BEGIN

namespace cstr {
// UTF-8 <-> UTF-16.
std::wstring widen(const std::string& s);
std::string narrow(const std::wstring& s);
// Between the two widths a string converts as MFC converts it: through the ANSI code page.
std::wstring fromAnsi(const std::string& s);
std::string toAnsi(const std::wstring& s);
// The null pointer's type only selects the target width. Same-width overloads return the input
// unchanged.
inline std::wstring convert(const std::string& s, wchar_t*) {
  return fromAnsi(s);
}
inline std::string convert(const std::wstring& s, char*) {
  return toAnsi(s);
}
inline std::string convert(const std::string& s, char*) {
  return s;
}
inline std::wstring convert(const std::wstring& s, wchar_t*) {
  return s;
}
// Keys and names are nearly all ASCII: those fold without the library's table lookup.
inline int fold(wchar_t c) {
  // ASCII letters fold by arithmetic: 'q' (0x71) becomes 'Q' (0x51). Other ASCII passes through
  // unchanged, and non-ASCII uses towupper.
  if (c < 0x80) return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : static_cast<int>(c);
  return static_cast<int>(std::towupper(static_cast<wint_t>(c)));
}
inline int fold(char c) {
  // The byte goes through unsigned char, so values above 127 are valid input to toupper.
  return std::toupper(static_cast<unsigned char>(c));
}
inline bool space(wchar_t c) {
  return std::iswspace(static_cast<wint_t>(c)) != 0;
}
inline bool space(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}
std::string formatV(const char* fmt, va_list args);
// The module whose string table holds the id: the current resource handle first, then the
// other modules with resources, as MFC searches them.
HINSTANCE stringModule(UINT id);
std::wstring formatV(const wchar_t* fmt, va_list args);
}  // namespace cstr

namespace standin {
struct StringAccess;
}

template <typename XCHAR>
class CStringT {
 public:
  typedef XCHAR XCHARTYPE;
  typedef XCHAR* PXSTR;
  typedef const XCHAR* PCXSTR;
  // YCHAR is the other character width, wchar_t for char strings and char for wide ones.
  typedef typename std::conditional<sizeof(XCHAR) == 1, wchar_t, char>::type YCHAR;
  typedef std::basic_string<XCHAR> Str;

  CStringT() {}
  CStringT(const CStringT& o) : m_s(o.m_s) {}
  CStringT(CStringT&& o) noexcept : m_s(std::move(o.m_s)) {}
  // Built in place: construction is the commonest use, and assigning goes the long way round.
  CStringT(const XCHAR* s) : m_s(s ? Str(s) : Str()) {}
  // Text of the other width converts through the ANSI code page. Null gives an empty string.
  CStringT(const YCHAR* s) {
    if (s) m_s = cstr::convert(std::basic_string<YCHAR>(s), static_cast<XCHAR*>(nullptr));
  }
  // Exactly n characters are taken, embedded nulls included. Null or n <= 0 gives an empty string.
  CStringT(const XCHAR* s, int n) : m_s(s && n > 0 ? Str(s, static_cast<size_t>(n)) : Str()) {}
  CStringT(XCHAR ch, int repeat = 1) {
    if (repeat > 0) m_s.assign(static_cast<size_t>(repeat), ch);
  }
  // Explicit, so a width change is visible at the call site. Implicit conversion goes through the
  // YCHAR pointer constructor instead.
  explicit CStringT(const CStringT<YCHAR>& o) : m_s(cstr::convert(o.m_s, static_cast<XCHAR*>(nullptr))) {}

  CStringT& operator=(const CStringT& o) {
    m_s = o.m_s;
    return *this;
  }
  CStringT& operator=(CStringT&& o) noexcept {
    m_s = std::move(o.m_s);
    return *this;
  }
  CStringT& operator=(const XCHAR* s) {
    if (s)
      m_s = s;
    else
      m_s.clear();
    return *this;
  }
  CStringT& operator=(const YCHAR* s) {
    *this = CStringT(s);
    return *this;
  }
  CStringT& operator=(XCHAR ch) {
    m_s.assign(1, ch);
    return *this;
  }
  CStringT& operator=(const CStringT<YCHAR>& o) {
    *this = CStringT(o);
    return *this;
  }

  // The pointer stays valid only until the string is next changed.
  operator PCXSTR() const { return m_s.c_str(); }
  PCXSTR GetString() const { return m_s.c_str(); }
  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  // The string table entry in the user interface language; FALSE (and no change) when missing.
  BOOL LoadString(UINT id) { return LoadString(cstr::stringModule(id), id); }
  BOOL LoadString(HINSTANCE instance, UINT id) {
    XCHAR buf[4096];
    // Entries are read into a 4096-character buffer. A missing entry or a load failure leaves the
    // string as it was.
    int n = loadInto(instance, id, buf, 4096);
    if (n <= 0) return FALSE;
    m_s.assign(buf, static_cast<size_t>(n));
    return TRUE;
  }
  // std::string::at throws std::out_of_range for an index outside the string, negative ones
  // included after the cast.
  XCHAR GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
  void SetAt(int i, XCHAR c) { m_s.at(static_cast<size_t>(i)) = c; }
  XCHAR operator[](int i) const { return GetAt(i); }

  PXSTR GetBuffer() { return GetBuffer(GetLength()); }
  // The buffer never shrinks the string: its size is the larger of minLength and the current
  // length, and added characters are nulls.
  PXSTR GetBuffer(int minLength) {
    size_t want = static_cast<size_t>((std::max)(minLength, GetLength()));
    m_s.resize(want);
    m_buffer = want;
    return &m_s[0];
  }
  PXSTR GetBufferSetLength(int length) {
    m_s.resize(static_cast<size_t>(length));
    return &m_s[0];
  }
  void ReleaseBuffer(int newLength = -1) {
    // With no length given, the string ends at its first null. A buffer holding "ab\0\0" becomes
    // "ab".
    if (newLength < 0) {
      size_t n = 0;
      while (n < m_s.size() && m_s[n]) ++n;
      m_s.resize(n);
    } else {
      m_s.resize(static_cast<size_t>(newLength));
    }
    m_buffer = 0;
  }
  void ReleaseBufferSetLength(int n) { ReleaseBuffer(n); }
  void Preallocate(int n) { m_s.reserve(static_cast<size_t>(n)); }
  void Truncate(int n) {
    // A count at or above the length changes nothing. A negative count empties the string.
    if (n < GetLength()) m_s.resize(static_cast<size_t>((std::max)(0, n)));
  }

  CStringT Left(int n) const {
    // n is clamped to 0 through the length, so "hello".Left(9) gives "hello" and Left(-1) gives
    // "".
    return CStringT(m_s.substr(0, static_cast<size_t>(std::clamp(n, 0, GetLength()))));
  }
  CStringT Right(int n) const {
    // Counted in size_t: an int count widened after the clamp lets g++ 12 at -O3 see a huge
    // copy and warn (-Wrestrict) in the string's own copy.
    const size_t count = std::min(m_s.size(), static_cast<size_t>(std::max(n, 0)));
    // "hello".Right(3) gives "llo". A negative n gives "", and n past the length gives the whole
    // string.
    return CStringT(Str(m_s.end() - static_cast<std::ptrdiff_t>(count), m_s.end()));
  }
  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  CStringT Mid(int first, int count) const {
    // A negative start counts as 0, and count is cut to what remains. "hello".Mid(1, 10) gives
    // "ello".
    first = (std::max)(first, 0);
    if (first >= GetLength() || count <= 0) return CStringT();
    count = (std::min)(count, GetLength() - first);
    return CStringT(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
  }

  int Find(XCHAR ch, int start = 0) const {
    // A negative start gives -1. A start past the end finds nothing, which also gives -1.
    return pos(start < 0 ? Str::npos : m_s.find(ch, static_cast<size_t>(start)));
  }
  int Find(PCXSTR sub, int start = 0) const {
    // start may equal the length, where only an empty sub can be found.
    if (!sub || start < 0 || start > GetLength()) return -1;
    return pos(m_s.find(sub, static_cast<size_t>(start)));
  }
  int ReverseFind(XCHAR ch) const { return pos(m_s.rfind(ch)); }
  int FindOneOf(PCXSTR set) const { return set ? pos(m_s.find_first_of(set)) : -1; }

  int Compare(PCXSTR s) const {
    // The result is -1, 0 or 1 by code-unit order, with a null argument taken as empty.
    return m_s.compare(s ? s : Str().c_str()) < 0 ? -1 : (m_s.compare(s ? s : Str().c_str()) > 0 ? 1 : 0);
  }
  int CompareNoCase(PCXSTR s) const {
    // Compared in place: lookups by key call this for every entry.
    const size_t length = s ? std::char_traits<XCHAR>::length(s) : 0;
    size_t n = (std::min)(m_s.size(), length);
    for (size_t i = 0; i < n; ++i) {
      int a = cstr::fold(m_s[i]), b = cstr::fold(s[i]);
      if (a != b) return a < b ? -1 : 1;
    }
    return m_s.size() == length ? 0 : (m_s.size() < length ? -1 : 1);
  }

  CStringT& MakeUpper() {
    // Upper-casing reuses the comparison's fold, so it matches what CompareNoCase treats as equal.
    for (auto& c : m_s) c = static_cast<XCHAR>(cstr::fold(c));
    return *this;
  }
  CStringT& MakeLower() {
    for (auto& c : m_s) {
      if constexpr (sizeof(XCHAR) == 1)
        c = static_cast<XCHAR>(std::tolower(static_cast<unsigned char>(c)));
      else
        c = static_cast<XCHAR>(std::towlower(static_cast<wint_t>(c)));
    }
    return *this;
  }
  CStringT& MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
  }

  CStringT& TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && cstr::space(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
  }
  CStringT& TrimRight() {
    while (!m_s.empty() && cstr::space(m_s.back())) m_s.pop_back();
    return *this;
  }
  CStringT& Trim() { return TrimRight().TrimLeft(); }
  CStringT& TrimLeft(XCHAR c) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == c) ++i;
    m_s.erase(0, i);
    return *this;
  }
  CStringT& TrimRight(XCHAR c) {
    while (!m_s.empty() && m_s.back() == c) m_s.pop_back();
    return *this;
  }
  CStringT& Trim(XCHAR c) { return TrimRight(c).TrimLeft(c); }
  CStringT& TrimLeft(PCXSTR set) {
    // When every character is in the set, npos is clamped to the size and the whole string is
    // erased.
    if (set) m_s.erase(0, (std::min)(m_s.size(), m_s.find_first_not_of(set)));
    return *this;
  }
  CStringT& TrimRight(PCXSTR set) {
    if (!set) return *this;
    size_t p = m_s.find_last_not_of(set);
    // When every character is in the set, the string is erased from 0, leaving it empty.
    m_s.erase(p == Str::npos ? 0 : p + 1);
    return *this;
  }
  CStringT& Trim(PCXSTR set) { return TrimRight(set).TrimLeft(set); }

  int Replace(XCHAR from, XCHAR to) {
    int n = 0;
    for (auto& c : m_s)
      if (c == from) {
        c = to;
        ++n;
      }
    return n;
  }
  int Replace(PCXSTR from, PCXSTR to) {
    if (!from || !*from) return 0;
    Str f(from), t(to ? to : Str().c_str());
    int n = 0;
    // The search resumes after the inserted text, so replacements are never rescanned. "aa" with
    // "a" to "aa" makes 2 replacements and gives "aaaa".
    for (size_t p = m_s.find(f); p != Str::npos; p = m_s.find(f, p + t.size())) {
      m_s.replace(p, f.size(), t);
      ++n;
    }
    return n;
  }
  int Remove(XCHAR ch) {
    size_t before = m_s.size();
    // All matches are removed in one pass, and the count removed comes from the size difference.
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
  }
  int Insert(int index, XCHAR ch) {
    // The index is clamped to 0 through the length, and the new length is returned.
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
  }
  int Insert(int index, PCXSTR s) {
    index = std::clamp(index, 0, GetLength());
    if (s) m_s.insert(static_cast<size_t>(index), s);
    return GetLength();
  }
  int Delete(int index, int count = 1) {
    if (index < 0) index = 0;
    // An erase count past the end stops at the end of the string.
    if (count > 0 && index < GetLength()) m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
  }

  CStringT SpanIncluding(PCXSTR set) const {
    // Returns the leading run of characters from the set, or the whole string when every character
    // is in it. A null set matches nothing.
    return Left(pos(m_s.find_first_not_of(set ? set : Str().c_str()), GetLength()));
  }
  CStringT SpanExcluding(PCXSTR set) const {
    return Left(pos(m_s.find_first_of(set ? set : Str().c_str()), GetLength()));
  }

  // MFC's Tokenize: skips leading delimiters; returns an empty string and start = -1 at the end.
  CStringT Tokenize(PCXSTR delims, int& start) const {
    if (start < 0 || !delims) {
      start = -1;
      return CStringT();
    }
    // In "a,,b" with delimiter ",", start 0 gives "a" with start 2. The next call gives "b" with
    // start 4, and the one after finds nothing and gives "" with start -1.
    size_t b = m_s.find_first_not_of(delims, static_cast<size_t>(start));
    if (b == Str::npos) {
      start = -1;
      return CStringT();
    }
    size_t e = m_s.find_first_of(delims, b);
    if (e == Str::npos) e = m_s.size();
    // start moves past the delimiter that ended the token, or to the length at the end of the
    // string.
    start = static_cast<int>(e == m_s.size() ? e : e + 1);
    return CStringT(m_s.substr(b, e - b));
  }

  void Format(PCXSTR fmt, ...) {
    va_list a;
    va_start(a, fmt);
    // A null format empties the string through FormatV's check.
    FormatV(fmt, a);
    va_end(a);
  }
  void AppendFormat(PCXSTR fmt, ...) {
    va_list a;
    va_start(a, fmt);
    m_s += cstr::formatV(fmt, a);
    va_end(a);
  }
  void FormatV(PCXSTR fmt, va_list args) { m_s = fmt ? cstr::formatV(fmt, args) : Str(); }
  void Append(PCXSTR s) {
    if (s) m_s += s;
  }
  void AppendChar(XCHAR c) { m_s.push_back(c); }

  CStringT& operator+=(const CStringT& o) {
    m_s += o.m_s;
    return *this;
  }
  CStringT& operator+=(PCXSTR s) {
    if (s) m_s += s;
    return *this;
  }
  CStringT& operator+=(XCHAR c) {
    m_s.push_back(c);
    return *this;
  }
  // The other width is converted before appending.
  CStringT& operator+=(const YCHAR* s) { return *this += CStringT(s); }

  friend CStringT operator+(const CStringT& a, const CStringT& b) {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(const CStringT& a, PCXSTR b) {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(PCXSTR a, const CStringT& b) {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(const CStringT& a, XCHAR b) {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(XCHAR a, const CStringT& b) {
    CStringT r(a);
    r += b;
    return r;
  }

  friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_s == b.m_s; }
  // Comparing with a raw pointer goes through Compare, so a null pointer equals an empty string.
  friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(PCXSTR a, const CStringT& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
  friend bool operator!=(const CStringT& a, PCXSTR b) { return !(a == b); }
  friend bool operator!=(PCXSTR a, const CStringT& b) { return !(a == b); }
  // Ordering is by code unit and case-sensitive.
  friend bool operator<(const CStringT& a, const CStringT& b) { return a.m_s < b.m_s; }
  friend bool operator>(const CStringT& a, const CStringT& b) { return a.m_s > b.m_s; }

 private:
  template <typename>
  friend class CStringT;
  friend struct standin::StringAccess;
  // Private and explicit, so a std::string is never silently taken as a CString.
  explicit CStringT(const Str& s) : m_s(s) {}
  explicit CStringT(Str&& s) noexcept : m_s(std::move(s)) {}
  static int loadInto(HINSTANCE instance, UINT id, char* buf, int n) {
    return ::LoadStringA(instance, id, buf, n);
  }
  static int loadInto(HINSTANCE instance, UINT id, wchar_t* buf, int n) {
    return ::LoadStringW(instance, id, buf, n);
  }
  // Maps npos to the fallback, which is -1 unless given, and any other position to an int.
  static int pos(size_t p, int fallback = -1) { return p == Str::npos ? fallback : static_cast<int>(p); }
  Str m_s;
  // Holds the length handed out by the last GetBuffer, and is zero after ReleaseBuffer.
  size_t m_buffer = 0;
};

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
// CString takes the width of TCHAR, so %s in its formats follows that width.
typedef CStringT<TCHAR> CString;
typedef const CString& LPCTSTR_REF;

HOST_API_END
