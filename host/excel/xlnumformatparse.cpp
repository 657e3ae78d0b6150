// Reading a number format code: sections split at ";", brackets (conditions, colours, locale
// and currency tags, elapsed time), quoted and escaped literals, placeholders and date codes.
// One pass over the bytes, so that any text, however malformed, reads in linear time.
#include "xlnumformatcode.h"
#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace xl {

namespace {

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Bytes of the UTF-8 character that starts at i; a stray byte counts as one.
size_t charLength(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  size_t len = 1;
  while (len < n && i + len < s.size() && (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80) ++len;
  return len;
}

bool startsWithNoCase(const std::string& s, size_t i, const char* word) {
  for (size_t k = 0; word[k]; ++k)
    if (i + k >= s.size() || lower(s[i + k]) != lower(word[k])) return false;
  return true;
}

void addLiteral(FmtSection& s, const std::string& text) {
  if (text.empty()) return;
  if (!s.tokens.empty() && s.tokens.back().kind == FmtTok::Literal)
    s.tokens.back().text += text;
  else
    s.tokens.push_back({FmtTok::Literal, text});
}

void add(FmtSection& s, FmtTok kind, char ch = 0, int count = 0) {
  s.tokens.push_back({kind, {}, ch, count});
}

// [>=1000]: the comparison that chooses the section.
bool readCondition(const std::string& inner, FmtSection& s) {
  static const struct {
    const char* op;
    FmtCondition condition;
  } kOps[] = {{"<=", FmtCondition::LessEqual}, {">=", FmtCondition::GreaterEqual},
              {"<>", FmtCondition::NotEqual},  {"<", FmtCondition::Less},
              {">", FmtCondition::Greater},    {"=", FmtCondition::Equal}};
  for (auto& o : kOps) {
    size_t n = std::char_traits<char>::length(o.op);
    if (inner.compare(0, n, o.op) != 0) continue;
    const char* start = inner.c_str() + n;
    char* end = nullptr;
    double bound = std::strtod(start, &end);
    if (end == start) return false;
    s.condition = o.condition;
    s.bound = bound;
    return true;
  }
  return false;
}

// The locale after "$...-": a hex number whose low 16 bits are the language id (the bytes above
// choose calendar and digits), or a language tag such as ja-JP-x-gannen.
void readLocale(const std::string& tag, FmtSection& s) {
  const unsigned kJapanese = 0x411;
  if (startsWithNoCase(tag, 0, "ja-JP")) {
    s.locale = FmtLocale::Japanese;
    for (size_t i = 0; i < tag.size(); ++i)
      if (startsWithNoCase(tag, i, "-x-gannen")) s.gannen = true;
    return;
  }
  if (tag.empty() || tag.size() > 8) return;
  unsigned long id = 0;
  for (char c : tag) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return;
    id = id * 16 + static_cast<unsigned long>(
                       std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : lower(c) - 'a' + 10);
  }
  if ((id & 0xFFFF) == kJapanese) s.locale = FmtLocale::Japanese;
}

// The text of a bracket: a condition, an elapsed-time code, a currency and locale tag
// ([$€-407] prints the symbol, never the locale), or a colour and other tags (not printed).
void readBracket(const std::string& inner, FmtSection& s) {
  if (inner.empty()) return;
  if (inner[0] == '$') {
    size_t dash = inner.find('-');
    addLiteral(s, inner.substr(1, dash == std::string::npos ? std::string::npos : dash - 1));
    if (dash != std::string::npos) readLocale(inner.substr(dash + 1), s);
    return;
  }
  if (inner[0] == '<' || inner[0] == '>' || inner[0] == '=') {
    readCondition(inner, s);
    return;
  }
  char unit = lower(inner[0]);
  if (unit != 'h' && unit != 'm' && unit != 's') return;
  for (char c : inner)
    if (lower(c) != unit) return;
  add(s, FmtTok::Elapsed, unit, static_cast<int>(inner.size()));
}

bool isDateToken(FmtTok k) {
  return k >= FmtTok::Year;
}

// Once a section is read: in a date section the number codes are text, ".0" after seconds is
// a fraction of a second, and "m" next to hours or seconds means minutes.
void settle(FmtSection& s) {
  for (const FmtToken& t : s.tokens) {
    s.date = s.date || isDateToken(t.kind);
    s.text = s.text || t.kind == FmtTok::At;
  }
  std::vector<FmtToken>& ts = s.tokens;
  if (s.date) {
    std::vector<FmtToken> out;
    for (size_t i = 0; i < ts.size(); ++i) {
      FmtToken t = ts[i];
      if (t.kind == FmtTok::Point && i + 1 < ts.size() && ts[i + 1].kind == FmtTok::Digit &&
          ts[i + 1].ch == '0') {
        int n = 0;
        while (i + 1 < ts.size() && ts[i + 1].kind == FmtTok::Digit && ts[i + 1].ch == '0') {
          ++n;
          ++i;
        }
        out.push_back({FmtTok::SubSecond, {}, 0, n});
        continue;
      }
      if (!isDateToken(t.kind) && t.kind != FmtTok::Literal && t.kind != FmtTok::At &&
          t.kind != FmtTok::Fill) {
        std::string text = t.kind == FmtTok::Point      ? "."
                           : t.kind == FmtTok::Comma    ? ","
                           : t.kind == FmtTok::Percent  ? "%"
                           : t.kind == FmtTok::Slash    ? "/"
                           : t.kind == FmtTok::General  ? ""
                           : t.kind == FmtTok::Exponent ? t.text + t.ch
                                                        : std::string(1, t.ch);
        if (!out.empty() && out.back().kind == FmtTok::Literal)
          out.back().text += text;
        else if (!text.empty())
          out.push_back({FmtTok::Literal, text});
        continue;
      }
      if (t.kind == FmtTok::Literal && !out.empty() && out.back().kind == FmtTok::Literal) {
        out.back().text += t.text;
        continue;
      }
      out.push_back(t);
    }
    ts.swap(out);
    // Minutes: an "m" or "mm" after an hour or before a second, other codes between.
    int lastTime = -1;  // index of the previous hour, minute, second or elapsed code
    for (size_t i = 0; i < ts.size(); ++i) {
      FmtToken& t = ts[i];
      if (t.kind == FmtTok::Month && t.count <= 2) {
        bool afterHour = lastTime >= 0 && (ts[static_cast<size_t>(lastTime)].kind == FmtTok::Hour ||
                                           (ts[static_cast<size_t>(lastTime)].kind == FmtTok::Elapsed &&
                                            ts[static_cast<size_t>(lastTime)].ch == 'h'));
        bool beforeSecond = false;
        for (size_t j = i + 1; j < ts.size(); ++j) {
          if (ts[j].kind == FmtTok::Literal) continue;
          beforeSecond = ts[j].kind == FmtTok::Second || (ts[j].kind == FmtTok::Elapsed && ts[j].ch == 's');
          break;
        }
        if (afterHour || beforeSecond) t.kind = FmtTok::Minute;
      }
      if (t.kind == FmtTok::Hour || t.kind == FmtTok::Minute || t.kind == FmtTok::Second ||
          t.kind == FmtTok::Elapsed || t.kind == FmtTok::Month || t.kind == FmtTok::Year ||
          t.kind == FmtTok::Day || t.kind == FmtTok::EraYear || t.kind == FmtTok::Buddhist)
        lastTime = static_cast<int>(i);
    }
  } else {
    // A "/" is a fraction bar between a numerator placeholder and a denominator (placeholders
    // or a fixed number); anywhere else it is text.
    for (size_t i = 0; i < ts.size(); ++i) {
      if (ts[i].kind != FmtTok::Slash) continue;
      // Blanks may stand between the bar and its placeholders.
      auto blanks = [&](size_t k) {
        return ts[k].kind == FmtTok::Literal && ts[k].text.find_first_not_of(' ') == std::string::npos;
      };
      bool before = (i > 0 && ts[i - 1].kind == FmtTok::Digit) ||
                    (i > 1 && blanks(i - 1) && ts[i - 2].kind == FmtTok::Digit);
      size_t next = i + 1;
      if (next + 1 < ts.size() && blanks(next) && ts[next + 1].kind == FmtTok::Digit) ++next;
      size_t lead =
          next < ts.size() && ts[next].kind == FmtTok::Literal ? ts[next].text.find_first_not_of(' ') : 0;
      bool after = next < ts.size() && (ts[next].kind == FmtTok::Digit ||
                                        (ts[next].kind == FmtTok::Literal && lead != std::string::npos &&
                                         ts[next].text[lead] >= '1' && ts[next].text[lead] <= '9'));
      if (before && after && !s.fraction) {
        s.fraction = true;
        // A fixed denominator's zeros were read as placeholders: "100" is one number.
        if (ts[i + 1].kind == FmtTok::Literal && next == i + 1) {
          size_t j = i + 2;
          while (j < ts.size() &&
                 (ts[j].kind == FmtTok::Literal || (ts[j].kind == FmtTok::Digit && ts[j].ch == '0')))
            ts[i + 1].text += ts[j].kind == FmtTok::Literal ? ts[j++].text : std::string(1, ts[j++].ch);
          ts.erase(ts.begin() + static_cast<long>(i) + 2, ts.begin() + static_cast<long>(j));
        }
        continue;
      }
      ts[i] = {FmtTok::Literal, "/"};
    }
  }
  for (const FmtToken& t : ts) s.digits = s.digits || t.kind == FmtTok::Digit || t.kind == FmtTok::General;
  s.empty = ts.empty();
}

}  // namespace

FmtCode parseFormatCode(const std::string& code) {
  FmtCode out;
  out.sections.emplace_back();
  const size_t n = code.size();
  // Where no "]" follows, a "[" is text; remembered so that a run of "[" costs one search.
  size_t noCloseFrom = std::string::npos;
  for (size_t i = 0; i < n;) {
    FmtSection& s = out.sections.back();
    char c = code[i];
    char l = lower(c);
    if (c == ';') {
      if (out.sections.size() == 4) break;  // a fifth section is never used
      out.sections.emplace_back();
      ++i;
    } else if (c == '"') {
      size_t end = code.find('"', i + 1);
      if (end == std::string::npos) end = n;
      addLiteral(s, code.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '\\' || c == '_' || c == '*') {
      // \x prints x, _x leaves the width of x (one space here), *x repeats x to fill the
      // column (the first fill of a section; any other is dropped).
      if (i + 1 >= n) {
        ++i;
        continue;
      }
      size_t len = charLength(code, i + 1);
      if (c == '\\') addLiteral(s, code.substr(i + 1, len));
      if (c == '_') addLiteral(s, " ");
      if (c == '*' && s.fill.empty()) {
        s.fill = code.substr(i + 1, len);
        s.tokens.push_back({FmtTok::Fill, s.fill});
      }
      i += 1 + len;
    } else if (c == '[') {
      size_t end = i >= noCloseFrom ? std::string::npos : code.find(']', i + 1);
      if (end == std::string::npos) {
        noCloseFrom = i;
        addLiteral(s, "[");
        ++i;
        continue;
      }
      readBracket(code.substr(i + 1, end - i - 1), s);
      i = end + 1;
    } else if (startsWithNoCase(code, i, "General")) {
      add(s, FmtTok::General);
      i += 7;
    } else if (startsWithNoCase(code, i, "AM/PM")) {
      s.tokens.push_back({FmtTok::AmPm, "AM/PM"});
      i += 5;
    } else if (startsWithNoCase(code, i, "A/P")) {
      s.tokens.push_back({FmtTok::AmPm, code.substr(i, 3)});
      i += 3;
    } else if (c == '0' || c == '#' || c == '?') {
      add(s, FmtTok::Digit, c);
      ++i;
    } else if (c == '.') {
      add(s, FmtTok::Point);
      ++i;
    } else if (c == ',') {
      add(s, FmtTok::Comma);
      ++i;
    } else if (c == '%') {
      add(s, FmtTok::Percent);
      ++i;
    } else if (c == '/') {
      add(s, FmtTok::Slash);
      ++i;
    } else if (c == '@') {
      add(s, FmtTok::At);
      ++i;
    } else if (l == 'e' && i + 1 < n && (code[i + 1] == '+' || code[i + 1] == '-')) {
      add(s, FmtTok::Exponent, code[i + 1]);
      s.tokens.back().text = std::string(1, c);
      i += 2;
    } else if (l == 'e' || l == 'g') {
      size_t j = i;
      while (j < n && lower(code[j]) == l) ++j;
      add(s, l == 'e' ? FmtTok::EraYear : FmtTok::Era, l, static_cast<int>(j - i));
      i = j;
    } else if (l == 'b' && i + 1 < n && (code[i + 1] == '1' || code[i + 1] == '2')) {
      // B1 and B2 choose the calendar of the dates: Gregorian, or Hijri.
      if (code[i + 1] == '2') s.hijri = true;
      i += 2;
    } else if (l == 'b' || (l == 'a' && i + 2 < n && lower(code[i + 1]) == l && lower(code[i + 2]) == l)) {
      // b, bb and bbbb are the Buddhist year; a and aa stay text.
      size_t j = i;
      while (j < n && lower(code[j]) == l) ++j;
      add(s, l == 'b' ? FmtTok::Buddhist : FmtTok::Weekday, l, static_cast<int>(j - i));
      i = j;
    } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') {
      size_t j = i;
      while (j < n && lower(code[j]) == l) ++j;
      FmtTok kind = l == 'y'   ? FmtTok::Year
                    : l == 'm' ? FmtTok::Month
                    : l == 'd' ? FmtTok::Day
                    : l == 'h' ? FmtTok::Hour
                               : FmtTok::Second;
      add(s, kind, l, static_cast<int>(j - i));
      i = j;
    } else {
      size_t len = charLength(code, i);
      addLiteral(s, code.substr(i, len));
      i += len;
    }
  }
  for (FmtSection& s : out.sections) settle(s);
  return out;
}

const FmtCode& cachedFormatCode(const std::string& code) {
  // A sheet uses a handful of short codes; past this many, start again rather than grow, and
  // a code longer than any real one is read each time rather than kept.
  constexpr size_t kCachedCodes = 256;
  constexpr size_t kCachedLength = 256;
  thread_local std::unordered_map<std::string, FmtCode> cache;
  thread_local FmtCode uncached;
  if (code.size() > kCachedLength) {
    uncached = parseFormatCode(code);
    return uncached;
  }
  auto it = cache.find(code);
  if (it != cache.end()) return it->second;
  if (cache.size() >= kCachedCodes) cache.clear();
  return cache.emplace(code, parseFormatCode(code)).first->second;
}

}  // namespace xl
