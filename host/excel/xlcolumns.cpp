// Column widths as Excel counts them. A width of N characters is N maximum digit widths (MDW)
// of the default font plus 5 pixels of padding (a 2-pixel margin on each side and the 1-pixel
// grid line). Files keep it with the padding, rounded down to 1/256 character:
// kept = Truncate((N * MDW + 5) / MDW * 256) / 256, and the column's pixels are
// Truncate(((256 * kept + Truncate(128 / MDW)) / 256) * MDW). The text of a cell has the
// column's pixels less the padding, and every character of it is taken as one digit wide
// (xlnumformat.cpp): a column N characters wide shows N characters.
#include "xlcolumns.h"
#include "xlmodel.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace xl {

namespace {

constexpr int kPadding = 5;  // pixels: 2 + 2 margins and the grid line

// Digit advance of common fonts, in em; any other font is taken as Calibri.
struct FontDigits {
  const char* name;
  double em;
};
const FontDigits kFonts[] = {
    {"Calibri", 1038.0 / 2048},  {"Arial", 1139.0 / 2048},           {"Liberation Sans", 1139.0 / 2048},
    {"Helvetica", 556.0 / 1000}, {"Times New Roman", 1024.0 / 2048}, {"Courier New", 1229.0 / 2048},
    {"Verdana", 1302.0 / 2048},  {"Tahoma", 1118.0 / 2048},
};

}  // namespace

int maxDigitWidth(const std::string& fontName, double points) {
  double em = kFonts[0].em;
  for (const FontDigits& f : kFonts)
    if (equalNoCase(fontName, f.name)) em = f.em;
  if (!(points > 0) || points > 409) points = 11;  // Excel's font sizes run from 1 to 409
  return std::max(1, static_cast<int>(std::lround(em * points * 96 / 72)));
}

int maxDigitWidth(const Book& book) {
  return maxDigitWidth(book.fontName, book.fontSize);
}

int keptWidthPixels(double kept, int mdw) {
  if (!(kept > 0)) return 0;
  kept = std::min(kept, 256.0);  // Excel's widest column is 255 characters
  return static_cast<int>(std::trunc((256 * kept + std::trunc(128.0 / mdw)) / 256 * mdw));
}

double keptWidthOf(double chars, int mdw) {
  if (!(chars > 0)) return 0;
  return std::trunc((chars * mdw + kPadding) / mdw * 256) / 256;
}

double charsOfPixels(int pixels, int mdw) {
  if (pixels <= kPadding) return 0;
  return std::round(double(pixels - kPadding) / mdw * 100) / 100;
}

int columnPixels(const Sheet& sheet, int column, int mdw) {
  double kept = sheet.columns.of(column);
  if (kept >= 0) return keptWidthPixels(kept, mdw);
  if (sheet.columns.defaultWidth > 0) return keptWidthPixels(sheet.columns.defaultWidth, mdw);
  // From the base width Excel rounds the default column up to a multiple of 8 pixels: eight
  // Calibri 11 digits and the padding make 61 pixels, and the standard column is 64.
  int base = std::clamp(sheet.columns.baseWidth, 0, 255) * mdw + kPadding;
  return (base + 7) / 8 * 8;
}

int roomOfPixels(int pixels, int mdw) {
  return pixels > kPadding ? (pixels - kPadding) / mdw : 0;
}

int cellRoom(const Book& book, const Sheet& sheet, int row, int col) {
  int mdw = maxDigitWidth(book);
  int first = col, last = col;
  for (const Area& m : sheet.merges)
    if (m.row1 == row && m.col1 == col) last = m.col2;
  long pixels = 0;
  for (int c = first; c <= last && c <= kMaxColumn; ++c) pixels += columnPixels(sheet, c, mdw);
  // A cell holds at most 32,767 characters; a fill over a wider merged area stops there.
  const int kMostCharacters = 32767;
  return std::min(kMostCharacters, roomOfPixels(static_cast<int>(std::min<long>(pixels, INT32_MAX)), mdw));
}

int roomOfChars(double chars, int mdw) {
  return roomOfPixels(keptWidthPixels(keptWidthOf(chars, mdw), mdw), mdw);
}

double ColumnWidths::of(int column) const {
  auto it = m_runs.upper_bound(column);
  if (it == m_runs.begin()) return kDefault;
  --it;
  return column <= it->second.first ? it->second.second : kDefault;
}

void ColumnWidths::set(int first, int last, double width) {
  if (first > last) return;
  // Cut the runs that overlap [first, last] down to their parts outside it.
  auto it = m_runs.upper_bound(first);
  if (it != m_runs.begin()) --it;
  while (it != m_runs.end() && it->first <= last) {
    int from = it->first, to = it->second.first;
    double w = it->second.second;
    if (to < first) {
      ++it;
      continue;
    }
    it = m_runs.erase(it);
    if (from < first) m_runs[from] = {first - 1, w};
    if (to > last) m_runs[last + 1] = {to, w};
  }
  if (width >= 0) m_runs[first] = {last, width};
}

}  // namespace xl
