// Workbooks of the stand-in Excel: saving and reading .xlsx files, displayed texts, defined
// names, and the errors Excel raises for missing, corrupt and same-named workbooks.
#include <gtest/gtest.h>
#include "ExcelWorkbookFixture.h"
#include "TempPath.h"
#include <filesystem>
#include <fstream>

using namespace exceltest;
namespace fs = std::filesystem;

namespace {

TEST_F(ExcelWorkbooks, SavedValuesFormatsAndNamesReadBackFromTheFile) {
  ScopedTempDir scratch("excel-roundtrip");
  std::string folder = scratch.path(), path = folder + "/Costs.xlsx";
  {
    COleDispatchDriver book;
    static BYTE addParams[] = VTS_VARIANT;
    LPDISPATCH added = nullptr;
    // Adds a workbook with the template argument omitted. In a fresh instance it is named Book1.
    workbooks.InvokeHelper(0xB5, DISPATCH_METHOD, VT_DISPATCH, &added, addParams,
                           static_cast<const VARIANT*>(&kMissing));
    book.AttachDispatch(added);
    EXPECT_EQ(text(book, 0x6E), "Book1");
    COleDispatchDriver sheet(sheetOf(book, 1));
    put(sheet, "A1", COleVariant(T("Steel")));
    put(sheet, "B1", COleVariant(1234.5));
    put(sheet, "B2", COleVariant(T("0.125")));  // typed text that is a number
    // For VT_BOOL, COleVariant maps any non-zero short to VARIANT_TRUE.
    COleVariant flag(static_cast<short>(1), VT_BOOL);
    put(sheet, "B3", flag);
    COleVariant when;
    when.vt = VT_DATE;
    when.date = 45291;
    put(sheet, "B4", when);
    EXPECT_EQ(shown(sheet, "B4"), "########");  // a standard column holds 8 characters
    // Columns B and C are widened before the file is saved, so the date and numbers fit when it is
    // reopened.
    setColumnWidth(sheet, "B:C", 12);
    {
      COleDispatchDriver r(range(sheet, "B1"));
      r.SetProperty(0xC1, VT_BSTR, _T("#,##0.00"));
      COleDispatchDriver pct(range(sheet, "B2"));
      pct.SetProperty(0xC1, VT_BSTR, _T("0.0%"));
    }
    COleDispatchDriver names(object(book, 0x1BA));
    static BYTE nameParams[] = VTS_VARIANT VTS_VARIANT;
    COleVariant name(T("Total")), refersTo(T("=Sheet1!$B$1"));
    LPDISPATCH made = nullptr;
    names.InvokeHelper(0xB5, DISPATCH_METHOD, VT_DISPATCH, &made, nameParams,
                       static_cast<const VARIANT*>(&name), static_cast<const VARIANT*>(&refersTo));
    COleDispatchDriver madeName(made);
    EXPECT_EQ(text(madeName, 0x6E), "Total");
    COleDispatchDriver sheets(object(book, 0x1EE));
    static BYTE sheetAdd[] = VTS_VARIANT VTS_VARIANT;
    LPDISPATCH second = nullptr;
    VARIANT after;  // borrows the sheet's reference
    VariantInit(&after);
    after.vt = VT_DISPATCH;
    after.pdispVal = sheet.m_lpDispatch;
    // The first argument is omitted and the second is the first sheet, so the new sheet goes after
    // it and reads back as sheet 2.
    sheets.InvokeHelper(0xB5, DISPATCH_METHOD, VT_DISPATCH, &second, sheetAdd,
                        static_cast<const VARIANT*>(&kMissing), &after);
    COleDispatchDriver notes(second);
    notes.SetProperty(0x6E, VT_BSTR, _T("Notes"));
    put(notes, "C5", COleVariant(T("Überschrift")));
    static BYTE saveParams[] = VTS_VARIANT;
    COleVariant file(T(path.c_str()));
    book.InvokeHelper(0x11C, DISPATCH_METHOD, VT_EMPTY, nullptr, saveParams,
                      static_cast<const VARIANT*>(&file));
    // After saving, the name becomes the file name, and the property read next becomes the folder
    // without a trailing separator.
    EXPECT_EQ(text(book, 0x6E), "Costs.xlsx");
    EXPECT_EQ(text(book, 0x123), folder);
    static BYTE closeParams[] = VTS_VARIANT;
    COleVariant no(static_cast<short>(0), VT_BOOL);
    // Closing with false saves nothing further. The count check after the block shows no workbook
    // is left open.
    book.InvokeHelper(0x115, DISPATCH_METHOD, VT_EMPTY, nullptr, closeParams,
                      static_cast<const VARIANT*>(&no));
  }
  EXPECT_EQ(number(workbooks, 0x76), 0);
  std::vector<std::string> files;
  for (auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Costs.xlsx"});  // no temporary file left

  COleDispatchDriver book(openBook(workbooks, path));
  EXPECT_EQ(text(book, 0x121), path);
  COleDispatchDriver sheet(sheetOf(book, 1));
  EXPECT_EQ(shown(sheet, "A1"), "Steel");
  EXPECT_EQ(shown(sheet, "B1"), "1,234.50");
  EXPECT_EQ(shown(sheet, "B2"), "12.5%");
  EXPECT_EQ(shown(sheet, "B3"), "TRUE");
  EXPECT_EQ(shown(sheet, "B4"), "12/31/2023");  // the file keeps the width
  EXPECT_EQ(columnWidth(sheet, "B:C"), 12);
  // Column A keeps the standard width and B has 12, so the pair has no single width and reads -1.
  EXPECT_EQ(columnWidth(sheet, "A:B"), -1);
  EXPECT_EQ(columnWidth(sheet, "A1"), 8.43);
  // The defined name saved earlier resolves as a range reference on reopening.
  EXPECT_EQ(shown(sheet, "Total"), "1,234.50");
  // A1 shows "Steel" and B1 shows "1,234.50", so the range has no single text.
  EXPECT_EQ(shown(sheet, "A1:B1"), "<null>");
  COleDispatchDriver total(range(sheet, "$B$1"));
  VARIANT named;
  VariantInit(&named);
  // A cell covered by a defined name answers this property with an object, whose own name is then
  // read.
  total.InvokeHelper(0x6E, DISPATCH_PROPERTYGET, VT_VARIANT, &named, VTS_NONE);
  ASSERT_EQ(named.vt, VT_DISPATCH);
  COleDispatchDriver nameObject(named.pdispVal);
  EXPECT_EQ(text(nameObject, 0x6E), "Total");
  // A cell without a name answers with Excel's error.
  COleDispatchDriver unnamed(range(sheet, "A1"));
  EXPECT_EQ(errorOf([&] {
              COleVariant none;
              unnamed.InvokeHelper(0x6E, DISPATCH_PROPERTYGET, VT_VARIANT, &none, VTS_NONE);
            }),
            "Application-defined or object-defined error");
  COleDispatchDriver notes(sheetOf(book, 2));
  EXPECT_EQ(text(notes, 0x6E), "Notes");
  EXPECT_EQ(shown(notes, "C5"), "Überschrift");
  COleDispatchDriver dateCell(range(sheet, "B4"));
  VARIANT value;
  VariantInit(&value);
  dateCell.InvokeHelper(0x6, DISPATCH_PROPERTYGET, VT_VARIANT, &value, VTS_NONE);
  // The date keeps its date type through the file; it does not come back as a plain number.
  EXPECT_EQ(value.vt, VT_DATE);
  COleDispatchDriver block(range(sheet, "A1:B2"));
  VARIANT values;
  VariantInit(&values);
  block.InvokeHelper(0x6, DISPATCH_PROPERTYGET, VT_VARIANT, &values, VTS_NONE);
  ASSERT_EQ(values.vt, VT_ARRAY | VT_VARIANT);
  LONG index[2] = {2, 2};
  VARIANT b2;
  VariantInit(&b2);
  // Both indices are 2 and the value array's bounds start at 1, so this element is B2 whichever
  // order the dimensions take. The text "0.125" typed there comes back as a number.
  SafeArrayGetElement(values.parray, index, &b2);
  EXPECT_EQ(b2.vt, VT_R8);
  EXPECT_DOUBLE_EQ(b2.dblVal, 0.125);
  // b2 holds a plain double and needs no clearing. The array owns the other elements.
  VariantClear(&values);
}

TEST_F(ExcelWorkbooks, OpenRaisesExcelsErrorsAndReusesAnOpenWorkbook) {
  ScopedTempDir folderA("excel-a"), folderB("excel-b");
  std::string a = folderA.path(), b = folderB.path();
  fs::copy_file(fixture("costs-openpyxl.xlsx"), a + "/Book1.xlsx");
  // The copy in the second folder differs from the open book only in the case of its name, so
  // opening it must be refused as a same-named document.
  fs::copy_file(fixture("costs-openpyxl.xlsx"), b + "/book1.xlsx");
  fs::copy_file(fixture("corrupt.xlsx"), a + "/Broken.xlsx");
  // A zero-byte file with the .xlsx extension is no zip package either.
  std::ofstream(a + "/Empty.xlsx").close();
  COleDispatchDriver first(openBook(workbooks, a + "/Book1.xlsx"));
  struct Row {
    std::string path;
    std::string error;
  };
  const Row rows[] = {
      {a + "/Missing.xlsx",
       "Sorry, we couldn't find " + a + "/Missing.xlsx. Is it possible it was moved, renamed or deleted?"},
      {a + "/Broken.xlsx",
       "Excel cannot open the file 'Broken.xlsx' because the file format or file extension is not "
       "valid (it is not a zip package). Verify that the file has not been corrupted and that the file "
       "extension matches "
       "the format of the file."},
      {a + "/Empty.xlsx",
       "Excel cannot open the file 'Empty.xlsx' because the file format or file extension is not "
       "valid (it is not a zip package). Verify that the file has not been corrupted and that the file "
       "extension matches the "
       "format of the file."},
      {b + "/book1.xlsx",
       "A document with the name 'book1.xlsx' is already open. You cannot open two documents with "
       "the same name, even if the documents are in different folders.\nTo open the second "
       "document, either close the document that's currently open, or rename one of the documents."},
      {a + "/Book1.xlsx", ""},
  };
  // The rows run in order against the one book opened above. Only the last row, the same path
  // again, reuses that book and raises nothing.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // The temporary driver releases any returned workbook at once, so only the raised text is
    // compared.
    EXPECT_EQ(errorOf([&] { COleDispatchDriver(openBook(workbooks, row.path)); }), row.error);
  }
  // The reused open left a single workbook open, not two.
  EXPECT_EQ(number(workbooks, 0x76), 1);
}

TEST_F(ExcelWorkbooks, AWorkbookSavedByAnotherProgramShowsItsTexts) {
  // Opened read-only, which makes the save attempt further down fail.
  COleDispatchDriver book(openBook(workbooks, fixture("costs-openpyxl.xlsx"), 1));
  COleDispatchDriver costs(sheetOf(book, 1));
  struct Row {
    const char* cell;
    const char* text;
  };
  const Row rows[] = {
      {"A1", "Item"}, {"A2", "Steel"},  {"$B$2", "1,234.50"}, {"B3", "12.5%"}, {"B4", "########"},
      {"B5", "TRUE"}, {"B6", "98,765"}, {"Total", "98,765"},  {"C9", ""},
  };
  // Each reference, including the absolute $B$2 and the defined name Total, is resolved through
  // range and read as shown text. The empty C9 shows an empty string.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cell);
    EXPECT_EQ(shown(costs, row.cell), row.text);
  }
  // The date is too wide for the standard column the file leaves it; a wider one shows it.
  setColumnWidth(costs, "B4", 16);
  EXPECT_EQ(shown(costs, "B4"), "2023-12-31 13:05");
  COleDispatchDriver notes(sheetOf(book, 2));
  EXPECT_EQ(text(notes, 0x6E), "Notes and More");
  EXPECT_EQ(shown(notes, "A1"), "Überschrift äöü");
  EXPECT_EQ(shown(notes, "Remark"), "Überschrift äöü");  // the sheet's own name
  // Remark is defined for the Notes sheet only, so it does not resolve from the costs sheet.
  EXPECT_EQ(errorOf([&] { shown(costs, "Remark"); }), "Method 'Range' of object '_Worksheet' failed");
  // The real sheet name has blanks, so the shorter unquoted name does not refer to it.
  EXPECT_EQ(errorOf([&] { shown(costs, "Notes!A1"); }), "Method 'Range' of object '_Worksheet' failed");
  // A sheet name with blanks or quotes is read only between quotes; a quote left open is refused.
  EXPECT_EQ(shown(notes, "'Notes and More'!A1"), "Überschrift äöü");
  EXPECT_EQ(errorOf([&] { shown(notes, "Notes and More!A1"); }),
            "Method 'Range' of object '_Worksheet' failed");
  EXPECT_EQ(errorOf([&] { shown(notes, "'"); }), "Method 'Range' of object '_Worksheet' failed");
  EXPECT_EQ(errorOf([&] { shown(notes, "'Notes and More!A1"); }),
            "Method 'Range' of object '_Worksheet' failed");
  EXPECT_EQ(errorOf([&] { book.InvokeHelper(0x11B, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE); }),
            "'costs-openpyxl.xlsx' is read-only. To save a copy, click OK, then give the workbook a new name "
            "in the "
            "Save As dialog box.");

  // A second fixture is opened read-only while the first stays open. It shows inline and rich
  // texts, an error value and a formula's cached text.
  COleDispatchDriver inlineBook(openBook(workbooks, fixture("inline-strings.xlsx"), 1));
  COleDispatchDriver sheet(sheetOf(inlineBook, 1));
  EXPECT_EQ(shown(sheet, "A1"), "plain inline");
  EXPECT_EQ(shown(sheet, "B1"), "rich runs");
  EXPECT_EQ(shown(sheet, "A2"), "#DIV/0!");
  EXPECT_EQ(shown(sheet, "B2"), "from a formula");
}

// Column widths through automation: ColumnWidth in characters, Width and Left in points, and
// AutoFit over the used range's columns, which widens a column to its widest text.
TEST_F(ExcelWorkbooks, ColumnsTakeTheWidthsSetAndFitted) {
  COleDispatchDriver book;
  static BYTE addParams[] = VTS_VARIANT;
  LPDISPATCH added = nullptr;
  workbooks.InvokeHelper(0xB5, DISPATCH_METHOD, VT_DISPATCH, &added, addParams,
                         static_cast<const VARIANT*>(&kMissing));
  book.AttachDispatch(added);
  COleDispatchDriver sheet(sheetOf(book, 1));
  COleVariant when;
  when.vt = VT_DATE;
  when.date = 45291;
  put(sheet, "A1", when);
  put(sheet, "B1", COleVariant(T("a text wider than its column")));
  EXPECT_EQ(shown(sheet, "A1"), "########");
  COleDispatchDriver a1(range(sheet, "A1")), b1(range(sheet, "B1"));
  double points = 0;
  a1.InvokeHelper(0x7A, DISPATCH_PROPERTYGET, VT_R8, &points, VTS_NONE);
  // The standard 8.43 characters make 64 pixels, and 64 × 0.75 gives 48 points.
  EXPECT_EQ(points, 48);  // 64 pixels
  COleDispatchDriver used(object(sheet, 0x19C));
  COleDispatchDriver rows(object(used, 0x102)), columns(object(used, 0xF1));
  rows.InvokeHelper(0xED, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
  EXPECT_EQ(shown(sheet, "A1"), "########");  // rows fit their height, not the columns
  columns.InvokeHelper(0xED, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
  EXPECT_EQ(shown(sheet, "A1"), "12/31/2023");
  // Column A fits the date at 10 characters, and B fits its 28-character text exactly.
  EXPECT_EQ(columnWidth(sheet, "A1"), 10);
  EXPECT_EQ(columnWidth(sheet, "B1"), 28);
  // The left edge of B1 equals column A's width: 10 × 7 + 5 = 75 pixels, and 75 × 0.75 = 56.25
  // points.
  b1.InvokeHelper(0x7F, DISPATCH_PROPERTYGET, VT_R8, &points, VTS_NONE);
  EXPECT_EQ(points, 56.25);  // 10 characters of 7 pixels and 5 of padding
  setColumnWidth(sheet, "A:A", 0);
  EXPECT_EQ(shown(sheet, "A1"), "");  // no room at all
  // A width of 256 characters is refused with the property error, and the column keeps its last
  // width.
  EXPECT_EQ(errorOf([&] { setColumnWidth(sheet, "A1", 256); }),
            "Unable to set the ColumnWidth property of the Range class");
}

TEST_F(ExcelWorkbooks, AFailedSaveKeepsTheOldFileWhole) {
  ScopedTempDir scratch("excel-failed-save");
  std::string folder = scratch.path();
  fs::copy_file(fixture("costs-openpyxl.xlsx"), folder + "/Costs.xlsx");
  auto before = fs::file_size(folder + "/Costs.xlsx");
  COleDispatchDriver book(openBook(workbooks, folder + "/Costs.xlsx"));
  fs::create_directory(folder + "/Taken.xlsx");  // a folder where the file should go
  static BYTE params[] = VTS_VARIANT;
  COleVariant target(T((folder + "/Taken.xlsx").c_str()));
  EXPECT_EQ(errorOf([&] {
              book.InvokeHelper(0x11C, DISPATCH_METHOD, VT_EMPTY, nullptr, params,
                                static_cast<const VARIANT*>(&target));
            }),
            "Microsoft Excel cannot access the file '" + folder + "/Taken.xlsx'.");
  // A failed save must leave the book's full path as it was.
  EXPECT_EQ(text(book, 0x121), folder + "/Costs.xlsx");
  EXPECT_EQ(fs::file_size(folder + "/Costs.xlsx"), before);
  size_t entries = 0;
  for (auto& e : fs::directory_iterator(folder)) {
    (void)e;
    ++entries;
  }
  // Exactly two entries remain: the original file and the blocking folder. The failed save left
  // nothing behind.
  EXPECT_EQ(entries, 2u);
}

TEST_F(ExcelWorkbooks, UsedRangeAndTwoCornerRangesEncloseTheirCells) {
  COleDispatchDriver book;
  static BYTE addParams[] = VTS_VARIANT;
  LPDISPATCH added = nullptr;
  workbooks.InvokeHelper(0xB5, DISPATCH_METHOD, VT_DISPATCH, &added, addParams,
                         static_cast<const VARIANT*>(&kMissing));
  book.AttachDispatch(added);
  COleDispatchDriver sheet(sheetOf(book, 1));
  auto address = [](LPDISPATCH r) {
    COleDispatchDriver d(r);
    return text(d, 0xEC);
  };
  EXPECT_EQ(address(object(sheet, 0x19C)), "$A$1");  // an empty sheet uses A1
  put(sheet, "E7", COleVariant(1.0));
  EXPECT_EQ(address(object(sheet, 0x19C)), "$E$7");
  put(sheet, "C2", COleVariant(T("x")));
  put(sheet, "D9", COleVariant(2.0));
  // C2, D9 and E7 together span columns C to E and rows 2 to 9.
  EXPECT_EQ(address(object(sheet, 0x19C)), "$C$2:$E$9");
  static BYTE params[] = VTS_VARIANT VTS_VARIANT;
  // Two-corner Range: the result is the smallest rectangle holding both arguments.
  auto corners = [&](const char* first, const char* second) {
    COleVariant a(T(first)), b(T(second));
    LPDISPATCH r = nullptr;
    sheet.InvokeHelper(0xC5, DISPATCH_PROPERTYGET, VT_DISPATCH, &r, params, static_cast<const VARIANT*>(&a),
                       static_cast<const VARIANT*>(&b));
    return address(r);
  };
  EXPECT_EQ(corners("D4", "B2"), "$B$2:$D$4");
  // B2:C3 and A5 give columns A to C and rows 2 to 5.
  EXPECT_EQ(corners("B2:C3", "A5"), "$A$2:$C$5");
  EXPECT_EQ(corners("A1,F2", "C9"), "$A$1:$F$9");  // every area of the first corner counts
}

TEST_F(ExcelWorkbooks, DocumentPropertiesComeThroughTheirDefaultMembers) {
  COleDispatchDriver book(openBook(workbooks, fixture("costs-openpyxl.xlsx"), 1));
  COleDispatchDriver props(object(book, 0x498));
  static BYTE params[] = VTS_VARIANT;
  auto property = [&](const char* name) {
    COleVariant key(T(name));
    LPDISPATCH p = nullptr;
    // DISPATCH_METHOD combined with DISPATCH_PROPERTYGET on DISPID 0 calls the collection's
    // default member, the way a script's props("name") would.
    props.InvokeHelper(0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, VT_DISPATCH, &p, params,
                       static_cast<const VARIANT*>(&key));
    COleDispatchDriver prop(p);
    VARIANT v;
    VariantInit(&v);
    // DISPID 0 on a property is its default member, which is its value.
    prop.InvokeHelper(0, DISPATCH_PROPERTYGET, VT_VARIANT, &v, VTS_NONE);
    return v;
  };
  VARIANT saved = property("Last Save Time");
  EXPECT_EQ(saved.vt, VT_DATE);
  // Only checks that a date above a fixed bound was read, not a particular one.
  EXPECT_GT(saved.date, 45000);
  EXPECT_EQ(errorOf([&] { property("No Such Property"); }), "Invalid procedure call or argument");
  // By number from 1 or by name in any case; the property answers its own spelling.
  auto nameOf = [&](const VARIANT& key) {
    LPDISPATCH p = nullptr;
    props.InvokeHelper(0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, VT_DISPATCH, &p, params, &key);
    COleDispatchDriver prop(p);
    return text(prop, 0x3);
  };
  EXPECT_EQ(nameOf(COleVariant(12L)), "Last Save Time");
  EXPECT_EQ(nameOf(COleVariant(1L)), "Title");
  EXPECT_EQ(nameOf(COleVariant(T("last SAVE time"))), "Last Save Time");
  // With 29 properties, indices 1 to 29 are valid. That is why 0 and 30 are both refused below.
  EXPECT_EQ(number(props, 0x4), 29);
  for (long outside : {0L, 30L}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(errorOf([&] { nameOf(COleVariant(outside)); }), "Invalid procedure call or argument");
  }
  COleDispatchDriver fresh;
  static BYTE addParams[] = VTS_VARIANT;
  LPDISPATCH added = nullptr;
  workbooks.InvokeHelper(0xB5, DISPATCH_METHOD, VT_DISPATCH, &added, addParams,
                         static_cast<const VARIANT*>(&kMissing));
  fresh.AttachDispatch(added);
  EXPECT_EQ(text(fresh, 0x123), "");  // never saved: no path
}

}  // namespace
