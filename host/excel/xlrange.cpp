// Range in the stand-in Excel: values and displayed text, addresses, selection, names,
// positions, inserting and merging cells.
#include "xlrange.h"
#include "xlcolumns.h"
#include "xlnumformat.h"
#include "xlstyles.h"
#include "standin_assert.h"
#include "standin_win.h"
#include <algorithm>
#include <cmath>

namespace xl {

namespace {

// DISPIDs that call() switches on; members() pairs each script-visible name with one of these.
enum : DISPID {
  kDefault = 0,
  kValue = 0x6,
  kName = 0x6E,
  kCount = 0x76,
  kWidth = 0x7A,
  kHeight = 0x7B,
  kTop = 0x7E,
  kLeft = 0x7F,
  kInterior = 0x81,
  kHorizontalAlignment = 0x88,
  kVerticalAlignment = 0x89,
  kText = 0x8A,
  kFont = 0x92,
  kParent = 0x96,
  kItem = 0xAA,
  kNumberFormat = 0xC1,
  kMergeCells = 0xD0,
  kSelect = 0xEB,
  kAddress = 0xEC,
  kAutoFit = 0xED,
  kCells = 0xEE,
  kColumn = 0xF0,
  kColumns = 0xF1,
  kColumnWidth = 0xF2,
  kInsert = 0xFC,
  kResize = 0x100,
  kRow = 0x101,
  kRows = 0x102,
  kWrapText = 0x114,
  kActivate = 0x130,
  kWorksheet = 0x15C,
  kBorders = 0x1B3,
  kMerge = 0x234,
  kComment = 0x38E,
  kValue2 = 0x56C,
  kAddComment = 0x56D
};

// The only interface id answers() accepts for this object.
const IID IID_ExcelRange = {0x00020846, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// Converts the summed column pixels of Left and Width into points, e.g. 64 pixels give 48 points.
constexpr double kPointsPerPixel = 0.75;  // at 96 dpi
// Row heights are not stored, so Top and Height treat every row as this tall; row 4 starts 45
// points down.
constexpr double kRowHeight = 15.0;       // points: the standard height of an 11-point row
// Limit on cells one operation may walk. forEachCellOf and getValue throw above it and text()
// answers an empty string, so a whole-column or whole-sheet range never loops over millions of
// cells.
constexpr long kMaxCellsTouched = 1000000;
// The two Shift values Insert accepts; any other value is refused.
constexpr LONG kShiftDown = -4121, kShiftToRight = -4161;

// Error texts paired with their codes. cellVariant and putCell translate in both directions
// through this table, and both fall back to the #N/A entry for anything unlisted.
const std::pair<const char*, int> kErrors[] = {{"#NULL!", 2000}, {"#DIV/0!", 2007}, {"#VALUE!", 2015},
                                               {"#REF!", 2023},  {"#NAME?", 2029},  {"#NUM!", 2036},
                                               {"#N/A", 2042}};

// Bounds are inclusive on both axes, so two areas that share even one corner cell overlap, while
// side-by-side areas such as A1:A2 and B1:B2 do not.
bool overlaps(const Area& a, const Area& b) {
  return a.row1 <= b.row2 && b.row1 <= a.row2 && a.col1 <= b.col2 && b.col1 <= a.col2;
}

// The smallest area holding the given one and every merged area it meets, and those that the
// grown area meets in turn.
Area enclosingMerges(Area area, const std::vector<Area>& merges) {
  // Passes repeat until one grows nothing, because growing into one merge can reach another that
  // was already passed. With merges [A2:A3, A1:B2] and area B2, pass one skips A2:A3 and grows to
  // A1:B2, pass two takes A2:A3 to reach A1:B3, and pass three changes nothing.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Area& m : merges) {
      if (!overlaps(m, area)) continue;
      Area both{std::min(area.row1, m.row1), std::min(area.col1, m.col1), std::max(area.row2, m.row2),
                std::max(area.col2, m.col2)};
      // Only a real change counts as growth; counting every overlap would keep the loop running
      // for ever.
      if (!(both == area)) {
        area = both;
        grew = true;
      }
    }
  }
  return area;
}

// R1C1 style ignores both absolute flags. In A1 style an area spanning all rows prints as column
// letters and one spanning all columns prints as row numbers, each side getting a $ when its flag
// is set. Any other area goes to areaAddress.
std::string addressOf(const Area& a, bool rowAbs, bool colAbs, bool r1c1) {
  if (r1c1) {
    auto cell = [](int r, int c) { return "R" + std::to_string(r) + "C" + std::to_string(c); };
    std::string first = cell(a.row1, a.col1);
    // A single cell prints once, e.g. R3C2, and a larger area adds the far corner, as in
    // R3C2:R4C5.
    return a.rows() == 1 && a.cols() == 1 ? first : first + ":" + cell(a.row2, a.col2);
  }
  // The whole-column test runs first, so an area covering the entire sheet prints as columns.
  if (a.row1 == 1 && a.row2 == kMaxRow)
    return (colAbs ? "$" : "") + columnLetters(a.col1) + ":" + (colAbs ? "$" : "") + columnLetters(a.col2);
  if (a.col1 == 1 && a.col2 == kMaxColumn)
    return (rowAbs ? "$" : "") + std::to_string(a.row1) + ":" + (rowAbs ? "$" : "") + std::to_string(a.row2);
  return areaAddress(a, rowAbs, colAbs);
}
}  // namespace

// out always starts as VT_EMPTY and stays so for a missing cell or an empty value. A BSTR result
// is newly allocated, so the caller must clear out.
void cellVariant(const Cell* cell, bool dates, VARIANT& out, bool date1904) {
  VariantInit(&out);
  if (!cell) return;
  const CellValue& v = cell->value;
  switch (v.kind) {
    case CellValue::Empty:
      return;
    case CellValue::Number:
      // Only numbers shown in a date format and inside this range become dates; dates is false for
      // Value2, so every number then stays a double.
      if (dates && isDateFormat(cell->format().numberFormat) && v.number >= 0 && v.number < 2958466) {
        out.vt = VT_DATE;
        // In a 1904 workbook the stored serial is shifted by 1462 days, so a stored 0 is passed as
        // 1462.
        out.date = date1904 ? v.number + 1462 : v.number;  // dates are passed in the 1900 system
      } else {
        out.vt = VT_R8;
        out.dblVal = v.number;
      }
      return;
    case CellValue::Text:
      out.vt = VT_BSTR;
      out.bstrVal = SysAllocString(standin::widen(v.text).c_str());
      return;
    case CellValue::Bool:
      out.vt = VT_BOOL;
      // Logical values keep their truth in the number field.
      out.boolVal = v.number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case CellValue::Error:
      out.vt = VT_ERROR;
      // The code starts as the #N/A one and is replaced when the text matches a table entry.
      out.scode = static_cast<SCODE>(0x800A0000 + 2042);
      for (auto& [text, code] : kErrors)
        if (v.text == text) out.scode = static_cast<SCODE>(0x800A0000 + code);
      return;
  }
}

// The inverse of cellVariant for dates and errors. Arrays never reach here: putValue splits them
// into one element per cell.
void putCell(Cell& cell, const VARIANT& value, bool date1904) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      cell.value = CellValue();
      return;
    case VT_BOOL:
      cell.value = CellValue::bool_(value.boolVal != 0);
      return;
    case VT_DATE:
      // A 1904 workbook subtracts the 1462 added on reading. A General cell also takes a date
      // format, with a time part when the date has a fraction: 45000 gets m/d/yyyy, 45000.5 gets
      // m/d/yyyy h:mm. Any other format is kept.
      cell.value = CellValue::number_(date1904 ? value.date - 1462 : value.date);
      if (cell.format().numberFormat == "General")
        cell.editFormat().numberFormat = value.date == std::floor(value.date) ? "m/d/yyyy" : "m/d/yyyy h:mm";
      return;
    case VT_ERROR:
      // Unknown error codes are stored as #N/A.
      cell.value = CellValue::error_("#N/A");
      for (auto& [text, code] : kErrors)
        if (value.scode == static_cast<SCODE>(0x800A0000 + code)) cell.value = CellValue::error_(text);
      return;
    case VT_BSTR: {
      std::string text = Args::asText(value);
      double d;
      // Text is read the way typing reads it. Text that parses as a number and has no comma
      // becomes a number, so "1,000" stays text. TRUE or FALSE in any case becomes a logical
      // value. A leading apostrophe forces text and is dropped, so "'123" stores the text 123.
      if (text.empty()) {
        cell.value = CellValue();  // Excel keeps no empty text: the cell is empty
        return;
      }
      // Excel reads a typed number as a number, and TRUE/FALSE as logical values.
      if (!text.empty() && text[0] != '\'' && SUCCEEDED(VarR8FromStr(value.bstrVal, 0, 0, &d)) &&
          text.find(',') == std::string::npos)
        cell.value = CellValue::number_(d);
      else if (equalNoCase(text, "TRUE") || equalNoCase(text, "FALSE"))
        cell.value = CellValue::bool_(equalNoCase(text, "TRUE"));
      else
        cell.value = CellValue::text_(!text.empty() && text[0] == '\'' ? text.substr(1) : text);
      return;
    }
    default:
      // Every other variant type, such as integers, is converted by Args::asDouble and stored as a
      // number.
      cell.value = CellValue::number_(Args::asDouble(value));
      return;
  }
}

XlRange::XlRange(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                 std::shared_ptr<Sheet> sheet, std::vector<Area> areas)
    : XlSheetObject(std::move(instance), std::move(book), std::move(sheet)), m_areas(std::move(areas)) {
  // Every member reads the first area; a reference that names no cell is refused before here.
  STANDIN_ASSERT(!m_areas.empty());
}

bool XlRange::answers(REFIID riid) const {
  return riid == IID_ExcelRange;
}

void XlRange::forEachCell(const std::function<void(int, int)>& fn) const {
  forEachCellOf(m_areas, fn);
}

// The total of all areas is checked before any cell is visited, so an oversized range fails before
// anything is written. Cells are visited area by area, row by row; A1:B2 gives (1,1), (1,2),
// (2,1), (2,2). Overlapping areas visit their shared cells twice.
void forEachCellOf(const std::vector<Area>& areas, const std::function<void(int, int)>& fn) {
  long total = 0;
  for (const Area& a : areas) total += static_cast<long>(a.rows()) * a.cols();
  if (total > kMaxCellsTouched) throw XlError{"Application-defined or object-defined error"};
  for (const Area& a : areas)
    for (int r = a.row1; r <= a.row2; ++r)
      for (int c = a.col1; c <= a.col2; ++c) fn(r, c);
}

const std::vector<XlObject::Member>& XlRange::members() const {
  // Built once on first use and shared by every range.
  static const std::vector<Member> t = {{"AddComment", kAddComment},
                                        {"Address", kAddress},
                                        {"AutoFit", kAutoFit},
                                        {"Borders", kBorders},
                                        {"Cells", kCells},
                                        {"Column", kColumn},
                                        {"ColumnWidth", kColumnWidth},
                                        {"Columns", kColumns},
                                        {"Comment", kComment},
                                        {"Count", kCount},
                                        {"Font", kFont},
                                        {"Height", kHeight},
                                        {"HorizontalAlignment", kHorizontalAlignment},
                                        {"Insert", kInsert},
                                        {"Interior", kInterior},
                                        {"Item", kItem},
                                        {"Left", kLeft},
                                        {"Merge", kMerge},
                                        {"MergeCells", kMergeCells},
                                        {"Name", kName},
                                        {"NumberFormat", kNumberFormat},
                                        {"Parent", kParent},
                                        {"Resize", kResize},
                                        {"Row", kRow},
                                        {"Rows", kRows},
                                        {"Select", kSelect},
                                        {"Text", kText},
                                        {"Top", kTop},
                                        {"Value", kValue},
                                        {"Value2", kValue2},
                                        {"VerticalAlignment", kVerticalAlignment},
                                        {"Width", kWidth},
                                        {"Worksheet", kWorksheet},
                                        {"WrapText", kWrapText}};
  return t;
}

// The new range shares this range's instance, book and sheet; only the areas differ.
IDispatch* XlRange::sub(std::vector<Area> areas) const {
  return makeRange(m_instance, m_book, m_sheet, std::move(areas));
}

// Reads only the first area. A single cell answers a scalar; any larger area answers a 1-based
// two-dimensional array of variants, rows by columns.
void XlRange::getValue(bool dates, Result& result) const {
  const Area& a = m_areas.front();
  if (a.rows() == 1 && a.cols() == 1) {
    VARIANT v;
    cellVariant(m_sheet->find(a.row1, a.col1), dates, v, m_book->book.date1904);
    result.setVariant(v);
    return;
  }
  // Checked before SafeArrayCreate, so no oversized array is ever allocated.
  if (static_cast<long>(a.rows()) * a.cols() > kMaxCellsTouched)
    throw XlError{"Application-defined or object-defined error"};
  // Each bound gives the element count and then the lower bound 1.
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(a.rows()), 1}, {static_cast<ULONG>(a.cols()), 1}};
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
  for (int r = a.row1; r <= a.row2; ++r)
    for (int c = a.col1; c <= a.col2; ++c) {
      VARIANT v;
      cellVariant(m_sheet->find(r, c), dates, v, m_book->book.date1904);
      // Indexes are relative to the area's top-left corner, so C5 in B4:D6 lands at (2,2).
      LONG index[2] = {r - a.row1 + 1, c - a.col1 + 1};
      // SafeArrayPutElement stores its own copy of a VARIANT, so the local one is cleared right
      // after.
      SafeArrayPutElement(array, index, &v);
      VariantClear(&v);
    }
  VARIANT out;
  VariantInit(&out);
  out.vt = VT_ARRAY | VT_VARIANT;
  out.parray = array;
  result.setVariant(out);
}

// An array fills cells by their offset from the first area's top-left corner. Any other value is
// written unchanged into every cell of every area.
void XlRange::putValue(const VARIANT& value) {
  if (value.vt & VT_ARRAY) {
    // A by-reference array is dereferenced first.
    SAFEARRAY* array = (value.vt & VT_BYREF) ? *value.pparray : value.parray;
    UINT dims = SafeArrayGetDim(array);
    VARTYPE vt = VT_EMPTY;
    SafeArrayGetVartype(array, &vt);
    if (dims < 1 || dims > 2) throw ComFailure{DISP_E_TYPEMISMATCH};
    LONG lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
    SafeArrayGetLBound(array, 1, &lo1);
    SafeArrayGetUBound(array, 1, &hi1);
    if (dims == 2) {
      SafeArrayGetLBound(array, 2, &lo2);
      SafeArrayGetUBound(array, 2, &hi2);
    }
    const Area& a = m_areas.front();
    forEachCell([&](int r, int c) {
      LONG i = r - a.row1, j = c - a.col1;
      // A one-dimensional array runs along the columns of the first row. Bounds 0..2 written to
      // A1:C2 fill A1:C1, and row 2 gets #N/A.
      LONG index[2] = {dims == 2 ? lo1 + i : lo1 + j, lo2 + j};
      // Cells lying beyond the array's bounds receive #N/A instead of being left unchanged.
      bool inside = dims == 2 ? (lo1 + i <= hi1 && lo2 + j <= hi2) : (i == 0 && lo1 + j <= hi1);
      Cell& cell = m_sheet->at(r, c);
      if (!inside) {
        cell.value = CellValue::error_("#N/A");
        return;
      }
      VARIANT element;
      VariantInit(&element);
      // Variant arrays give whole variants. Typed arrays copy their raw element into the union,
      // and the element is tagged with the array's type so putCell can read it.
      if (vt == VT_VARIANT)
        SafeArrayGetElement(array, index, &element);
      else {
        element.vt = vt;
        SafeArrayGetElement(array, index, &element.llVal);
      }
      putCell(cell, element, m_book->book.date1904);
      VariantClear(&element);
    });
  } else {
    forEachCell([&](int r, int c) { putCell(m_sheet->at(r, c), value, m_book->book.date1904); });
  }
  // Every write, array or scalar, marks the book unsaved.
  m_book->saved = false;
}

// Answers the displayed text when every cell of every area shows the same text; a missing cell
// counts as "". Scanning stops at the first mismatch, and an oversized area answers an empty
// string.
std::string XlRange::text() const {
  std::string shown;
  bool first = true, same = true;
  for (const Area& a : m_areas) {
    if (static_cast<long>(a.rows()) * a.cols() > kMaxCellsTouched) return std::string();
    for (int r = a.row1; r <= a.row2 && same; ++r)
      for (int c = a.col1; c <= a.col2 && same; ++c) {
        const Cell* cell = m_sheet->find(r, c);
        // The text is formatted for the room that cellRoom gives the cell, so one value can show
        // differently in columns of different widths.
        std::string t = cell ? displayText(shownValue(m_book->book, *cell), cell->format().numberFormat,
                                           cellRoom(m_book->book, *m_sheet, r, c))
                             : std::string();
        if (first) {
          shown = t;
          first = false;
        } else
          same = t == shown;
      }
  }
  if (!same) throw ComFailure{S_FALSE};  // mixed texts: the caller answers Null
  return shown;
}

// Columns take the width of their widest shown text among the range's cells; a column with
// none keeps its width.
void XlRange::autoFit() {
  // Only a range taken through Columns changes anything; any other returns early and leaves the
  // book's saved state alone.
  if (m_taken != Taken::Columns) return;  // row heights are not kept
  const int kWidest = 255;                // characters of Excel's widest column
  const int mdw = maxDigitWidth(m_book->book);
  for (const Area& a : m_areas) {
    std::map<int, int> widest;  // column -> characters, over the cells that exist
    // Walks only stored cells, from the area's first row until past its last, relying on cells
    // being ordered by row and then column.
    for (auto it = m_sheet->cells.lower_bound({a.row1, 0});
         it != m_sheet->cells.end() && it->first.first <= a.row2; ++it) {
      int c = it->first.second;
      if (c < a.col1 || c > a.col2 || it->second.value.kind == CellValue::Empty) continue;
      std::string t =
          displayText(shownValue(m_book->book, it->second), it->second.format().numberFormat, kUnbounded);
      int& w = widest[c];
      // Each text's width is capped at 255 characters before the widths are compared.
      w = std::max(w, std::min(kWidest, textWidth(t)));
    }
    // A column with no non-empty cell never enters the map, so its width stays.
    for (auto [c, w] : widest) m_sheet->columns.set(c, c, keptWidthOf(w, mdw));
  }
  // The book is marked unsaved even when no column had a cell to measure.
  m_book->saved = false;
}

// Most getters read only the first area, while writers such as NumberFormat, Value and the
// alignments reach every area through forEachCell.
void XlRange::call(DISPID id, WORD flags, Args& args, Result& result) {
  Sheet& sheet = *m_sheet;
  const Area& a = m_areas.front();
  switch (id) {
    case kDefault:
    case kValue:
    case kValue2:
      // Default, Value and Value2 share one path; only Value passes dates as dates.
      if (isPut(flags))
        putValue(args.put());
      else
        getValue(id != kValue2, result);
      return;
    case kText:
      // text() throws S_FALSE for mixed texts, and only that failure becomes Null; any other
      // failure is rethrown.
      try {
        result.setText(text());
      } catch (const ComFailure& f) {
        if (f.hr != S_FALSE) throw;
        result.setNull();
      }
      return;
    case kNumberFormat:
      if (isPut(flags)) {
        std::string code = args.putText();
        // Writes go through at(), while reads use find(), which can answer null; a missing first
        // cell reads as General.
        forEachCell([&](int r, int c) { sheet.at(r, c).editFormat().numberFormat = code; });
      } else {
        const Cell* cell = sheet.find(a.row1, a.col1);
        result.setText(cell ? cell->format().numberFormat : "General");
      }
      return;
    case kAddress: {
      // Arguments are RowAbsolute and ColumnAbsolute, defaulting to true, then a style of 1 or
      // -4150, where -4150 selects R1C1, then External. Areas are joined by commas, e.g. B2 in
      // style -4150 gives R2C2.
      bool rowAbs = args.boolOr(0, true), colAbs = args.boolOr(1, true);
      LONG style = args.longOr(2, 1);
      if (style != 1 && style != -4150) throw XlError{rangeFailed("Address", "Range")};
      std::string out;
      for (const Area& area : m_areas)
        out += (out.empty() ? "" : ",") + addressOf(area, rowAbs, colAbs, style == -4150);
      // External puts the bracketed book name and the sheet name before the address, formed by
      // sheetPrefix.
      if (args.boolOr(3, false)) {
        std::string prefix = sheetPrefix("[" + m_book->name + "]" + sheet.name);
        out = prefix + out;
      }
      result.setText(out);
      return;
    }
    case kRow:
      result.setLong(a.row1);
      return;
    case kColumn:
      result.setLong(a.col1);
      return;
    case kCount: {
      long n = 0;
      // Counts cells over all areas, so overlapping cells count twice; the total is clamped to the
      // largest LONG.
      for (const Area& area : m_areas) n += static_cast<long>(area.rows()) * area.cols();
      result.setLong(static_cast<LONG>(std::min<long>(n, 0x7FFFFFFF)));
      return;
    }
    case kLeft:
    case kWidth: {
      int mdw = maxDigitWidth(m_book->book);
      long pixels = 0;
      // Left sums every column before the first one, so column 1 gives 0. Width sums the first
      // area's columns.
      int from = id == kLeft ? 1 : a.col1, to = id == kLeft ? a.col1 - 1 : a.col2;
      for (int c = from; c <= to; ++c) pixels += columnPixels(sheet, c, mdw);
      result.setDouble(static_cast<double>(pixels) * kPointsPerPixel);
      return;
    }
    case kColumnWidth: {
      // The width in characters of the default font's digits, as the column shows it.
      int mdw = maxDigitWidth(m_book->book);
      // A width from 0 to 255 characters is applied to each area's columns; anything else is
      // refused before any column changes.
      if (isPut(flags)) {
        double chars = Args::asDouble(args.put());
        if (!(chars >= 0 && chars <= 255))
          throw XlError{"Unable to set the ColumnWidth property of the Range class"};
        for (const Area& area : m_areas) sheet.columns.set(area.col1, area.col2, keptWidthOf(chars, mdw));
        m_book->saved = false;
        return;
      }
      // The columns are compared in characters, so pixel widths that round to the same count still
      // match.
      double first = charsOfPixels(columnPixels(sheet, a.col1, mdw), mdw);
      for (int c = a.col1; c <= a.col2; ++c)
        if (charsOfPixels(columnPixels(sheet, c, mdw), mdw) != first) {
          result.setNull();  // columns of different widths
          return;
        }
      result.setDouble(first);
      return;
    }
    case kTop:
      result.setDouble((a.row1 - 1) * kRowHeight);
      return;
    case kHeight:
      result.setDouble(a.rows() * kRowHeight);
      return;
    case kCells:
    case kColumns:
    case kRows: {
      // Cells, Columns and Rows all give a copy of the same areas, tagged with how it was taken.
      // autoFit checks that tag, and makeRange always builds an XlRange, which makes the cast
      // hold.
      IDispatch* taken = sub(m_areas);
      static_cast<XlRange*>(taken)->take(id == kColumns ? Taken::Columns
                                         : id == kRows  ? Taken::Rows
                                                        : Taken::Cells);
      result.setObject(taken);
      return;
    }
    case kAutoFit:
      autoFit();
      result.setBool(true);
      return;
    case kParent:
    case kWorksheet:
      result.setObject(makeWorksheet(m_instance, m_book, m_sheet));
      return;
    case kResize: {
      // Keeps the first area's top-left corner and drops any other areas; a missing argument keeps
      // that dimension. B2:C3 resized to (1,4) gives B2:E2.
      LONG rows = args.longOr(0, a.rows()), cols = args.longOr(1, a.cols());
      if (rows < 1 || cols < 1 || a.row1 + rows - 1 > kMaxRow || a.col1 + cols - 1 > kMaxColumn)
        throw XlError{"Application-defined or object-defined error"};
      result.setObject(sub({Area{a.row1, a.col1, a.row1 + rows - 1, a.col1 + cols - 1}}));
      return;
    }
    case kItem: {
      // With one index the cells are counted row by row across the first area's width: Item(5) in
      // B2:D5 gives row 2, column 2, which is C3. Indexes are relative to the top-left corner and
      // are checked only against the sheet, so Item(0,0) on B2 is A1.
      LONG row = args.toLong(0), col = 1;
      if (args.has(1))
        col = args.toLong(1);
      else {
        col = (row - 1) % a.cols() + 1;
        row = (row - 1) / a.cols() + 1;
      }
      int r = a.row1 + row - 1, c = a.col1 + col - 1;
      if (r < 1 || c < 1 || r > kMaxRow || c > kMaxColumn)
        throw XlError{"Application-defined or object-defined error"};
      if (isPut(flags)) {
        putCell(sheet.at(r, c), args.put(), m_book->book.date1904);
        m_book->saved = false;
      } else {
        result.setObject(sub({Area{r, c, r, c}}));
      }
      return;
    }
    case kSelect:
    case kActivate: {
      // Only the active book's active sheet can be selected. The selection keeps every area, the
      // active cell becomes the first area's top-left corner, and any chart selection is cleared.
      bool active = m_instance->active == m_book && &m_book->activeSheet() == &sheet;
      if (!active) throw XlError{"Select method of Range class failed"};
      sheet.selection = m_areas;
      sheet.activeRow = a.row1;
      sheet.activeCol = a.col1;
      sheet.chartSelected = false;
      result.setBool(true);
      return;
    }
    case kName: {
      // Looks among workbook names and this sheet's own names for one whose reference resolves to
      // exactly these areas. A sheet-level match replaces a workbook one, a workbook match is
      // taken only while none is found, and references that fail to resolve are skipped.
      int index = sheetIndexOf(*m_book, sheet);
      const DefinedName* found = nullptr;
      for (const DefinedName& n : m_book->book.names) {
        if (n.localSheet >= 0 && n.localSheet != index) continue;
        try {
          if (resolveReference(*m_book, sheet, n.refersTo) == m_areas && (!found || n.localSheet >= 0))
            found = &n;
        } catch (const XlError&) {
        }
      }
      // A range without a name: Excel answers with an error, not with Nothing.
      if (!found) throw XlError{"Application-defined or object-defined error"};
      result.setObject(makeName(m_instance, m_book, found->name, found->localSheet));
      return;
    }
    case kHorizontalAlignment:
    case kVerticalAlignment:
    case kWrapText:
      if (isPut(flags)) {
        LONG v = id == kWrapText ? (args.putBool() ? 1 : 0) : args.putLong();
        // Alignments are checked against the known values before any cell changes; WrapText is
        // stored as a flag. Reads use the first cell, or a default format when it is missing.
        if ((id == kHorizontalAlignment && !knownHorizontal(v)) ||
            (id == kVerticalAlignment && !knownVertical(v)))
          throw XlError{std::string("Unable to set the ") +
                        (id == kHorizontalAlignment ? "HorizontalAlignment" : "VerticalAlignment") +
                        " property of the Range class"};
        forEachCell([&](int r, int c) {
          CellFormat& f = sheet.at(r, c).editFormat();
          if (id == kHorizontalAlignment)
            f.horizontalAlignment = v;
          else if (id == kVerticalAlignment)
            f.verticalAlignment = v;
          else
            f.wrapText = v != 0;
        });
      } else {
        const Cell* cell = sheet.find(a.row1, a.col1);
        CellFormat f = cell ? cell->format() : CellFormat();
        if (id == kWrapText)
          result.setBool(f.wrapText);
        else
          result.setLong(id == kHorizontalAlignment ? f.horizontalAlignment : f.verticalAlignment);
      }
      return;
    case kFont:
      result.setObject(makeFormatObject(FormatKind::Font, 0));
      return;
    case kInterior:
      result.setObject(makeFormatObject(FormatKind::Interior, 0));
      return;
    case kBorders:
      result.setObject(makeFormatObject(FormatKind::Borders, 0));
      return;
    case kComment: {
      const Cell* cell = sheet.find(a.row1, a.col1);
      // Answers Nothing when the first cell has no comment.
      result.setObject(cell && cell->hasComment() ? makeFormatObject(FormatKind::Comment, 0) : nullptr);
      return;
    }
    case kAddComment: {
      // Adds to the first cell only, and is refused when a comment is already there; without an
      // argument the comment is empty.
      Cell& cell = sheet.at(a.row1, a.col1);
      if (cell.hasComment()) throw XlError{"Application-defined or object-defined error"};
      cell.setComment(args.has(0) ? args.toText(0) : std::string());
      result.setObject(makeFormatObject(FormatKind::Comment, 0));
      return;
    }
    case kMerge: {
      // Across merges each row of each area on its own, so A1:C2 becomes A1:C1 and A2:C2.
      bool across = args.boolOr(0, false);
      std::vector<Area> parts;
      for (const Area& area : m_areas) {
        if (across)
          for (int r = area.row1; r <= area.row2; ++r) parts.push_back(Area{r, area.col1, r, area.col2});
        else
          parts.push_back(area);
      }
      // Merged areas never overlap: an area that meets merged ones takes them in, and merging
      // an area that is merged already merges it once.
      std::vector<Area> merges = sheet.merges;
      // Each part grows to take in the merges it meets, and a part that stays a single cell is
      // skipped. Every merge the grown area overlaps is replaced by it: merging B1:C2 beside an
      // existing A1:B1 leaves the single merge A1:C2.
      for (const Area& p : parts) {
        Area grown = enclosingMerges(p, merges);
        if (grown.rows() == 1 && grown.cols() == 1) continue;
        merges.erase(
            std::remove_if(merges.begin(), merges.end(), [&](const Area& m) { return overlaps(m, grown); }),
            merges.end());
        merges.push_back(grown);
      }
      // Only merges that are new clear values or prompt; merging an area that is already merged
      // changes nothing.
      std::vector<Area> made;
      for (const Area& m : merges)
        if (std::find(sheet.merges.begin(), sheet.merges.end(), m) == sheet.merges.end()) made.push_back(m);
      // Values other than the upper-left ones would be lost: Excel asks first, unless its
      // alerts are off.
      auto dropped = [](const Area& m, int r, int c) {
        return r >= m.row1 && r <= m.row2 && c >= m.col1 && c <= m.col2 && !(r == m.row1 && c == m.col1);
      };
      bool drops = false;
      for (const Area& m : made)
        for (auto& [rc, cell] : sheet.cells)
          if (dropped(m, rc.first, rc.second) && cell.value.kind != CellValue::Empty) drops = true;
      // Any answer but OK returns before anything changes. With alerts off the values are
      // discarded without asking.
      if (drops && m_instance->displayAlerts &&
          MessageBoxW(nullptr, L"Merging cells only keeps the upper-left value and discards other values.",
                      L"Microsoft Excel", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
      for (const Area& m : made)
        for (auto& [rc, cell] : sheet.cells)
          if (dropped(m, rc.first, rc.second)) cell.value = CellValue();
      // The new merge list replaces the sheet's list only after values have been cleared.
      sheet.merges = std::move(merges);
      m_book->saved = false;
      return;
    }
    case kMergeCells: {
      // Whether the range lies in merged cells: true when it is inside one merged area.
      bool inside = false;
      // True only when the first area lies wholly inside one merge; a range that only partly
      // covers merges answers false.
      for (const Area& m : sheet.merges)
        if (a.row1 >= m.row1 && a.row2 <= m.row2 && a.col1 >= m.col1 && a.col2 <= m.col2) inside = true;
      result.setBool(inside);
      return;
    }
    case kInsert: {
      // Without an argument, a range at least as wide as it is tall shifts down, so A1:C1 goes
      // down and A1:A3 goes right.
      LONG shift = args.has(0) ? args.toLong(0) : (a.cols() >= a.rows() ? kShiftDown : kShiftToRight);
      if (shift != kShiftDown && shift != kShiftToRight) throw XlError{rangeFailed("Insert", "Range")};
      std::map<std::pair<int, int>, Cell> moved;
      // The cell map is rebuilt. Shifting down moves cells in the first area's columns, at or
      // below its top row, by its row count, so inserting B2:C2 moves B5 to B6. Shifting right
      // works likewise along rows, and cells pushed past the sheet's limits are dropped.
      for (auto& [rc, cell] : sheet.cells) {
        auto [r, c] = rc;
        if (shift == kShiftDown && c >= a.col1 && c <= a.col2 && r >= a.row1) r += a.rows();
        if (shift == kShiftToRight && r >= a.row1 && r <= a.row2 && c >= a.col1) c += a.cols();
        if (r <= kMaxRow && c <= kMaxColumn) moved[{r, c}] = cell;
      }
      sheet.cells = std::move(moved);
      m_book->saved = false;
      result.setBool(true);
      return;
    }
    default:
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
  }
}

bool rangeOf(IDispatch* object, std::shared_ptr<Sheet>& sheet, std::vector<Area>& areas) {
  // Succeeds only for range objects; for anything else the out arguments are left untouched.
  auto* range = dynamic_cast<XlRange*>(object);
  if (!range) return false;
  sheet = range->sheet();
  areas = range->areas();
  return true;
}

IDispatch* makeRange(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                     std::shared_ptr<Sheet> sheet, std::vector<Area> areas) {
  return new XlRange(std::move(instance), std::move(book), std::move(sheet), std::move(areas));
}

}  // namespace xl
