// The workbook model of the stand-in Excel: cells with values and formats, sheets with their
// selection, defined names, and the A1 references that address them.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace xl {

constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

struct CellValue {
  enum Kind { Empty, Number, Text, Bool, Error };
  Kind kind = Empty;
  double number = 0;  // Number, and Bool as 0/1
  std::string text;   // Text, and Error as its display form ("#DIV/0!")

  static CellValue number_(double d) {
    CellValue v;
    v.kind = Number;
    v.number = d;
    return v;
  }
  static CellValue text_(std::string s) {
    CellValue v;
    v.kind = Text;
    v.text = std::move(s);
    return v;
  }
  static CellValue bool_(bool b) {
    CellValue v;
    v.kind = Bool;
    v.number = b ? 1 : 0;
    return v;
  }
  static CellValue error_(std::string s) {
    CellValue v;
    v.kind = Error;
    v.text = std::move(s);
    return v;
  }
};

struct BorderFormat {
  int colorIndex = -4105;  // automatic
  int lineStyle = -4142;   // none
  int weight = 2;          // thin
};

// Formatting set through automation, written to files as cell styles.
struct CellFormat {
  std::string numberFormat = "General";
  bool bold = false;
  bool italic = false;
  std::string fontName;           // empty: the workbook's default font
  double fontSize = 0;            // 0: the default font's size
  long fontColor = -1;            // Excel's colour value (0xBBGGRR); -1: automatic
  int colorIndex = -4142;         // no fill
  int horizontalAlignment = 1;    // general
  int verticalAlignment = -4107;  // bottom
  bool wrapText = false;
  std::map<int, BorderFormat> borders;
};

// Formats and comments are shared between cells until one cell changes its own (copy on
// write): a million cells read from a file hold a handful of formats, not a million copies.
struct Cell {
  CellValue value;

  const CellFormat& format() const;
  CellFormat& editFormat();  // this cell's own format, to change
  void shareFormat(std::shared_ptr<CellFormat> format) { m_format = std::move(format); }
  bool hasComment() const { return m_comment != nullptr; }
  const std::string& comment() const;  // empty without a comment
  void setComment(std::string text) { m_comment = std::make_shared<const std::string>(std::move(text)); }
  void clearComment() { m_comment.reset(); }

 private:
  std::shared_ptr<CellFormat> m_format;          // null: the default format
  std::shared_ptr<const std::string> m_comment;  // null: no comment
};

// A rectangle of cells, corners included, rows and columns from 1.
struct Area {
  int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
  int rows() const { return row2 - row1 + 1; }
  int cols() const { return col2 - col1 + 1; }
  bool operator==(const Area& o) const {
    return row1 == o.row1 && col1 == o.col1 && row2 == o.row2 && col2 == o.col2;
  }
};

// Column widths as a workbook keeps them: characters of the default font's digits with the
// cell padding included (the width attribute of a file), as runs of columns that share one.
struct ColumnWidths {
  double defaultWidth = 0;  // the sheet's own default; 0: worked out from the base width
  int baseWidth = 8;        // characters, without padding

  // The kept width of a column, kDefault when it has the sheet's default.
  static constexpr double kDefault = -1;
  double of(int column) const;
  bool custom(int column) const { return of(column) >= 0; }
  // Gives columns first to last one width (kDefault: back to the default).
  void set(int first, int last, double width);
  // Runs of columns with their width: first column -> (last column, width).
  const std::map<int, std::pair<int, double>>& runs() const { return m_runs; }

 private:
  std::map<int, std::pair<int, double>> m_runs;  // never overlapping
};

struct Sheet {
  std::string name;
  ColumnWidths columns;
  int visible = -1;                           // xlSheetVisible; 0 hidden, 2 very hidden
  std::map<std::pair<int, int>, Cell> cells;  // (row, column)
  std::vector<Area> selection{Area{}};
  int activeRow = 1, activeCol = 1;
  int chartCount = 0;
  bool chartSelected = false;
  std::vector<Area> merges;

  const Cell* find(int row, int col) const;
  Cell& at(int row, int col) { return cells[{row, col}]; }
};

struct DefinedName {
  std::string name;
  int localSheet = -1;   // index of the sheet of a sheet-scoped name, -1 for the workbook
  std::string refersTo;  // without the leading "=", as in Sheet1!$B$3
  bool hidden = false;
};

struct Book {
  std::vector<std::shared_ptr<Sheet>> sheets;
  std::vector<DefinedName> names;
  int activeSheet = 0;
  bool date1904 = false;  // serials count days from 1904-01-01 (1,462 fewer than from 1900)
  std::map<std::string, std::string> properties;  // core document properties by Excel's name
  // The default font (of the Normal style): column widths count its digits.
  std::string fontName = "Calibri";
  double fontSize = 11;

  int sheetIndex(const std::string& name) const;  // without regard to case; -1 when none
  const DefinedName* findName(const std::string& name, int sheet) const;
};

// The value a cell shows: a 1904 workbook's dates are moved to the 1900 system that the
// number formats count in; elapsed times ([h]:mm) are durations and keep their value.
CellValue shownValue(const Book& book, const Cell& cell);

// A1 references.
std::string columnLetters(int column);
// "$B$3" (absolute) or "B3".
std::string cellAddress(int row, int col, bool rowAbsolute = true, bool colAbsolute = true);
std::string areaAddress(const Area& a, bool rowAbsolute = true, bool colAbsolute = true);
// Reads one area: B3, $B$3, B3:D7, B:D, 3:7. Answers false when it is none.
bool parseArea(const std::string& text, Area& area);
// Splits "Sheet1!$B$3" or "'My Sheet'!$B$3" into sheet and reference; sheet is empty when absent.
void splitSheet(const std::string& text, std::string& sheet, std::string& reference);
// Quotes a sheet name for a reference when it needs it.
std::string sheetPrefix(const std::string& sheet);
bool validName(const std::string& name);
bool validSheetName(const std::string& name);
bool equalNoCase(const std::string& a, const std::string& b);

}  // namespace xl
