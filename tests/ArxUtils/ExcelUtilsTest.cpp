// The UI plug-in's Excel connection against the stand-in Excel: attaching to the user's
// Excel or starting one, opening and reusing workbooks, sheets, selections, reported errors.
#include "tchar_test.h"
#include "ExcelUtils.h"
#include "standin_excel.h"
#include "standin_wintables.h"
#include "TempPath.h"
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs ExcelUtils' connection functions against an Excel scripted through excel(). Results are
// inspected through the standin:: counters, window lookups and the message box log. ExcelUtils
// keeps its application, workbook and worksheet drivers in static members, so the fixture releases
// them, ends every Excel, and restores the installed state, Excel version and OS version after
// each test. Attaching only joins an Excel that is already running, while Connect starts one when
// none is found. Failures that get reported appear as message boxes, which tests read through
// boxes(), and most checks compare the names behind the held drivers.
void excel(std::vector<std::string> args) {
  std::string error;
  ASSERT_TRUE(standin::excelScriptCommand(args, error)) << args[0] << ": " << error;
}

// Saves a workbook made in a passing Excel: sheets Sheet1 and the extra ones named.
void makeWorkbook(const std::string& path, std::vector<std::string> extraSheets = {}) {
  // Uses its own Excel and quits it, so the file is on disk and no Excel is left running.
  excel({"START"});
  for (auto& s : extraSheets) excel({"ADDSHEET", s});
  excel({"SET", "A1", "made", "by", "a", "test"});
  excel({"SAVEAS", path});
  excel({"QUIT"});
}

std::string textOf(COleDispatchDriver& d, DISPID id) {
  CString r;
  // Reads a string property by dispatch id and converts it so it can be compared with std::string.
  d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &r, VTS_NONE);
  return U(r);
}

std::vector<std::string> boxes() {
  std::vector<std::string> out;
  for (auto& b : standin::messageBoxLog()) out.push_back(b.text);
  return out;
}

class ExcelConnection : public testing::Test {
 protected:
  void SetUp() override { standin::clearMessageBoxLog(); }
  void TearDown() override {
    ExcelUtils::Release();
    standin::endAllExcel();
    standin::setExcelInstalled(true);
    standin::setExcelVersion("16.0");
    standin::setOsVersion(10, 0);
    standin::clearMessageBoxLog();
  }
  std::string workbookName() { return textOf(ExcelUtils::s_workbook, ExcelDispId::kName); }
  std::string sheetName() { return textOf(ExcelUtils::s_worksheet, ExcelDispId::kName); }
  // The workbook that the worksheet driver's sheet belongs to.
  std::string sheetsWorkbook() {
    COleDispatchDriver parent;
    LPDISPATCH p = nullptr;
    ExcelUtils::s_worksheet.InvokeHelper(0x96, DISPATCH_PROPERTYGET, VT_DISPATCH, &p, VTS_NONE);
    parent.AttachDispatch(p);
    return textOf(parent, ExcelDispId::kName);
  }
};

TEST_F(ExcelConnection, NoRunningExcelMeansNoAttachAndNoMessage) {
  // With no Excel running, attaching returns 0, starts no Excel and shows no message.
  EXPECT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 0);
  EXPECT_EQ(ExcelUtils::s_application.m_lpDispatch, nullptr);
  EXPECT_EQ(standin::excelInstanceCount(), 0u);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ExcelConnection, AttachingToAnExcelWithoutWorkbooksLeavesTheBookDriversEmpty) {
  // START EMPTY gives an Excel with no workbook, so after attaching only the application driver is
  // set.
  excel({"START", "EMPTY"});
  ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
  EXPECT_NE(ExcelUtils::s_application.m_lpDispatch, nullptr);
  EXPECT_EQ(ExcelUtils::s_workbook.m_lpDispatch, nullptr);
  EXPECT_EQ(ExcelUtils::s_worksheet.m_lpDispatch, nullptr);
  // EnsureActiveSheet produces Book1 with Sheet1 and fills both book drivers.
  ASSERT_EQ(ExcelUtils::EnsureActiveSheet(), 1);
  EXPECT_EQ(workbookName(), "Book1");
  EXPECT_EQ(sheetName(), "Sheet1");
  ExcelUtils::Release();
  // Release leaves no reference held on Excel.
  EXPECT_EQ(standin::excelReferenceCount(), 0);
  EXPECT_EQ(standin::excelInstanceCount(), 1u);  // the user's Excel keeps running
}

TEST_F(ExcelConnection, ConnectStartsAVisibleExcelWithANewWorkbook) {
  ASSERT_EQ(ExcelUtils::Connect(1, nullptr, 1, 0), 1);
  EXPECT_EQ(workbookName(), "Book1");
  EXPECT_EQ(sheetName(), "Sheet1");
  HWND main = FindWindow(_T("XLMAIN"), nullptr);
  ASSERT_NE(main, nullptr);
  // Connect must show the Excel it started; on builds without TALLYVER_R16, that Excel must also
  // be the foreground window.
  EXPECT_TRUE(IsWindowVisible(main));
#ifndef TALLYVER_R16
  EXPECT_EQ(GetForegroundWindow(), main);
#endif
  ExcelUtils::Release();
  EXPECT_EQ(standin::excelInstanceCount(), 1u);
  // The next action finds the same Excel running.
  ASSERT_EQ(ExcelUtils::Connect(1, nullptr, 1, 0), 1);
  // No second Excel is started: the new connection reuses the running Excel and its Book1.
  EXPECT_EQ(standin::excelInstanceCount(), 1u);
  EXPECT_EQ(workbookName(), "Book1");
}

TEST_F(ExcelConnection, OnlyNewerExcelOnNewerWindowsIsBroughtToTheFront) {
  struct Row {
    const char* version;
    DWORD os;
    bool front;
  };
#ifndef TALLYVER_R16
  // Excel is expected in front only for version 12.0 or later on OS major version 6 or later;
  // 11.0, or OS 5, leaves the foreground window unchanged.
  const Row rows[] = {{"16.0", 10, true}, {"12.0", 6, true}, {"11.0", 10, false}, {"16.0", 5, false}};
#else
  const Row rows[] = {{"16.0", 10, false}, {"11.0", 10, false}};  // release 16 only makes Excel visible
#endif
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.version) + " on " + std::to_string(row.os));
    standin::setExcelVersion(row.version);
    standin::setOsVersion(row.os, 0);
    HWND before = GetForegroundWindow();
    ASSERT_EQ(ExcelUtils::CreateExcel(1), 1);
    HWND main = FindWindow(_T("XLMAIN"), nullptr);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(GetForegroundWindow() == main, row.front);
    if (!row.front) {
      EXPECT_EQ(GetForegroundWindow(), before);
    }
    ExcelUtils::Release();
    standin::endAllExcel();
  }
}

TEST_F(ExcelConnection, AnExcelThatCannotBeCreatedIsReported) {
  // With Excel not installed, creation fails and the status's system text is shown in an
  // information box.
  standin::setExcelInstalled(false);
  EXPECT_EQ(ExcelUtils::Connect(1, nullptr, 1, 0), 0);
  ASSERT_EQ(standin::messageBoxLog().size(), 1u);
  EXPECT_EQ(standin::messageBoxLog()[0].text, "Invalid class string\r\n");
  EXPECT_EQ(standin::messageBoxLog()[0].type, static_cast<UINT>(MB_ICONINFORMATION | MB_OK));
  // EnsureActiveSheet then fails too, and reports that no Excel instance could be obtained.
  EXPECT_EQ(ExcelUtils::EnsureActiveSheet(), 0);
  EXPECT_EQ(boxes().back(), "Failed to get an instance of Excel!");
}

TEST_F(ExcelConnection, OpenWorkbookReusesTheSameFileAndRefusesASameNamedOne) {
  ScopedTempDir folderA("excelutils-a"), folderB("excelutils-b");
  std::string a = folderA.path(), b = folderB.path();
  makeWorkbook(a + "/Book1.xlsx");
  makeWorkbook(b + "/book1.xlsx");
  excel({"START", "EMPTY"});
  excel({"OPEN", a + "/Book1.xlsx"});
  ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
  std::string shouted = a + "/BOOK1.XLSX";
  // The path in a different case matches the workbook already open, so the held workbook is that
  // one under its own spelling.
  ASSERT_EQ(ExcelUtils::OpenWorkbook(T(shouted.c_str()), 1, 0), 1);
  EXPECT_EQ(textOf(ExcelUtils::s_workbook, ExcelDispId::kFullName), a + "/Book1.xlsx");
  LPDISPATCH held = ExcelUtils::s_workbook.m_lpDispatch;
  // A different file whose name matches except for case is refused, the held workbook stays as it
  // was, and one message box gives the reason.
  EXPECT_EQ(ExcelUtils::OpenWorkbook(T((b + "/book1.xlsx").c_str()), 1, 0), 0);
  EXPECT_EQ(ExcelUtils::s_workbook.m_lpDispatch, held);
  ASSERT_EQ(boxes().size(), 1u);
#ifndef TALLYVER_R16
  EXPECT_EQ(boxes()[0],
            "A document with the name 'book1.xlsx' is already open. You cannot open two documents with the "
            "same name, "
            "even if the documents are in different folders.\nTo open the second document, either close the "
            "document "
            "that's currently open, or rename one of the documents.");
#else
  // Release 16 leaves the check to Excel, whose refusal is reported as an automation failure.
  EXPECT_EQ(boxes()[0], "Catastrophic failure\r\n");
#endif
  // An empty path fails.
  EXPECT_EQ(ExcelUtils::OpenWorkbook(_T(""), 1, 0), 0);
}

TEST_F(ExcelConnection, AWorkbookThatDoesNotOpenIsAFailedConnection) {
  ScopedTempDir folder("excelutils-broken");
  std::string dir = folder.path();
  // A corrupt file is copied in so that Excel fails to open it.
  fs::copy_file(std::string(TEST_SOURCE_DIR) + "/fixtures/excel/corrupt.xlsx", dir + "/Broken.xlsx");
  excel({"START"});
  // Attach and Connect both fail on the broken file. Connect must not start a second Excel or fall
  // back to another workbook's sheet.
  EXPECT_EQ(ExcelUtils::AttachToRunningExcel(1, T((dir + "/Broken.xlsx").c_str()), 1, 0), 0);
  EXPECT_EQ(ExcelUtils::Connect(1, T((dir + "/Broken.xlsx").c_str()), 1, 0), 0);
  EXPECT_EQ(ExcelUtils::s_worksheet.m_lpDispatch, nullptr);  // no other workbook's sheet
  EXPECT_EQ(ExcelUtils::s_workbook.m_lpDispatch, nullptr);
  EXPECT_EQ(standin::excelInstanceCount(), 1u);  // no second Excel started
  EXPECT_EQ(boxes().size(), 2u);                 // each failure reported
  // A path that does not exist fails as well.
  EXPECT_EQ(ExcelUtils::Connect(1, T((dir + "/Missing.xlsx").c_str()), 1, 0), 0);
}

TEST_F(ExcelConnection, TheSheetAlwaysBelongsToTheHeldWorkbook) {
  ScopedTempDir folder("excelutils-two");
  std::string dir = folder.path();
  makeWorkbook(dir + "/Data.xlsx", {"Figures"});  // saved with Figures active
  excel({"START"});
  excel({"OPEN", dir + "/Data.xlsx"});
  excel({"NEW"});  // Book2 is now the active workbook
  // Connect with the file's path holds Data.xlsx and its saved active sheet Figures, even though
  // Book2 is active in Excel.
  ASSERT_EQ(ExcelUtils::Connect(1, T((dir + "/Data.xlsx").c_str()), 1, 0), 1);
  EXPECT_EQ(workbookName(), "Data.xlsx");
  EXPECT_EQ(sheetsWorkbook(), "Data.xlsx");
  EXPECT_EQ(sheetName(), "Figures");
  // Sheet names match regardless of case, and the sheet also becomes active in the user's Excel.
  ASSERT_EQ(ExcelUtils::ActivateWorksheet(_T("sheet1")), 1);
  EXPECT_EQ(sheetName(), "Sheet1");
  EXPECT_EQ(sheetsWorkbook(), "Data.xlsx");
  EXPECT_EQ(standin::excelUserState(), "Data.xlsx Sheet1 $A$1");
  LPDISPATCH held = ExcelUtils::s_worksheet.m_lpDispatch;
  // An unknown name fails and leaves the held sheet unchanged.
  EXPECT_EQ(ExcelUtils::ActivateWorksheet(_T("Nowhere")), 0);
  EXPECT_EQ(ExcelUtils::s_worksheet.m_lpDispatch, held);
  EXPECT_EQ(ExcelUtils::ActivateWorksheet(_T("")), 0);
}

TEST_F(ExcelConnection, SelectionAddressesListTheAreasAndAChartGivesNone) {
  excel({"START"});
  struct Row {
    std::vector<std::string> select;
    const char* address;
  };
  // Several areas come back joined by commas, and a chart selection gives empty text without any
  // message box.
  const Row rows[] = {
      {{"SELECT", "B3"}, "$B$3"},
      {{"SELECT", "$B$3:$D$7"}, "$B$3:$D$7"},
      {{"SELECT", "$B$3:$C$4,$F$2"}, "$B$3:$C$4,$F$2"},
      {{"SELECT", "CHART"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.select[1]);
    excel(row.select);
    ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
    EXPECT_EQ(U(ExcelUtils::GetSelectionAddress()), row.address);
    // Each row attaches afresh and then releases.
    ExcelUtils::Release();
  }
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(U(ExcelUtils::GetSelectionAddress()), "");  // nothing held: no call
}

TEST_F(ExcelConnection, AnExcelThatWentAwayIsReportedNotFollowed) {
  excel({"START"});
  ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
  // Excel quits while its drivers are still held, so the next call fails and reports the
  // disconnection in one message box.
  excel({"QUIT"});
  EXPECT_EQ(ExcelUtils::EnsureActiveSheet(), 0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0], "The object invoked has disconnected from its clients.\r\n");
}

TEST_F(ExcelConnection, StatusesWithoutASystemTextAreShownWithTheirCode) {
  // A status with no system text is shown by its hexadecimal code in lower case.
  ExcelUtils::ReportOleException(static_cast<SCODE>(0x800A03EC));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0], "\nExcelUtils(483): OLE Execption caught: SCODE = 800a03ec");
  // The shared missing-argument value is a VT_ERROR carrying DISP_E_PARAMNOTFOUND, the form
  // automation uses for an omitted optional argument.
  EXPECT_EQ(g_missingArgument.vt, VT_ERROR);
  EXPECT_EQ(g_missingArgument.scode, DISP_E_PARAMNOTFOUND);
}

}  // namespace
