// The escapes of texts in a package: _xHHHH_ stands for the UTF-16 unit HHHH, so that a text
// keeps characters XML 1.0 cannot hold (a bell, a vertical tab), and _x005F_ for a "_" that
// would otherwise read as the start of one.
#include "xlsxfile.h"
#include "xlxmlpull.h"
#include <cstdio>

namespace xl {

namespace {

// Whether s holds _xHHHH_ at i; unit takes its value.
bool escapeAt(const std::string& s, size_t i, unsigned& unit) {
  if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
  unit = 0;
  for (size_t k = i + 2; k < i + 6; ++k) {
    char c = s[k];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return false;
    unit = unit * 16 + static_cast<unsigned>(d);
  }
  return true;
}

void appendEscape(unsigned unit, std::string& out) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "_x%04X_", unit);
  out += buf;
}
}  // namespace

std::string escapeText(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned unit = 0;
    // Tab and line feed are XML's own; a carriage return would come back as a line feed.
    if (c < 0x20 && c != '\t' && c != '\n') {
      appendEscape(c, out);
    } else if (c == '_' && escapeAt(s, i, unit)) {
      appendEscape('_', out);
    } else if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
               (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE) {
      appendEscape(0xFFFE | (static_cast<unsigned char>(s[i + 2]) & 1), out);  // U+FFFE, U+FFFF
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string unescapeText(const std::string& s) {
  if (s.find("_x") == std::string::npos) return s;
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned u = 0, low = 0;
    if (!escapeAt(s, i, u)) {
      out += s[i++];
      continue;
    }
    i += 7;
    unsigned long cp = u;
    if (u >= 0xD800 && u < 0xDC00 && escapeAt(s, i, low) && low >= 0xDC00 && low < 0xE000) {
      cp = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      i += 7;
    } else if (u >= 0xD800 && u < 0xE000) {
      cp = 0xFFFD;  // a lone surrogate has no character
    }
    appendUtf8(cp, out);
  }
  return out;
}

}  // namespace xl
