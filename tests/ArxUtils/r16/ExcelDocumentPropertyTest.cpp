// A built-in document property of a workbook given by its driver, not the connection's: read
// when Excel has it, and otherwise 0 with no message and the caller's value untouched.
#include "ExcelTestSheet.h"

using namespace excelsheet;

namespace {

// One case: which workbook driver is passed, the property name asked for, the expected return
// value, and the expected text.
struct PropertyRow {
  const char* name;
  // kSecond passes Book2's driver as it is. kNoDispatch releases the driver first, so it holds no
  // workbook. kClosed closes Book2 in Excel while the driver still refers to it.
  enum Book { kSecond, kNoDispatch, kClosed } book;
  LPCTSTR property;
  // 1 when the property was read into the value, 0 for every refusal.
  int result;
  const char* text;  // the value read, or null when the caller's value stays
};
void PrintTo(const PropertyRow& row, std::ostream* os) {
  *os << row.name;
}

// Book1 (the connection's workbook) titled "Costs"; Book2 titled "Plans".
class WorkbookProperty : public AttachedSheet, public testing::WithParamInterface<PropertyRow> {
 protected:
  // Sets the workbook's built-in "Title". It calls the BuiltinDocumentProperties collection's
  // default member with the key to get the property object, then sets that object's default member
  // to the title.
  static void setTitle(COleDispatchDriver& book, const TCHAR* title) {
    COleDispatchDriver properties(getObjectProperty(book, ExcelDispId::kBuiltinDocumentProperties));
    static BYTE params[] = VTS_VARIANT;
    COleVariant key(_T("Title"));
    LPDISPATCH found = nullptr;
    properties.InvokeHelper(ExcelDispId::kDefaultMember, DISPATCH_METHOD | DISPATCH_PROPERTYGET, VT_DISPATCH,
                            &found, params, static_cast<const VARIANT*>(&key));
    COleDispatchDriver property(found);
    property.SetProperty(ExcelDispId::kDefaultMember, VT_BSTR, title);
  }
};

TEST_P(WorkbookProperty, OfTheGivenWorkbook) {
  const PropertyRow& row = GetParam();
  // Book1 gets a different title, so reading "Plans" proves the passed driver's workbook was used
  // and not s_workbook.
  setTitle(ExcelUtils::s_workbook, _T("Costs"));
  excel({"NEW"});
  COleDispatchDriver books(getObjectProperty(ExcelUtils::s_application, ExcelDispId::kWorkbooks));
  // Item 2 of Workbooks is the workbook that NEW just added beside Book1.
  COleDispatchDriver second(getItem(books, 2));
  setTitle(second, _T("Plans"));
  if (row.book == PropertyRow::kNoDispatch) second.ReleaseDispatch();
  if (row.book == PropertyRow::kClosed) excel({"CLOSE", "Book2"});
  // Cleared here so the final check sees only message boxes raised by GetWorkbookDocumentProperty.
  standin::clearMessageBoxLog();
  // A VT_I4 of 42 marks the caller's value. Failing rows must leave both its type and its number
  // unchanged.
  COleVariant value(42L);
  // Rows whose result is 0 cover an unknown name, a property with no value, an empty or null name,
  // a released driver and a closed workbook.
  EXPECT_EQ(ExcelUtils::GetWorkbookDocumentProperty(second, row.property, value), row.result);
  if (row.text) {
    ASSERT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(U(CString(value.bstrVal)), row.text);
  } else {
    ASSERT_EQ(value.vt, VT_I4) << "the caller's value stays";
    EXPECT_EQ(value.lVal, 42);
  }
  EXPECT_TRUE(boxes().empty()) << "no message";
}

// clang-format off
const PropertyRow kPropertyRows[] = {
    {"the given workbook's", PropertyRow::kSecond, _T("Title"), 1, "Plans"},
    {"names match without case", PropertyRow::kSecond, _T("title"), 1, "Plans"},
    {"one Excel fills in", PropertyRow::kSecond, _T("Application Name"), 1, "Microsoft Excel"},
    {"not a built-in property", PropertyRow::kSecond, _T("No Such Property"), 0, nullptr},
    {"a property without a value", PropertyRow::kSecond, _T("Last Print Date"), 0, nullptr},
    {"an empty name", PropertyRow::kSecond, _T(""), 0, nullptr},
    {"no name", PropertyRow::kSecond, nullptr, 0, nullptr},
    {"a driver without a workbook", PropertyRow::kNoDispatch, _T("Title"), 0, nullptr},
    {"a workbook closed since", PropertyRow::kClosed, _T("Title"), 0, nullptr},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Properties, WorkbookProperty, testing::ValuesIn(kPropertyRows));

}  // namespace
