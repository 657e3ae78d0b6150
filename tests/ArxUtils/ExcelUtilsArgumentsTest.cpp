// What the Excel helpers hand Excel: argument positions and types that Excel's answers alone
// would not tell apart (a link flag in the read-only place, the reference style one place off),
// checked against what the stand-in Excel received.
#include "tchar_test.h"
#include "ExcelUtils.h"
#include "standin_excel.h"
#include "standin_excelcalls.h"
#include "TempPath.h"
#include <algorithm>
#include <sstream>

namespace {

// Checks the arguments that ExcelUtils hands to Excel's automation members, using recorded calls
// that give the object class, member id, arguments and any value put. Each argument is recorded as
// a type tag and a value, such as "I4:1", or as "missing" where the place was left empty. That way
// a value in the wrong place shows up in the joined text. The fixture turns recording on before
// each test, then turns it off, releases ExcelUtils' drivers and ends every Excel afterwards.
// Tests build Excel state through excel(), which fails the test on any rejected command, and turn
// recording on again before calling the helper.
void excel(std::vector<std::string> args) {
  std::string error;
  ASSERT_TRUE(standin::excelScriptCommand(args, error)) << args[0] << ": " << error;
}

// The calls of one member on one object class, in the order received.
std::vector<standin::ExcelCall> callsOf(const char* object, DISPID member) {
  std::vector<standin::ExcelCall> out;
  for (const standin::ExcelCall& c : standin::excelCalls())
    if (c.object == object && c.member == member) out.push_back(c);
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::ostringstream s;
  // Joins the items with spaces so that a mismatch shows the whole argument list at once.
  for (size_t i = 0; i < items.size(); ++i) s << (i ? " " : "") << items[i];
  return s.str();
}

// The visible state of the user's Excel, read and set through automation as another client would.
COleDispatchDriver userExcel() {
  // Looks up Excel's class id by its ProgID and takes the running instance from the running object
  // table; if no Excel is running, the driver stays empty.
  CLSID clsid = CLSID_NULL;
  CLSIDFromProgID(L"Excel.Application", &clsid);
  IUnknown* unknown = nullptr;
  EXPECT_TRUE(SUCCEEDED(GetActiveObject(clsid, nullptr, &unknown)));
  IDispatch* dispatch = nullptr;
  if (unknown) {
    // The IUnknown is released once IDispatch is obtained, and the returned driver holds the
    // dispatch pointer.
    unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    unknown->Release();
  }
  return COleDispatchDriver(dispatch);
}

class ExcelArguments : public testing::Test {
 protected:
  void SetUp() override { standin::recordExcelCalls(true); }
  void TearDown() override {
    standin::recordExcelCalls(false);
    ExcelUtils::Release();
    standin::endAllExcel();
  }
};

struct OpenRow {
  int updateLinks, readOnly;
};
void PrintTo(const OpenRow& r, std::ostream* os) {
  *os << "links " << r.updateLinks << " read-only " << r.readOnly;
}

class WorkbooksOpen : public ExcelArguments, public testing::WithParamInterface<OpenRow> {};

TEST_P(WorkbooksOpen, LinksAndReadOnlyTakeTheSecondAndThirdPlaces) {
  ScopedTempDir folder("excelargs-open");
  std::string path = folder.path() + "/Links.xlsx";
  excel({"START"});
  excel({"SAVEAS", path});
  excel({"CLOSE"});
  // The saved workbook was closed, so OpenWorkbook has to open the file anew.
  ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
  standin::recordExcelCalls(true);
  ASSERT_EQ(ExcelUtils::OpenWorkbook(T(path.c_str()), GetParam().updateLinks, GetParam().readOnly), 1);

  std::vector<standin::ExcelCall> opens = callsOf("Workbooks", ExcelDispId::kWorkbooksOpen);
  ASSERT_EQ(opens.size(), 1u);
  // Workbooks.Open gets thirteen places here: the file name, then update-links and read-only as I4
  // values, with the remaining ten left missing.
  std::vector<std::string> expected = {"BSTR:" + path, "I4:" + std::to_string(GetParam().updateLinks),
                                       "I4:" + std::to_string(GetParam().readOnly)};
  expected.resize(13, "missing");
  EXPECT_EQ(joined(opens[0].args), joined(expected));
  // Excel itself opened the workbook as asked.
  BOOL readOnly = FALSE;
  // The read-only state is read back from the opened workbook itself.
  ExcelUtils::s_workbook.GetProperty(0x128, VT_BOOL, &readOnly);
  EXPECT_EQ(readOnly != FALSE, GetParam().readOnly != 0);
}

// The row {3, 0} passes a links value other than 0 or 1 to show that it is handed on unchanged.
INSTANTIATE_TEST_SUITE_P(Flags, WorkbooksOpen, testing::Values(OpenRow{1, 0}, OpenRow{0, 1}, OpenRow{3, 0}));

TEST_F(ExcelArguments, SelectionAddressAsksForTheA1StyleInTheThirdPlace) {
  excel({"START"});
  excel({"SELECT", "$B$3:$D$7"});
  ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
  ASSERT_EQ(U(ExcelUtils::GetSelectionAddress()), "$B$3:$D$7");
  // Exactly one Range.Address call must be made, and only its third place may be given.
  std::vector<standin::ExcelCall> addresses = callsOf("Range", ExcelDispId::kRangeAddress);
  ASSERT_EQ(addresses.size(), 1u);
  // RowAbsolute, ColumnAbsolute, ReferenceStyle, External, RelativeTo.
  EXPECT_EQ(joined(addresses[0].args), "missing missing I4:1 missing missing");
}

TEST_F(ExcelArguments, AttachShowsAHiddenExcelOnlyWhenAsked) {
  // Runs once asking for Excel to be shown and once not, each time with a newly started Excel that
  // the test hides first.
  for (int makeVisible : {1, 0}) {
    SCOPED_TRACE(makeVisible);
    excel({"START"});
    COleDispatchDriver user = userExcel();
    user.SetProperty(ExcelDispId::kVisible, VT_BOOL, FALSE);
    standin::recordExcelCalls(true);
    // With makeVisible set to 0, the helper must not write Visible at all, not even a false value.
    ASSERT_EQ(ExcelUtils::AttachToRunningExcel(makeVisible, nullptr, 1, 0), 1);
    BOOL visible = FALSE;
    user.GetProperty(ExcelDispId::kVisible, VT_BOOL, &visible);
    EXPECT_EQ(visible != FALSE, makeVisible != 0);
    std::vector<standin::ExcelCall> puts;
    for (const standin::ExcelCall& c : callsOf("Application", ExcelDispId::kVisible))
      if (!c.put.empty()) puts.push_back(c);
    ASSERT_EQ(puts.size(), makeVisible ? 1u : 0u);
    if (makeVisible) {
      // Only the type tag of the value put is checked.
      EXPECT_EQ(puts[0].put.substr(0, 5), "BOOL:");
    }
    user.ReleaseDispatch();
    ExcelUtils::Release();
    standin::endAllExcel();
  }
}

TEST_F(ExcelArguments, ActivatingAHiddenSheetShowsItFirst) {
  excel({"START"});
  excel({"ADDSHEET", "Hidden"});
  excel({"SHEET", "Sheet1"});
  ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
  {
    COleDispatchDriver sheets;
    LPDISPATCH p = nullptr;
    // Fetches the sheet named Hidden through the held workbook's Worksheets collection and hides
    // it, before recording resumes.
    ExcelUtils::s_workbook.InvokeHelper(ExcelDispId::kWorksheets, DISPATCH_PROPERTYGET, VT_DISPATCH, &p,
                                        VTS_NONE);
    sheets.AttachDispatch(p);
    static BYTE params[] = VTS_VARIANT;
    COleVariant name(_T("Hidden"));
    LPDISPATCH s = nullptr;
    sheets.InvokeHelper(ExcelDispId::kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &s, params,
                        static_cast<const VARIANT*>(&name));
    COleDispatchDriver hidden(s);
    hidden.SetProperty(ExcelDispId::kVisible, VT_I4, 0L);
  }
  standin::recordExcelCalls(true);
  // The sheet name is given in a different case, and activation must still find the sheet and show
  // it first.
  ASSERT_EQ(ExcelUtils::ActivateWorksheet(_T("hidden")), 1);
  std::vector<standin::ExcelCall> puts = callsOf("Worksheet", ExcelDispId::kVisible);
  ASSERT_EQ(puts.size(), 1u);
  // The helper writes the I4 value 1 to Visible, and Excel reports -1 when read back.
  EXPECT_EQ(puts[0].put, "I4:1");
  LONG visible = 0;
  ExcelUtils::s_worksheet.GetProperty(ExcelDispId::kVisible, VT_I4, &visible);
  EXPECT_EQ(visible, -1);  // xlSheetVisible
  // The state text gives the workbook, the now active Hidden sheet and the selection.
  EXPECT_EQ(standin::excelUserState(), "Book1 Hidden $A$1");
}

}  // namespace
