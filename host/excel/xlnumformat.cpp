// Number formats: the General form, fixed decimals, thousands separators, percent,
// scientific, literal text and the date and time codes, section by section.
#include "xlnumformat.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace xl {

namespace {

const std::map<int, std::string>& builtins() {
  static const std::map<int, std::string> table = {{0, "General"},
                                                   {1, "0"},
                                                   {2, "0.00"},
                                                   {3, "#,##0"},
                                                   {4, "#,##0.00"},
                                                   {9, "0%"},
                                                   {10, "0.00%"},
                                                   {11, "0.00E+00"},
                                                   {12, "# ?/?"},
                                                   {13, "# ?\?/?\?"},
                                                   {14, "m/d/yyyy"},
                                                   {15, "d-mmm-yy"},
                                                   {16, "d-mmm"},
                                                   {17, "mmm-yy"},
                                                   {18, "h:mm AM/PM"},
                                                   {19, "h:mm:ss AM/PM"},
                                                   {20, "h:mm"},
                                                   {21, "h:mm:ss"},
                                                   {22, "m/d/yyyy h:mm"},
                                                   {37, "#,##0 ;(#,##0)"},
                                                   {38, "#,##0 ;[Red](#,##0)"},
                                                   {39, "#,##0.00;(#,##0.00)"},
                                                   {40, "#,##0.00;[Red](#,##0.00)"},
                                                   {45, "mm:ss"},
                                                   {46, "[h]:mm:ss"},
                                                   {47, "mmss.0"},
                                                   {48, "##0.0E+0"},
                                                   {49, "@"}};
  return table;
}

const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Sections split at ";" outside quotes, escapes and brackets.
std::vector<std::string> sections(const std::string& code) {
  std::vector<std::string> out(1);
  bool quoted = false, bracket = false;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c == '"' && !bracket)
      quoted = !quoted;
    else if (!quoted && c == '[')
      bracket = true;
    else if (!quoted && c == ']')
      bracket = false;
    else if (!quoted && !bracket && c == '\\' && i + 1 < code.size()) {
      out.back() += c;
      c = code[++i];
    } else if (!quoted && !bracket && c == ';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

// Each piece of a section: a literal or a code character run.
struct Piece {
  bool literal;
  std::string text;
};

std::vector<Piece> pieces(const std::string& section) {
  std::vector<Piece> out;
  auto lit = [&](const std::string& s) {
    if (!out.empty() && out.back().literal)
      out.back().text += s;
    else
      out.push_back({true, s});
  };
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    if (c == '"') {
      size_t end = section.find('"', i + 1);
      if (end == std::string::npos) end = section.size();
      lit(section.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '\\' && i + 1 < section.size()) {
      lit(std::string(1, section[++i]));
    } else if (c == '_' && i + 1 < section.size()) {
      lit(" ");
      ++i;
    } else if (c == '*' && i + 1 < section.size()) {
      ++i;  // fill: nothing in a text
    } else if (c == '[') {
      size_t end = section.find(']', i);
      if (end == std::string::npos) end = section.size();
      std::string inner = section.substr(i + 1, end - i - 1);
      if (!inner.empty() && inner[0] == '$') {  // [$€-407]: the currency text before "-"
        size_t dash = inner.find('-');
        lit(inner.substr(1, dash == std::string::npos ? std::string::npos : dash - 1));
      } else if (!inner.empty() && (std::tolower(inner[0]) == 'h' || std::tolower(inner[0]) == 'm' ||
                                    std::tolower(inner[0]) == 's')) {
        out.push_back({false, "[" + inner + "]"});  // elapsed time
      }
      i = end;
    } else if (std::string("$-+/():!^&'~{}<>= ").find(c) != std::string::npos &&
               !(c == '/' && !out.empty() && !out.back().literal)) {
      lit(std::string(1, c));
    } else {
      if (!out.empty() && !out.back().literal)
        out.back().text += c;
      else
        out.push_back({false, std::string(1, c)});
    }
  }
  return out;
}

bool hasDateCode(const std::string& section) {
  for (const Piece& p : pieces(section)) {
    if (p.literal) continue;
    for (char c : p.text) {
      char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (l == 'y' || l == 'd' || l == 'h' || l == 's' || l == 'm') return true;
    }
    if (p.text[0] == '[') return true;
  }
  return false;
}

std::string pad2(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

std::string formatDate(double serial, const std::string& section) {
  if (serial < 0 || serial >= 2958466) return std::string(11, '#');
  double rounded = std::floor(serial * 86400.0 + 0.5) / 86400.0;
  DateParts t = dateParts(rounded);
  std::vector<Piece> ps = pieces(section);
  bool ampm = false;
  for (const Piece& p : ps) {
    std::string u = p.text;
    for (auto& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!p.literal && (u.find("AM/PM") != std::string::npos || u.find("A/P") != std::string::npos))
      ampm = true;
  }
  // Tokens in order, so that "m" can be told apart as minutes (after h, before s).
  struct Token {
    std::string code;
    bool literal;
  };
  std::vector<Token> tokens;
  for (const Piece& p : ps) {
    if (p.literal) {
      tokens.push_back({p.text, true});
      continue;
    }
    const std::string& s = p.text;
    for (size_t i = 0; i < s.size();) {
      std::string up;
      for (size_t k = i; k < s.size() && k < i + 5; ++k)
        up += static_cast<char>(std::toupper(static_cast<unsigned char>(s[k])));
      if (up.rfind("AM/PM", 0) == 0) {
        tokens.push_back({"AM/PM", false});
        i += 5;
        continue;
      }
      if (up.rfind("A/P", 0) == 0) {
        tokens.push_back({"A/P", false});
        i += 3;
        continue;
      }
      char l = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
      if (s[i] == '[') {
        size_t end = s.find(']', i);
        tokens.push_back({s.substr(i, end - i + 1), false});
        i = end + 1;
        continue;
      }
      size_t j = i;
      while (j < s.size() && std::tolower(static_cast<unsigned char>(s[j])) == l) ++j;
      if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's')
        tokens.push_back({std::string(j - i, l), false});
      else if (l == '.' || l == '0')
        tokens.push_back({"", true});  // fractions of a second: left out
      else
        tokens.push_back({s.substr(i, j - i), true});
      i = j;
    }
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].literal || tokens[i].code[0] != 'm' || tokens[i].code.size() > 2) continue;
    bool minute = false;
    for (size_t k = i; k-- > 0;) {
      if (tokens[k].literal) continue;
      minute = tokens[k].code[0] == 'h' || tokens[k].code.rfind("[h", 0) == 0;
      break;
    }
    for (size_t k = i + 1; k < tokens.size() && !minute; ++k) {
      if (tokens[k].literal) continue;
      minute = tokens[k].code[0] == 's';
      break;
    }
    if (minute) tokens[i].code = tokens[i].code.size() == 1 ? "n" : "nn";
  }
  std::string out;
  for (const Token& tk : tokens) {
    const std::string& c = tk.code;
    if (tk.literal) {
      out += c;
      continue;
    }
    if (c == "AM/PM")
      out += t.hour < 12 ? "AM" : "PM";
    else if (c == "A/P")
      out += t.hour < 12 ? "A" : "P";
    else if (c[0] == 'y')
      out += c.size() <= 2 ? pad2(t.year % 100) : std::to_string(t.year);
    else if (c == "m")
      out += std::to_string(t.month);
    else if (c == "mm")
      out += pad2(t.month);
    else if (c == "mmm")
      out += std::string(kMonths[t.month - 1]).substr(0, 3);
    else if (c == "mmmmm")
      out += std::string(kMonths[t.month - 1]).substr(0, 1);
    else if (c[0] == 'm')
      out += kMonths[t.month - 1];
    else if (c == "d")
      out += std::to_string(t.day);
    else if (c == "dd")
      out += pad2(t.day);
    else if (c == "ddd")
      out += std::string(kDays[t.weekday]).substr(0, 3);
    else if (c[0] == 'd')
      out += kDays[t.weekday];
    else if (c[0] == 'h') {
      int h = ampm ? (t.hour % 12 == 0 ? 12 : t.hour % 12) : t.hour;
      out += c.size() == 1 ? std::to_string(h) : pad2(h);
    } else if (c[0] == 'n')
      out += c.size() == 1 ? std::to_string(t.minute) : pad2(t.minute);
    else if (c[0] == 's')
      out += c.size() == 1 ? std::to_string(t.second) : pad2(t.second);
    else if (c[0] == '[') {
      char unit = static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
      long total = static_cast<long>(std::floor(rounded * 86400.0 + 0.5));
      long v = unit == 'h' ? total / 3600 : unit == 'm' ? total / 60 : total;
      out += std::to_string(v);
    }
  }
  return out;
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<size_t>(i)];
  }
  return out;
}

// Rounds half away from zero, as Excel shows numbers.
std::string fixed(double v, int decimals) {
  double scale = std::pow(10.0, decimals);
  double r = std::floor(std::fabs(v) * scale + 0.5 + 1e-9) / scale;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  return buf;
}

std::string formatNumber(double v, const std::string& section) {
  std::vector<Piece> ps = pieces(section);
  std::string prefix, suffix, code;
  bool seenCode = false;
  for (const Piece& p : ps) {
    if (p.literal)
      (seenCode ? suffix : prefix) += p.text;
    else {
      if (seenCode && !suffix.empty()) {
        code += suffix;
        suffix.clear();
      }
      code += p.text;
      seenCode = true;
    }
  }
  // Percent signs and letters inside the code stay in place as text.
  int percents = 0;
  std::string digitsCode, tail;
  for (char c : code) {
    if (c == '%') {
      ++percents;
      tail += '%';
    } else
      digitsCode += c;
  }
  if (code.find('/') != std::string::npos) return generalNumber(v);
  for (int i = 0; i < percents; ++i) v *= 100;
  size_t e = digitsCode.find_first_of("Ee");
  if (e != std::string::npos && e + 1 < digitsCode.size() &&
      (digitsCode[e + 1] == '+' || digitsCode[e + 1] == '-')) {
    std::string mant = digitsCode.substr(0, e);
    size_t point = mant.find('.');
    int decimals = point == std::string::npos ? 0 : static_cast<int>(mant.size() - point - 1);
    int expDigits = static_cast<int>(digitsCode.size() - e - 2);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", decimals, std::fabs(v));
    std::string s = buf;
    size_t ep = s.find('E');
    int ex = std::atoi(s.c_str() + ep + 1);
    std::string exs = std::to_string(std::abs(ex));
    while (static_cast<int>(exs.size()) < expDigits) exs = "0" + exs;
    s = s.substr(0, ep) + "E" + (ex < 0 ? "-" : (digitsCode[e + 1] == '+' ? "+" : "")) + exs;
    return prefix + s + tail + suffix;
  }
  size_t point = digitsCode.find('.');
  std::string intCode = digitsCode.substr(0, point);
  std::string decCode = point == std::string::npos ? "" : digitsCode.substr(point + 1);
  // Trailing commas scale by a thousand each.
  while (!intCode.empty() && intCode.back() == ',' && decCode.empty()) {
    intCode.pop_back();
    v /= 1000;
  }
  bool thousands = intCode.find(',') != std::string::npos;
  int minInt = 0, decimals = 0, minDec = 0;
  for (char c : intCode)
    if (c == '0') ++minInt;
  for (char c : decCode) {
    if (c == '0' || c == '#' || c == '?') ++decimals;
    if (c == '0') minDec = decimals;
  }
  std::string s = fixed(v, decimals);
  size_t dot = s.find('.');
  std::string ip = s.substr(0, dot), dp = dot == std::string::npos ? "" : s.substr(dot + 1);
  while (static_cast<int>(dp.size()) > minDec && !dp.empty() && dp.back() == '0') dp.pop_back();
  if (ip == "0" && minInt == 0) ip.clear();
  while (static_cast<int>(ip.size()) < minInt) ip = "0" + ip;
  if (thousands) ip = groupThousands(ip);
  std::string body = ip + (decCode.empty() || (dp.empty() && point == std::string::npos) ? "" : "." + dp);
  if (point != std::string::npos && dp.empty() && decimals > 0) body = ip + ".";
  return prefix + body + tail + suffix;
}

}  // namespace

std::string builtinFormat(int id) {
  auto it = builtins().find(id);
  return it == builtins().end() ? std::string() : it->second;
}

int builtinFormatId(const std::string& code) {
  for (auto& [id, c] : builtins())
    if (c == code) return id;
  if (equalNoCase(code, "General")) return 0;
  return -1;
}

bool isDateFormat(const std::string& code) {
  if (code.empty() || equalNoCase(code, "General")) return false;
  return hasDateCode(sections(code)[0]);
}

namespace {
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long daysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

const long kDay0 = daysFromCivil(1899, 12, 30);
}  // namespace

DateParts dateParts(double serial) {
  long day = static_cast<long>(std::floor(serial));
  long secs = static_cast<long>(std::floor((serial - day) * 86400.0 + 0.5));
  if (secs >= 86400) {
    secs -= 86400;
    ++day;
  }
  DateParts t{};
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  // Excel counts 29 February 1900, so its serials below 61 are one day off the calendar.
  if (day == 60) {
    t.year = 1900;
    t.month = 2;
    t.day = 29;
    t.weekday = 3;
    return t;
  }
  if (day < 61) {
    civilFromDays(kDay0 + day + 1, t.year, t.month, t.day);
    t.weekday = static_cast<int>(((day - 1) % 7 + 7) % 7);
    return t;
  }
  civilFromDays(kDay0 + day, t.year, t.month, t.day);
  t.weekday = static_cast<int>(((kDay0 + day + 4) % 7 + 7) % 7);
  return t;
}

double serialDate(int year, int month, int day, int hour, int minute, int second) {
  double time = (hour * 3600 + minute * 60 + second) / 86400.0;
  if (year == 1900 && month == 2 && day == 29) return 60 + time;
  long serial = daysFromCivil(year, month, day) - kDay0;
  if (serial < 61) serial -= 1;
  return static_cast<double>(serial) + time;
}

std::string generalNumber(double d) {
  if (d == 0) return "0";
  double a = std::fabs(d);
  char buf[64];
  if (a >= 1e11 || a < 1e-9) {
    std::snprintf(buf, sizeof buf, "%.5E", d);
    std::string s = buf;
    size_t e = s.find('E');
    std::string mant = s.substr(0, e), ex = s.substr(e + 1);
    while (mant.back() == '0') mant.pop_back();
    if (mant.back() == '.') mant.pop_back();
    int exv = std::atoi(ex.c_str());
    std::snprintf(buf, sizeof buf, "E%c%02d", exv < 0 ? '-' : '+', std::abs(exv));
    return mant + buf;
  }
  // As many decimals as fit in 11 characters, at most 10 significant digits.
  int intDigits = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 1;
  int room = 11 - intDigits - (d < 0 ? 1 : 0) - 1;
  int sig = a >= 1 ? 10 - intDigits : 10 - static_cast<int>(std::floor(std::log10(a))) - 1;
  int decimals = std::max(0, std::min(room, sig));
  std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string displayText(const CellValue& value, const std::string& code) {
  switch (value.kind) {
    case CellValue::Empty:
      return std::string();
    case CellValue::Bool:
      return value.number != 0 ? "TRUE" : "FALSE";
    case CellValue::Error:
      return value.text;
    case CellValue::Text: {
      std::vector<std::string> secs = sections(code);
      if (secs.size() >= 4 || (secs.size() == 1 && secs[0].find('@') != std::string::npos)) {
        const std::string& s = secs.size() >= 4 ? secs[3] : secs[0];
        std::string out;
        for (const Piece& p : pieces(s)) {
          if (p.literal) {
            out += p.text;
            continue;
          }
          for (char c : p.text) out += c == '@' ? value.text : std::string(1, c);
        }
        return out;
      }
      return value.text;
    }
    case CellValue::Number:
      break;
  }
  double v = value.number;
  if (code.empty() || equalNoCase(code, "General")) return generalNumber(v);
  std::vector<std::string> secs = sections(code);
  std::string section = secs[0];
  bool sign = v < 0;
  if (v < 0 && secs.size() >= 2) {
    section = secs[1];
    sign = false;
  } else if (v == 0 && secs.size() >= 3)
    section = secs[2];
  if (equalNoCase(section, "General")) return (sign ? "-" : "") + generalNumber(std::fabs(v));
  if (hasDateCode(section)) return formatDate(v, section);
  std::string body = formatNumber(std::fabs(v), section);
  // A negative number that rounds to zero shows no sign.
  bool allZero = body.find_first_of("123456789") == std::string::npos;
  return (sign && !allZero ? "-" : "") + body;
}

}  // namespace xl
