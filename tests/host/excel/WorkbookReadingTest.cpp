// Reading workbooks that other programs wrote: what each cell shows, why a package is refused,
// and the limits that keep a small hostile file from taking the process's memory.
#include <gtest/gtest.h>
#include "ExcelWorkbookFixture.h"
#include "TempPath.h"
#include "xlcolumns.h"
#include "xlnumformat.h"
#include "xlsxfile.h"
#include <fstream>
#include <iterator>
#include <map>
#include <zip.h>

using namespace exceltest;

namespace {

const char* const kNs = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// The parts of a small valid package; a case replaces or drops some (an empty text drops one).
std::map<std::string, std::string> basePackage() {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  return {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" Type=\"" +
           rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       std::string("<workbook ") + kNs + " xmlns:r=\"" + rel.substr(0, rel.size() - 1) +
           "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" Type=\"" +
           rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
           "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + rel +
           "styles\" Target=\"styles.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", std::string("<sst ") + kNs + "><si><t>first</t></si></sst>"},
      {"xl/styles.xml",
       std::string("<styleSheet ") + kNs +
           "><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts><cellXfs>"
           "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
      {"xl/worksheets/sheet1.xml", std::string("<worksheet ") + kNs + "><sheetData/></worksheet>"},
  };
}

// Column A of the test sheets is 20 characters wide, wide enough for every text shown.
const char* const kWideColumnA =
    "<cols><col min=\"1\" max=\"1\" width=\"20.7109375\" customWidth=\"1\"/></cols>";

std::string sheetOf(const std::string& rows, const std::string& beforeData = kWideColumnA,
                    const std::string& afterData = "") {
  return std::string("<worksheet ") + kNs + ">" + beforeData + "<sheetData>" + rows + "</sheetData>" +
         afterData + "</worksheet>";
}

void writePackage(const std::string& path, const std::map<std::string, std::string>& parts) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, data] : parts) {
    if (data.empty()) continue;
    zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
    ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(z), 0);
}

class WorkbookReading : public testing::Test {
 protected:
  // The reader's reason for refusing the package; empty when it reads it.
  std::string refusal(const std::map<std::string, std::string>& changes) {
    auto parts = basePackage();
    for (const auto& [name, data] : changes) parts[name] = data;
    std::string path = dir.path() + "/book.xlsx";
    writePackage(path, parts);
    xl::Book book;
    std::string error;
    return xl::readXlsx(path, book, error) ? std::string() : error;
  }
  // What cell A1 of a one-sheet package shows (Range.Text), over the given workbook part too.
  std::string shownA1(const std::string& rows, const std::string& workbookPr = "") {
    return shownA1In(sheetOf(rows), workbookPr);
  }
  std::string shownA1In(const std::string& sheet, const std::string& workbookPr = "") {
    auto parts = basePackage();
    parts["xl/worksheets/sheet1.xml"] = sheet;
    if (!workbookPr.empty()) {
      std::string& wb = parts["xl/workbook.xml"];
      wb.insert(wb.find("<sheets>"), workbookPr);
    }
    std::string path = dir.path() + "/book.xlsx";
    writePackage(path, parts);
    xl::Book book;
    std::string error;
    if (!xl::readXlsx(path, book, error)) return "refused: " + error;
    const xl::Cell* cell = book.sheets[0]->find(1, 1);
    return cell ? xl::displayText(xl::shownValue(book, *cell), cell->format().numberFormat,
                                  xl::cellRoom(book, *book.sheets[0], 1, 1))
                : std::string();
  }
  ScopedTempDir dir{"workbook-reading"};
};

struct ShownRow {
  const char* what;
  const char* rows;
  const char* shown;
};

TEST_F(WorkbookReading, CellsShowWhatTheFileHolds) {
  // clang-format off
  const ShownRow rows[] = {
      {"formula never calculated", "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v></v></c></row>", ""},
      {"formula without a value", "<row><c r=\"A1\"><f>1+1</f></c></row>", ""},
      {"empty value of a string formula", "<row><c r=\"A1\" t=\"str\"><f>\"\"</f><v/></c></row>", ""},
      {"blank inline string", "<row><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t></is></c></row>", " "},
      {"blank run between runs", "<row><c r=\"A1\" t=\"inlineStr\"><is><r><t>a</t></r><r><t xml:space=\"preserve\"> </t></r><r><t>b</t></r></is></c></row>", "a b"},
      {"phonetic run left out", "<row><c r=\"A1\" t=\"inlineStr\"><is><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh></is></c></row>", "漢字"},
      {"escaped character", "<row><c r=\"A1\" t=\"inlineStr\"><is><t>_x00C4_pfel</t></is></c></row>", "Äpfel"},
      {"escaped underscore", "<row><c r=\"A1\" t=\"inlineStr\"><is><t>_x005F_x0041_</t></is></c></row>", "_x0041_"},
      {"escaped surrogate pair", "<row><c r=\"A1\" t=\"str\"><v>_xD83D__xDE00_!</v></c></row>", "\xF0\x9F\x98\x80!"},
      {"not an escape", "<row><c r=\"A1\" t=\"str\"><v>_x12_ _xZZZZ_</v></c></row>", "_x12_ _xZZZZ_"},
      {"shared string", "<row><c r=\"A1\" t=\"s\"><v>0</v></c></row>", "first"},
      {"entities and CDATA", "<row><c r=\"A1\" t=\"inlineStr\"><is><t>&lt;&#x41;&#66;&amp;<![CDATA[<c>]]></t></is></c></row>", "<AB&<c>"},
      {"number", "<row><c r=\"A1\"><v>1.5E3</v></c></row>", "1500"},
      {"date as ISO text", "<row><c r=\"A1\" t=\"d\"><v>2024-02-29T00:00:00</v></c></row>", "2/29/2024"},
      {"style index", "<row><c r=\"A1\" s=\"1\"><v>45351</v></c></row>", "2024-02-29"},
      {"cell without a reference", "<row r=\"1\"><c><v>7</v></c></row>", "7"},
  };
  // clang-format on
  for (const ShownRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(shownA1(row.rows), row.shown);
  }
}

TEST_F(WorkbookReading, The1904DateSystemShiftsDates) {
  const char* pr = "<workbookPr date1904=\"1\"/>";
  EXPECT_EQ(shownA1("<row><c r=\"A1\" s=\"1\"><v>43889</v></c></row>", pr), "2024-02-29");
  EXPECT_EQ(shownA1("<row><c r=\"A1\" s=\"1\"><v>0</v></c></row>", pr), "1904-01-01");
  EXPECT_EQ(shownA1("<row><c r=\"A1\" t=\"d\"><v>2024-02-29</v></c></row>", pr), "2/29/2024");
  EXPECT_EQ(shownA1("<row><c r=\"A1\"><v>43889</v></c></row>", pr), "43889");  // a number, not a date
  EXPECT_EQ(shownA1("<row><c r=\"A1\" s=\"1\"><v>43889</v></c></row>"), "2020-02-28");
}

struct WidthRow {
  const char* what;
  const char* beforeData;  // column widths
  const char* afterData;   // merged cells
  const char* shown;       // 1234567.891 in A1
};

// The room a cell's text has comes from the widths the sheet keeps.
TEST_F(WorkbookReading, ColumnWidthsComeFromTheFile) {
  // clang-format off
  const WidthRow rows[] = {
      {"standard column", "", "", "1234568"},
      {"column of 4 characters", "<cols><col min=\"1\" max=\"1\" width=\"4.7109375\"/></cols>", "", "####"},
      {"run of columns", "<cols><col min=\"1\" max=\"5\" width=\"13.7109375\"/></cols>", "", "1234567.891"},
      {"later column", "<cols><col min=\"2\" max=\"2\" width=\"2\"/></cols>", "", "1234568"},
      {"sheet default", "<sheetFormatPr defaultColWidth=\"13.7109375\"/>", "", "1234567.891"},
      {"base width", "<sheetFormatPr baseColWidth=\"10\"/>", "", "1234567.89"},  // 75 pixels rounded up to 80
      {"own width over the default", "<sheetFormatPr defaultColWidth=\"13.7109375\"/><cols><col min=\"1\" max=\"1\" width=\"4.7109375\"/></cols>", "", "####"},
      {"no width at all", "<cols><col min=\"1\" max=\"1\" width=\"0\"/></cols>", "", ""},
      {"bad run left out", "<cols><col min=\"3\" max=\"1\" width=\"2\"/><col min=\"1\" max=\"1\" width=\"-4\"/></cols>", "", "1234568"},
      {"merged across three", "<cols><col min=\"1\" max=\"3\" width=\"4.7109375\"/></cols>", "<mergeCells><mergeCell ref=\"A1:C1\"/></mergeCells>", "1234567.891"},
  };
  // clang-format on
  for (const WidthRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(
        shownA1In(sheetOf("<row><c r=\"A1\"><v>1234567.891</v></c></row>", row.beforeData, row.afterData)),
        row.shown);
  }
}

struct RefusalRow {
  const char* what;
  std::map<std::string, std::string> changes;
  const char* error;
};

TEST_F(WorkbookReading, ARefusalSaysWhy) {
  const std::string sheet = "xl/worksheets/sheet1.xml";
  std::string deep = "<worksheet>";
  for (int i = 0; i < 300; ++i) deep += "<a>";
  const RefusalRow rows[] = {
      {"no workbook part", {{"xl/workbook.xml", ""}}, "the part xl/workbook.xml is missing"},
      {"no sheet part", {{sheet, ""}}, "the part xl/worksheets/sheet1.xml is missing"},
      {"workbook not XML",
       {{"xl/workbook.xml", "<workbook><sheets></workbook>"}},
       "the part xl/workbook.xml is not well-formed XML: Start-end tags mismatch at byte 20"},
      {"sheet tags crossed",
       {{sheet, sheetOf("<row><c r=\"A1\"><v>1</c></v></row>")}},
       "the part xl/worksheets/sheet1.xml is not well-formed XML: </c> closes no open element of that name "
       "(line 1)"},
      {"sheet cut short",
       {{sheet, std::string("<worksheet ") + kNs + "><sheetData>\n<row>"}},
       "the part xl/worksheets/sheet1.xml is not well-formed XML: the part ends inside <row> (line 2)"},
      {"document type",
       {{sheet, "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><worksheet/>"}},
       "the part xl/worksheets/sheet1.xml is not well-formed XML: a document type declaration (line 1)"},
      {"bad entity",
       {{sheet, sheetOf("<row><c r=\"A1\" t=\"str\"><v>&bogus;</v></c></row>")}},
       "the part xl/worksheets/sheet1.xml is not well-formed XML: a bad entity or character reference (line "
       "1)"},
      {"nested too deep",
       {{sheet, deep}},
       "the part xl/worksheets/sheet1.xml is not well-formed XML: elements nested deeper than 256 (line 1)"},
      {"strings not XML",
       {{"xl/sharedStrings.xml", "<sst><si><t>x</si></sst>"}},
       "the part xl/sharedStrings.xml is not well-formed XML: </si> closes no open element of that name "
       "(line "
       "1)"},
      {"number that is not one",
       {{sheet, sheetOf("<row><c r=\"B3\"><v>12abc</v></c></row>")}},
       "cell B3 on sheet 'S' holds '12abc', which is not a number"},
      {"infinity is no number",
       {{sheet, sheetOf("<row><c r=\"A1\"><v>inf</v></c></row>")}},
       "cell A1 on sheet 'S' holds 'inf', which is not a number"},
      {"shared string out of range",
       {{sheet, sheetOf("<row><c r=\"A1\" t=\"s\"><v>1</v></c></row>")}},
       "cell A1 on sheet 'S' names shared string '1' of 1"},
      {"truth value",
       {{sheet, sheetOf("<row><c r=\"A1\" t=\"b\"><v>yes</v></c></row>")}},
       "cell A1 on sheet 'S' holds 'yes', which is not a truth value"},
      {"unknown type",
       {{sheet, sheetOf("<row><c r=\"A1\" t=\"q\"><v>1</v></c></row>")}},
       "cell A1 on sheet 'S' has the unknown type 'q'"},
      {"bad reference",
       {{sheet, sheetOf("<row><c r=\"A1:B2\"><v>1</v></c></row>")}},
       "the cell reference 'A1:B2' is not one"},
      {"row past the sheet",
       {{sheet, sheetOf("<row r=\"1048577\"><c><v>1</v></c></row>")}},
       "the row number '1048577' on sheet 'S' is not one"},
      {"column past the sheet",
       {{sheet, sheetOf("<row><c r=\"XFD1\"/><c><v>1</v></c></row>")}},
       "a cell lies outside the sheet"},
  };
  for (const RefusalRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(refusal(row.changes), row.error);
  }
}

// Files that claim or hold far more than they weigh are refused before their data is kept.
TEST_F(WorkbookReading, ExpansionIsBounded) {
  struct Row {
    const char* file;
    const char* error;
  };
  const Row rows[] = {
      // The directory declares 4 GB for a part of 281 bytes, but its checksums do not match
      // either: the first part read is found damaged, long before.
      {"xlsx-huge-declared-size.xlsx", "the part _rels/.rels is damaged: CRC error"},
      {"bomb-part.xlsx", "the part xl/worksheets/sheet1.xml expands to more than 256 MB"},
      {"bomb-package.xlsx", "the package expands to more than 512 MB"},
      {"corrupt.xlsx", "it is not a zip package"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    xl::Book book;
    std::string error;
    EXPECT_FALSE(xl::readXlsx(fixture(row.file), book, error));
    EXPECT_EQ(error, row.error);
  }
}

TEST_F(WorkbookReading, APackageInMemoryReadsAsItsFile) {
  std::ifstream in(fixture("quirks-libreoffice.xlsx"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  xl::Book fromFile, fromMemory;
  std::string error;
  ASSERT_TRUE(xl::readXlsx(fixture("quirks-libreoffice.xlsx"), fromFile, error)) << error;
  ASSERT_TRUE(xl::readXlsxData(bytes.data(), bytes.size(), fromMemory, error)) << error;
  EXPECT_EQ(fromMemory.sheets[0]->cells.size(), fromFile.sheets[0]->cells.size());
  EXPECT_EQ(fromMemory.sheets[0]->find(2, 1)->value.text, "bold italic");
  EXPECT_TRUE(fromMemory.date1904);
  EXPECT_FALSE(xl::readXlsxData(bytes.data(), bytes.size() / 2, fromMemory, error));
  EXPECT_EQ(error, "it is not a zip package");
}

// A directory that declares a part of 4 GB is believed no further than the limit: the part is
// refused unread.
TEST_F(WorkbookReading, ADeclaredSizePastTheLimitIsRefusedUnread) {
  std::string path = dir.path() + "/declared.xlsx";
  writePackage(path, basePackage());
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string name = "xl/worksheets/sheet1.xml";
  bool patched = false;
  // Central directory entries: signature PK 1 2, uncompressed size at 24, name at 46.
  const std::string signature("PK\x01\x02", 4);
  for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
    if (bytes.compare(at + 46, name.size(), name) != 0) continue;
    const char huge[4] = {'\xFF', '\xFF', '\xFF', '\xFB'};
    bytes.replace(at + 24, 4, huge, 4);
    patched = true;
  }
  ASSERT_TRUE(patched);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  xl::Book book;
  std::string error;
  EXPECT_FALSE(xl::readXlsx(path, book, error));
  EXPECT_EQ(error, "the part xl/worksheets/sheet1.xml expands to more than 256 MB");
}

// Workbooks other programs wrote, opened through automation.
class ExcelReadsOtherPrograms : public ExcelWorkbooks {};

struct FixtureRow {
  const char* cell;
  const char* shown;
};

// The texts are Excel's; LibreOffice's own rendering of each file is committed beside it
// (*.shown.*.csv) and agrees except where a comment says otherwise.
TEST_F(ExcelReadsOtherPrograms, WorkbooksOfOpenpyxlShowTheirTexts) {
  COleDispatchDriver book(openBook(workbooks, fixture("quirks-openpyxl.xlsx"), 1));
  COleDispatchDriver sheets(object(book, 0x1EE));
  COleDispatchDriver sheet(item(sheets, 1));
  // The file leaves column A at the standard width, too narrow for its dates (LibreOffice's
  // CSV knows no width); 20 characters show them.
  EXPECT_EQ(shown(sheet, "A6"), "########");
  setColumnWidth(sheet, "A:A", 20);
  // clang-format off
  const FixtureRow rows[] = {
      {"A1", ""},  // Excel and LibreOffice calculate the formula on opening and show 2; the stand-in does not calculate
      {"A2", " "},
      {"A3", "  two blanks each side  "},
      {"A4", "Äpfel"},  // LibreOffice shows the escape as written
      {"A5", "_x0041_"},
      {"A6", "2024-02-29"},  // the workbook counts dates from 1904
      {"A7", "1904-01-01 06:00"},
      {"A8", "36:00"},  // elapsed hours: a duration, not moved by the 1904 date system
      {"A9", "1,234.50"},
      {"A10", ""},  // calculated on opening: 2,469.00
      {"A13", "Pos 5"},  // the second section is the negative one and shows no sign
      {"A14", "3/1/2024 18:00"},
      {"A15", "              12.50 "},  // accounting: _( and _) are blanks, * fills the column (LibreOffice: " 12.50 ")
  };
  // clang-format on
  for (const FixtureRow& row : rows) {
    SCOPED_TRACE(row.cell);
    EXPECT_EQ(shown(sheet, row.cell), row.shown);
  }
}

// Dates pass through automation as days of the 1900 system whatever the workbook counts in,
// and a saved workbook keeps counting from 1904.
TEST_F(ExcelReadsOtherPrograms, DatesOfA1904WorkbookPassAsTheSameDays) {
  ScopedTempDir scratch("excel-1904");
  COleDispatchDriver book(openBook(workbooks, fixture("quirks-openpyxl.xlsx"), 1));
  COleDispatchDriver sheets(object(book, 0x1EE));
  COleDispatchDriver sheet(item(sheets, 1));
  COleDispatchDriver a6(range(sheet, "A6"));
  VARIANT v;
  VariantInit(&v);
  a6.InvokeHelper(0x6, DISPATCH_PROPERTYGET, VT_VARIANT, &v, VTS_NONE);
  EXPECT_EQ(v.vt, VT_DATE);
  EXPECT_EQ(v.date, 45351);  // 2024-02-29
  VARIANT next;
  VariantInit(&next);
  next.vt = VT_DATE;
  next.date = 45352;
  put(sheet, "A6", next);
  setColumnWidth(sheet, "A6", 10);
  EXPECT_EQ(shown(sheet, "A6"), "2024-03-01");
  static BYTE params[] = VTS_BSTR;
  CString path = T((scratch.path() + "/saved.xlsx").c_str());
  book.InvokeHelper(0x785, DISPATCH_METHOD, VT_EMPTY, nullptr, params, path.GetString());
  xl::Book saved;
  std::string error;
  ASSERT_TRUE(xl::readXlsx(scratch.path() + "/saved.xlsx", saved, error)) << error;
  EXPECT_TRUE(saved.date1904);
  EXPECT_EQ(saved.sheets[0]->find(6, 1)->value.number, 43890);
}

// Fractions and scaling commas of workbooks openpyxl wrote.
TEST_F(ExcelReadsOtherPrograms, NumberFormatsOfOpenpyxlShowAsExcelShowsThem) {
  COleDispatchDriver book(openBook(workbooks, fixture("quirks-openpyxl.xlsx"), 1));
  COleDispatchDriver sheets(object(book, 0x1EE));
  COleDispatchDriver sheet(item(sheets, 1));
  // clang-format off
  const FixtureRow rows[] = {
      {"A11", " 3/4"},     // # ?/?: no whole part, the blank kept
      {"A12", "1.2"},      // 0.0,, in millions
  };
  // clang-format on
  for (const FixtureRow& row : rows) {
    SCOPED_TRACE(row.cell);
    EXPECT_EQ(shown(sheet, row.cell), row.shown);
  }
}

TEST_F(ExcelReadsOtherPrograms, WorkbooksOfLibreOfficeShowTheirTexts) {
  COleDispatchDriver book(openBook(workbooks, fixture("quirks-libreoffice.xlsx"), 1));
  COleDispatchDriver sheets(object(book, 0x1EE));
  COleDispatchDriver sheet(item(sheets, 1));
  // clang-format off
  const FixtureRow rows[] = {
      {"A1", " "},
      {"A2", "bold italic"},   // three runs, the middle one a blank
      {"A3", "_x0041_ stays"}, // LibreOffice wrote the underscore escaped
      {"A4", "2024-02-29"},    // yyyy\-mm\-dd in a workbook counting from 1904
      {"A5", "12.5%"},
      {"A6", "2,469.00"},      // the value LibreOffice calculated and saved
      {"A7", "1"},             // LibreOffice saves TRUE as the number 1
      {"A8", "a b"},
  };
  // clang-format on
  for (const FixtureRow& row : rows) {
    SCOPED_TRACE(row.cell);
    EXPECT_EQ(shown(sheet, row.cell), row.shown);
  }
}

TEST_F(ExcelReadsOtherPrograms, ARefusalReachesTheCallerWithItsReason) {
  EXPECT_EQ(
      errorOf([&] { COleDispatchDriver(openBook(workbooks, fixture("xlsx-huge-declared-size.xlsx"))); }),
      "Excel cannot open the file 'xlsx-huge-declared-size.xlsx' because the file format or file extension "
      "is not valid (the part _rels/.rels is damaged: CRC error). Verify that the file "
      "has not been corrupted and that the file extension matches the format of the file.");
  EXPECT_EQ(number(workbooks, 0x76), 0);
}

}  // namespace
