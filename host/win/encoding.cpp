// UTF-8 <-> wide conversions: the system code page here is UTF-8.
#include "standin_win.h"
#include <cstdint>
#include <cwchar>
#include <string>

namespace standin {

std::wstring widen(const std::string& s) {
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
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
      out.push_back(0xFFFD);
      continue;
    }
    if (i + len > s.size()) {
      out.push_back(0xFFFD);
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
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(cp));
    i += len;
  }
  return out;
}

namespace {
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
}  // namespace

std::string narrow(const std::wstring& s) {
  std::string out;
  out.reserve(s.size());
  char bytes[4];
  for (wchar_t wc : s) out.append(bytes, encodeUtf8(static_cast<uint32_t>(wc), bytes));
  return out;
}

NativePath::NativePath(const wchar_t* path) : m_str(m_buffer) {
  if (!path) path = L"";
  size_t n = wcslen(path);
  if (n * 4 >= sizeof m_buffer) {
    m_long = narrow(path);
    m_str = m_long.c_str();
    return;
  }
  // Paths are nearly always ASCII: those characters are copied as they are.
  size_t at = 0;
  for (size_t i = 0; i < n; ++i) {
    const wchar_t c = path[i];
    if (c > 0 && c < 0x80)
      m_buffer[at++] = static_cast<char>(c);
    else
      at += encodeUtf8(static_cast<uint32_t>(c), m_buffer + at);
  }
  m_buffer[at] = 0;
}

}  // namespace standin

namespace {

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

}  // namespace

int MultiByteToWideChar(UINT, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
  if (!src) return 0;
  std::string in = srcLen < 0 ? std::string(src) + '\0' : std::string(src, static_cast<size_t>(srcLen));
  if ((flags & MB_ERR_INVALID_CHARS) && !isValidUtf8(in)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  std::wstring w = standin::widen(in);
  if (dstLen == 0) return static_cast<int>(w.size());
  if (static_cast<int>(w.size()) > dstLen) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(w.begin(), w.end(), dst);
  return static_cast<int>(w.size());
}

int WideCharToMultiByte(UINT, DWORD, LPCWSTR src, int srcLen, LPSTR dst, int dstLen, LPCSTR,
                        BOOL* usedDefault) {
  if (usedDefault) *usedDefault = FALSE;
  if (!src) return 0;
  std::wstring in = srcLen < 0 ? std::wstring(src) + L'\0' : std::wstring(src, static_cast<size_t>(srcLen));
  std::string n = standin::narrow(in);
  if (dstLen == 0) return static_cast<int>(n.size());
  if (static_cast<int>(n.size()) > dstLen) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(n.begin(), n.end(), dst);
  return static_cast<int>(n.size());
}
