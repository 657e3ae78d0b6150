// Lookups on the workbook model and the A1 reference forms.
#include "xlmodel.h"
#include "xlnumformat.h"
#include <cctype>
#include <cstring>
#include <strings.h>

namespace xl {

// Lookup only: a missing cell gives null and nothing is created.
const Cell* Sheet::find(int row, int col) const {
  auto it = cells.find({row, col});
  return it == cells.end() ? nullptr : &it->second;
}

const CellFormat& Cell::format() const {
  static const CellFormat general;
  // Cells without a format of their own share one default.
  return m_format ? *m_format : general;
}

CellFormat& Cell::editFormat() {
  // Copy on write: a format shared with another cell, or no format at all, is copied before
  // editing, so other cells keep theirs.
  if (!m_format || m_format.use_count() > 1) m_format = std::make_shared<CellFormat>(format());
  return *m_format;
}

const std::string& Cell::comment() const {
  static const std::string none;
  return m_comment ? *m_comment : none;
}

CellValue shownValue(const Book& book, const Cell& cell) {
  const std::string& code = cell.format().numberFormat;
  // Only numbers under a date format in a 1904-based workbook are shifted; anything else is
  // returned as stored.
  if (!book.date1904 || cell.value.kind != CellValue::Number || !isDateFormat(code)) return cell.value;
  for (size_t i = 0; i + 1 < code.size(); ++i)
    if (code[i] == '[' && std::strchr("hHmMsS", code[i + 1])) return cell.value;
  // Moves a 1904-system serial into the 1900 system: serial 0 becomes 1462.
  return CellValue::number_(cell.value.number + 1462);
}

bool equalNoCase(const std::string& a, const std::string& b) {
  // Lengths are compared first; strcasecmp then compares without regard to letter case.
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

int Book::sheetIndex(const std::string& name) const {
  for (size_t i = 0; i < sheets.size(); ++i)
    if (equalNoCase(sheets[i]->name, name)) return static_cast<int>(i);
  return -1;
}

const DefinedName* Book::findName(const std::string& name, int sheet) const {
  const DefinedName* global = nullptr;
  for (const DefinedName& n : names) {
    if (!equalNoCase(n.name, name)) continue;
    // A name local to the given sheet wins at once; otherwise the last global match is kept, so a
    // sheet index below 0 finds only global names.
    if (n.localSheet == sheet && sheet >= 0) return &n;  // a sheet's own name wins
    if (n.localSheet < 0) global = &n;
  }
  return global;
}

std::string columnLetters(int column) {
  std::string s;
  // Bijective base 26: for 28, 27 % 26 = 1 gives "B", then c = 1 gives "A", so the result is "AB";
  // 0 or below gives "".
  for (int c = column; c > 0; c = (c - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
  return s;
}

std::string cellAddress(int row, int col, bool rowAbsolute, bool colAbsolute) {
  return (colAbsolute ? "$" : "") + columnLetters(col) + (rowAbsolute ? "$" : "") + std::to_string(row);
}

std::string areaAddress(const Area& a, bool rowAbsolute, bool colAbsolute) {
  std::string first = cellAddress(a.row1, a.col1, rowAbsolute, colAbsolute);
  if (a.row1 == a.row2 && a.col1 == a.col2) return first;
  return first + ":" + cellAddress(a.row2, a.col2, rowAbsolute, colAbsolute);
}

namespace {

// Reads [$]letters[$]digits, or only the letters or only the digits; 0 for a missing part.
bool parseCorner(const std::string& s, int& row, int& col) {
  size_t i = 0;
  row = col = 0;
  if (i < s.size() && s[i] == '$') ++i;
  size_t letters = i;
  long c = 0;
  // At most three letters are read; a fourth makes the text fail just below, as with "ABCD1".
  while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])) && i - letters < 3)
    c = c * 26 + (std::toupper(static_cast<unsigned char>(s[i++])) - 'A' + 1);
  if (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) return false;
  bool haveLetters = i > letters;
  if (i < s.size() && s[i] == '$') {
    if (!haveLetters && letters != i) return false;
    ++i;
  }
  size_t digits = i;
  long r = 0;
  // At most eight digits are read; a longer row leaves characters over and fails the end check.
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - digits < 8)
    r = r * 10 + (s[i++] - '0');
  if (i != s.size()) return false;
  if (!haveLetters && i == digits) return false;
  // A row of 0 written out, such as "A0", fails, as does anything beyond the sheet's limits.
  if (c > kMaxColumn || r > kMaxRow || (i > digits && r == 0)) return false;
  row = static_cast<int>(r);
  col = static_cast<int>(c);
  return true;
}
}  // namespace

bool parseArea(const std::string& text, Area& area) {
  size_t colon = text.find(':');
  int r1, c1, r2, c2;
  if (colon == std::string::npos) {
    // A lone corner needs both a column and a row: "B3" passes, while "B" or "3" alone fail.
    if (!parseCorner(text, r1, c1) || r1 == 0 || c1 == 0) return false;
    area = Area{r1, c1, r1, c1};
    return true;
  }
  if (!parseCorner(text.substr(0, colon), r1, c1) || !parseCorner(text.substr(colon + 1), r2, c2))
    return false;
  // Both corners must be of the same form, so "B:3" fails.
  if ((r1 == 0) != (r2 == 0) || (c1 == 0) != (c2 == 0)) return false;
  if (r1 == 0) {
    r1 = 1;
    r2 = kMaxRow;
  }  // whole columns
  if (c1 == 0) {
    c1 = 1;
    c2 = kMaxColumn;
  }  // whole rows
  // Corners are put in order, so "C5:A1" gives A1:C5.
  area = Area{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
  return true;
}

void splitSheet(const std::string& text, std::string& sheet, std::string& reference) {
  sheet.clear();
  reference = text;
  // A quoted name may hold doubled quotes: "'It''s'!A1" gives sheet It's and reference A1. Quoted
  // text with no "!" after the closing quote leaves the sheet empty and the reference whole.
  if (!text.empty() && text[0] == '\'') {
    std::string name;
    size_t i = 1;
    for (; i < text.size(); ++i) {
      if (text[i] == '\'') {
        if (i + 1 < text.size() && text[i + 1] == '\'') {
          name += '\'';
          ++i;
          continue;
        }
        break;
      }
      name += text[i];
    }
    if (i + 1 < text.size() && text[i + 1] == '!') {
      sheet = name;
      reference = text.substr(i + 2);
    }
    return;
  }
  // Unquoted, everything before the first "!" is the sheet.
  size_t bang = text.find('!');
  if (bang != std::string::npos) {
    sheet = text.substr(0, bang);
    reference = text.substr(bang + 1);
  }
}

std::string sheetPrefix(const std::string& sheet) {
  // Names that start with a digit, or hold anything but letters, digits, "_", "." or non-ASCII
  // bytes, are quoted with inner quotes doubled, so "My Sheet" gives 'My Sheet'!.
  bool plain = !sheet.empty() && !std::isdigit(static_cast<unsigned char>(sheet[0]));
  for (char c : sheet)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && !(c & 0x80)) plain = false;
  if (plain) return sheet + "!";
  std::string q = "'";
  for (char c : sheet) q += c == '\'' ? std::string("''") : std::string(1, c);
  return q + "'!";
}

bool validName(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  unsigned char first = static_cast<unsigned char>(name[0]);
  // The first character must be a letter, underscore, backslash or non-ASCII byte.
  if (!std::isalpha(first) && first != '_' && first != '\\' && !(first & 0x80)) return false;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c) && c != '_' && c != '.' && c != '\\' && !(c & 0x80)) return false;
  }
  // A name must not read as a cell reference (B3, R1C1) or be R or C alone.
  Area a;
  // Names that parse as an A1 cell or area, such as "B3" or "A1:B2", are refused.
  if (parseArea(name, a)) return false;
  if (equalNoCase(name, "R") || equalNoCase(name, "C")) return false;
  return true;
}

bool validSheetName(const std::string& name) {
  // Sheet names take 1 to 31 bytes, may not start or end with an apostrophe, and may not hold [ ]
  // : * ? / or \.
  if (name.empty() || name.size() > 31 || name.front() == '\'' || name.back() == '\'') return false;
  return name.find_first_of("[]:*?/\\") == std::string::npos;
}

}  // namespace xl
