// CString::Format with MFC's rules: %s takes a string of the format's own width, %S and
// %ls/%hs pick a width explicitly, %c likewise; numbers follow the C library.
#include "cstringt.h"
#include "standin_win.h"
#include <cstdint>
#include <vector>

namespace cstr {

std::wstring widen(const std::string& s) {
  return standin::widen(s);
}
std::string narrow(const std::wstring& s) {
  return standin::narrow(s);
}
std::wstring fromAnsi(const std::string& s) {
  // An empty string returns at once. Otherwise the first call measures the wide length and the
  // second fills a string of exactly that size.
  if (s.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &out[0], n);
  return out;
}
std::string toAnsi(const std::wstring& s) {
  // Mirrors fromAnsi: the first call measures the byte count and the second fills it.
  if (s.empty()) return std::string();
  const int n =
      WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &out[0], n, nullptr, nullptr);
  return out;
}

namespace {

template <typename C>
std::basic_string<C> fromNarrow(const std::string& s);
template <>
std::string fromNarrow<char>(const std::string& s) {
  return s;
}
// A string argument of the other width converts as MFC converts it, through the ANSI code page.
template <>
std::wstring fromNarrow<wchar_t>(const std::string& s) {
  return fromAnsi(s);
}

template <typename C>
std::basic_string<C> fromWide(const std::wstring& s);
template <>
std::string fromWide<char>(const std::wstring& s) {
  return toAnsi(s);
}
template <>
std::wstring fromWide<wchar_t>(const std::wstring& s) {
  return s;
}

template <typename C>
void pad(std::basic_string<C>& out, const std::basic_string<C>& body, int width, bool left) {
  int fill = width - static_cast<int>(body.size());
  if (fill > 0 && !left) out.append(static_cast<size_t>(fill), C(' '));
  out += body;
  if (fill > 0 && left) out.append(static_cast<size_t>(fill), C(' '));
}

template <typename C>
std::basic_string<C> format(const C* fmt, va_list args) {
  std::basic_string<C> out;
  va_list ap;
  // Arguments are read from a copy, so the caller's list is left unconsumed. The copy is released
  // at the end.
  va_copy(ap, args);
  for (const C* p = fmt; *p; ++p) {
    if (*p != C('%')) {
      out.push_back(*p);
      continue;
    }
    const C* start = p++;
    // "%%" writes a single '%' and reads no argument.
    if (*p == C('%')) {
      out.push_back(C('%'));
      continue;
    }
    std::string flags;
    while (*p == C('-') || *p == C('+') || *p == C(' ') || *p == C('#') || *p == C('0'))
      flags.push_back(static_cast<char>(*p++));
    int width = -1, prec = -1;
    if (*p == C('*')) {
      width = va_arg(ap, int);
      ++p;
      // A negative '*' width means left-justified, as printf treats it. For example, -6 becomes
      // '-' with width 6.
      if (width < 0) {
        flags.push_back('-');
        width = -width;
      }
    } else {
      while (*p >= C('0') && *p <= C('9')) width = (width < 0 ? 0 : width * 10) + (*p++ - C('0'));
    }
    if (*p == C('.')) {
      ++p;
      prec = 0;
      if (*p == C('*')) {
        prec = va_arg(ap, int);
        ++p;
      } else
        while (*p >= C('0') && *p <= C('9')) prec = prec * 10 + (*p++ - C('0'));
    }
    // Size prefixes: h, l, ll, w, I64, I32, I.
    enum { None, Short, Long, LongLong, Wide, Size } size = None;
    if (*p == C('h')) {
      size = Short;
      ++p;
      if (*p == C('h')) ++p;
    } else if (*p == C('l')) {
      size = Long;
      ++p;
      if (*p == C('l')) {
        size = LongLong;
        ++p;
      }
    } else if (*p == C('w')) {
      size = Wide;
      ++p;
    } else if (*p == C('z')) {
      size = Size;
      ++p;
    } else if (*p == C('I')) {
      // "I64" means 64-bit, "I32" means plain int, and a bare "I" means pointer-sized.
      if (p[1] == C('6') && p[2] == C('4')) {
        size = LongLong;
        p += 3;
      } else if (p[1] == C('3') && p[2] == C('2')) {
        size = None;
        p += 3;
      } else {
        size = Size;
        ++p;
      }
    }
    C conv = *p;
    if (!conv) {
      // A format that ends inside a specification copies its raw text from '%' and stops.
      out.append(start, p);
      break;
    }
    bool left = flags.find('-') != std::string::npos;
    bool sameWidth = true;
    switch (conv) {
      case C('S'):
      case C('C'):
        sameWidth = false;
        break;
      default:
        break;
    }
    // %s and %c take this string's width, and %S and %C take the other. 'h' forces narrow and 'l'
    // or 'w' forces wide. In a wide format, %hs therefore reads a char pointer.
    if (size == Short) sameWidth = sizeof(C) == 1;
    if (size == Long || size == Wide) sameWidth = sizeof(C) != 1;
    if (conv == C('s') || conv == C('S')) {
      std::basic_string<C> body;
      bool wide = sameWidth ? sizeof(C) != 1 : sizeof(C) == 1;
      if (wide) {
        const wchar_t* s = va_arg(ap, const wchar_t*);
        // A null string argument prints "(null)" in either width.
        body = fromWide<C>(s ? std::wstring(s) : std::wstring(L"(null)"));
      } else {
        const char* s = va_arg(ap, const char*);
        body = fromNarrow<C>(s ? std::string(s) : std::string("(null)"));
      }
      // Precision cuts the converted text, counted in characters of this string's width.
      if (prec >= 0 && static_cast<size_t>(prec) < body.size()) body.resize(static_cast<size_t>(prec));
      pad(out, body, width, left);
      continue;
    }
    if (conv == C('c') || conv == C('C')) {
      // Characters are read as int because varargs promote char and wchar_t arguments.
      int ch = va_arg(ap, int);
      bool wide = sameWidth ? sizeof(C) != 1 : sizeof(C) == 1;
      std::basic_string<C> body = wide ? fromWide<C>(std::wstring(1, static_cast<wchar_t>(ch)))
                                       : fromNarrow<C>(std::string(1, static_cast<char>(ch)));
      pad(out, body, width, left);
      continue;
    }
    if (conv == C('n')) {
      (void)va_arg(ap, int*);
      continue;
    }
    // The rebuilt specification always gets the ll length, so one snprintf type covers every size
    // prefix.
    std::string spec = "%" + flags;
    if (width >= 0) spec += std::to_string(width);
    if (prec >= 0) spec += "." + std::to_string(prec);
    char buf[512];
    int n = 0;
    switch (conv) {
      case C('d'):
      case C('i'): {
        long long v = size == LongLong ? va_arg(ap, long long)
                      : size == Long   ? va_arg(ap, long)
                      : size == Size   ? static_cast<long long>(va_arg(ap, intptr_t))
                                       : va_arg(ap, int);
        // With 'h' the value is cut to short after reading, so 70000 prints as 4464.
        if (size == Short) v = static_cast<short>(v);
        n = snprintf(buf, sizeof buf, (spec + "lld").c_str(), v);
        break;
      }
      case C('u'):
      case C('x'):
      case C('X'):
      case C('o'): {
        unsigned long long v = size == LongLong ? va_arg(ap, unsigned long long)
                               : size == Long   ? va_arg(ap, unsigned long)
                               : size == Size   ? static_cast<unsigned long long>(va_arg(ap, uintptr_t))
                                                : va_arg(ap, unsigned int);
        if (size == Short) v = static_cast<unsigned short>(v);
        n = snprintf(buf, sizeof buf, (spec + "ll" + static_cast<char>(conv)).c_str(), v);
        break;
      }
      case C('e'):
      case C('E'):
      case C('f'):
      case C('F'):
      case C('g'):
      case C('G'):
      case C('a'):
      case C('A'): {
        // Float arguments arrive promoted to double, so every size reads a double.
        double v = va_arg(ap, double);
        n = snprintf(buf, sizeof buf, (spec + static_cast<char>(conv)).c_str(), v);
        break;
      }
      case C('p'): {
        void* v = va_arg(ap, void*);
        // Pointers print as uppercase hex zero-padded to twice the pointer size, which is 16
        // digits for 8 bytes. Flags and width are ignored.
        n = snprintf(buf, sizeof buf, "%0*llX", static_cast<int>(sizeof(void*) * 2),
                     static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(v)));
        break;
      }
      default:
        // An unknown conversion is copied as written, and no argument is read for it.
        out.append(start, p + 1);
        continue;
    }
    // Output longer than 511 characters is cut to what fits in buf. Wide results are widened
    // through the ANSI code page.
    if (n > 0) out += fromNarrow<C>(std::string(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1))));
  }
  va_end(ap);
  return out;
}
}  // namespace

std::string formatV(const char* fmt, va_list args) {
  return format(fmt, args);
}
std::wstring formatV(const wchar_t* fmt, va_list args) {
  return format(fmt, args);
}

}  // namespace cstr
