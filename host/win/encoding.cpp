// Text conversions. Wide text is UTF-16 as on Windows: a character past U+FFFF is a surrogate
// pair, also where wchar_t is wider. The stand-in's own texts are UTF-8; the ANSI code page is
// UTF-8 in release 16 (its multi-byte text is UTF-8 on this system) and in release 19 the code
// page a Windows system of the system language has: 932 for Japanese, 1252 for the others.
#include "standin_win.h"
#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <iconv.h>
#include <string>
#include "standin_hot.h"

namespace {

const uint32_t kReplacement = 0xFFFD;

// One code point as UTF-8; out has room for four bytes.
size_t encodeUtf8(uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// One code point as UTF-16 units.
void appendUtf16(uint32_t cp, std::wstring& out) {
  if (cp < 0x10000) {
    out.push_back(static_cast<wchar_t>(cp));
    return;
  }
  cp -= 0x10000;
  out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
  out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
}

// The code point that starts at s[i] of UTF-16 text, and the units it takes; a lone surrogate is
// the replacement character.
uint32_t nextUtf16(const wchar_t* s, size_t n, size_t i, size_t& units) {
  const uint32_t u = static_cast<uint32_t>(s[i]);
  units = 1;
  if (u >= 0xD800 && u <= 0xDBFF) {
    const uint32_t low = i + 1 < n ? static_cast<uint32_t>(s[i + 1]) : 0;
    if (low < 0xDC00 || low > 0xDFFF) return kReplacement;
    units = 2;
    return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
  }
  if (u >= 0xDC00 && u <= 0xDFFF) return kReplacement;
  // A unit past U+FFFF cannot come from UTF-16; it stands for itself where wchar_t holds it.
  return u > 0x10FFFF ? kReplacement : u;
}

// Well-formed UTF-8: lead and continuation bytes in place, no overlong form, no surrogate,
// nothing above U+10FFFF.
bool isValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (!len || i + len > s.size()) return false;
    uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Windows-1252: Latin-1 with printable characters in 0x80-0x9F (the five unassigned bytes map
// to the control characters of the same value, as Windows maps them).
const uint16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::wstring from1252(const std::string& s) {
  std::wstring out;
  out.reserve(s.size());
  for (char c : s) {
    const unsigned char b = static_cast<unsigned char>(c);
    out.push_back(static_cast<wchar_t>(b >= 0x80 && b < 0xA0 ? k1252High[b - 0x80] : b));
  }
  return out;
}

bool to1252(uint32_t cp, std::string& out) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    out.push_back(static_cast<char>(cp));
    return true;
  }
  for (int i = 0; i < 32; ++i)
    if (k1252High[i] == cp) {
      out.push_back(static_cast<char>(0x80 + i));
      return true;
    }
  return false;
}

// Code page 932 (Shift JIS as Windows has it) through the C library's converter.
class Cp932 {
 public:
  Cp932() : m_in(iconv_open("UTF-8", "CP932")), m_out(iconv_open("CP932", "UTF-8")) {}
  // False when the bytes are no text of the code page.
  bool decode(const std::string& s, std::wstring& out) const {
    std::string utf8;
    if (!run(m_in, s, utf8)) return false;
    out = standin::widen(utf8);
    return true;
  }
  bool encode(uint32_t cp, std::string& out) const {
    char bytes[4];
    return run(m_out, std::string(bytes, encodeUtf8(cp, bytes)), out);
  }

 private:
  static bool run(iconv_t cd, const std::string& in, std::string& out) {
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string src = in;
    char* from = &src[0];
    size_t left = src.size();
    char buffer[256];
    while (left > 0) {
      char* to = buffer;
      size_t room = sizeof buffer;
      if (iconv(cd, &from, &left, &to, &room) == static_cast<size_t>(-1) && errno != E2BIG) return false;
      out.append(buffer, static_cast<size_t>(to - buffer));
    }
    return true;
  }
  iconv_t m_in, m_out;
};
const Cp932& cp932() {
  static const Cp932 converter;
  return converter;
}

// The code page a conversion runs in, the ANSI and OEM ones resolved.
UINT resolve(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP) return GetACP();
  return codePage;
}

// Multi-byte text of a code page as UTF-16; false when it holds bytes the code page lacks.
bool decode(UINT codePage, const std::string& in, std::wstring& out) {
  switch (resolve(codePage)) {
    case 1252:
      out = from1252(in);
      return true;
    case 932:
      return cp932().decode(in, out);
    default:
      out = standin::widen(in);
      return isValidUtf8(in);
  }
}

// UTF-16 text in a code page; a character the code page lacks becomes the default character.
std::string encode(UINT codePage, const std::wstring& in, const char* defaultChar, bool& usedDefault) {
  const UINT cp = resolve(codePage);
  if (cp != 1252 && cp != 932) return standin::narrow(in);
  std::string out;
  for (size_t i = 0, units = 1; i < in.size(); i += units) {
    const uint32_t c = nextUtf16(in.data(), in.size(), i, units);
    if (cp == 1252 ? to1252(c, out) : cp932().encode(c, out)) continue;
    out += defaultChar && *defaultChar ? defaultChar : "?";
    usedDefault = true;
  }
  return out;
}

}  // namespace

namespace standin {

std::wstring widen(const std::string& s) {
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = kReplacement;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      ++i;
      out.push_back(static_cast<wchar_t>(kReplacement));
      continue;
    }
    if (i + len > s.size()) {
      out.push_back(static_cast<wchar_t>(kReplacement));
      break;
    }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp > 0x10FFFF) {
      out.push_back(static_cast<wchar_t>(kReplacement));
      ++i;
      continue;
    }
    appendUtf16(cp, out);
    i += len;
  }
  return out;
}

std::string narrow(const std::wstring& s) {
  std::string out;
  out.reserve(s.size());
  char bytes[4];
  for (size_t i = 0, units = 1; i < s.size(); i += units)
    out.append(bytes, encodeUtf8(nextUtf16(s.data(), s.size(), i, units), bytes));
  return out;
}

std::string utf8(const wchar_t* s) {
  return s ? narrow(s) : std::string();
}

STANDIN_HOT NativePath::NativePath(const wchar_t* path) : m_str(m_buffer) {
  if (!path) path = L"";
  size_t n = wcslen(path);
  if (n * 4 >= sizeof m_buffer) {
    m_long = narrow(path);
    m_str = m_long.c_str();
    return;
  }
  // Paths are nearly always ASCII: those characters are copied as they are.
  size_t at = 0;
  for (size_t i = 0, units = 1; i < n; i += units) {
    const wchar_t c = path[i];
    units = 1;
    if (c > 0 && c < 0x80)
      m_buffer[at++] = static_cast<char>(c);
    else
      at += encodeUtf8(nextUtf16(path, n, i, units), m_buffer + at);
  }
  m_buffer[at] = 0;
}

}  // namespace standin

UINT GetACP() {
#ifdef CADHOST_RELEASE_16
  return CP_UTF8;
#else
  return PRIMARYLANGID(GetSystemDefaultLangID()) == LANG_JAPANESE ? 932 : 1252;
#endif
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
  if (!src) return 0;
  std::string in = srcLen < 0 ? std::string(src) + '\0' : std::string(src, static_cast<size_t>(srcLen));
  std::wstring w;
  if (!decode(codePage, in, w) && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (dstLen == 0) return static_cast<int>(w.size());
  if (static_cast<int>(w.size()) > dstLen) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(w.begin(), w.end(), dst);
  return static_cast<int>(w.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, BOOL* usedDefault) {
  if (usedDefault) *usedDefault = FALSE;
  if (!src) return 0;
  std::wstring in = srcLen < 0 ? std::wstring(src) + L'\0' : std::wstring(src, static_cast<size_t>(srcLen));
  bool defaulted = false;
  std::string n = encode(codePage, in, defaultChar, defaulted);
  if (usedDefault) *usedDefault = defaulted ? TRUE : FALSE;
  if (dstLen == 0) return static_cast<int>(n.size());
  if (static_cast<int>(n.size()) > dstLen) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(n.begin(), n.end(), dst);
  return static_cast<int>(n.size());
}
