// The UI plug-in's one connection to Microsoft Excel through automation: attach to the
// user's Excel or start one, open a workbook, activate a sheet, read the selection.
#pragma once
#include "afxdisp.h"
#include "CellReference.h"

// Property reads through a dispatch driver; automation errors reach the caller.
LPDISPATCH getObjectProperty(COleDispatchDriver& driver, DISPID id);
LONG getLongProperty(COleDispatchDriver& driver, DISPID id);
CString getTextProperty(COleDispatchDriver& driver, DISPID id);
// The collection's member at a one-based index.
LPDISPATCH getItem(COleDispatchDriver& collection, LONG index);

// DISPIDs of the Excel object-model members that the plug-ins call (Excel's type library).
namespace ExcelDispId {
enum : DISPID {
  kDefaultMember = 0x0,
  kRangeValue = 0x6,
  kName = 0x6E,
  kCount = 0x76,
  kText = 0x8A,
  kCaption = 0x8B,
  kSelection = 0x93,
  kItem = 0xAA,
  kAdd = 0xB5,
  kRange = 0xC5,
  kRangeSelect = 0xEB,
  kRangeAddress = 0xEC,
  kRangeColumn = 0xF0,
  kRangeRow = 0x101,
  kFullName = 0x121,
  kPath = 0x123,
  kQuit = 0x12E,
  kActivate = 0x130,
  kActiveCell = 0x131,
  kActiveSheet = 0x133,
  kActiveWorkbook = 0x134,
  kDisplayAlerts = 0x157,
  kVersion = 0x188,
  kNames = 0x1BA,
  kWorksheets = 0x1EE,
  kVisible = 0x22E,
  kWorkbooks = 0x23C,
  kWorkbooksOpen = 0x2AA,
  kBuiltinDocumentProperties = 0x498,
  kHwnd = 0x79E
};
}

// Excel's Range dispinterface, {00020846-0000-0000-C000-000000000046}.
extern const IID IID_ExcelRange;

// The missing argument: a VT_ERROR VARIANT holding DISP_E_PARAMNOTFOUND, passed for every
// optional Excel argument left out. Each plug-in holds its own copy.
extern const COleVariant g_missingArgument;

#ifdef TALLYVER_R16
// Release 16 carries further routines on the same connection.
#include "r16/ExcelRangeTools.h"
typedef ExcelRangeTools ExcelUtilsBase;
#else
struct ExcelUtilsBase {};
#endif

class ExcelUtils : public ExcelUtilsBase {
 public:
  // 1 attached to a running Excel (and, with a path, the workbook opened); 0 otherwise.
  static int AttachToRunningExcel(int makeVisible, LPCTSTR path, int updateLinks, int readOnly);
  static int CreateExcel(int makeVisible);
  // Attach or start, then open the named workbook (or add one); 1 when the workbook is there.
  static int Connect(int makeVisible, LPCTSTR path, int updateLinks, int readOnly);
  static int OpenWorkbook(LPCTSTR path, int updateLinks, int readOnly);
  static int AddWorkbook();
  static int EnsureActiveSheet();
  static int ActivateWorksheet(LPCTSTR name);
  static CString GetSelectionAddress();
  static int ParseCellAddress(LPCTSTR reference, int& row, int& column) {
    return CCellReference::ParseCellAddress(reference, row, column);
  }
  static int ParseRangeStart(LPCTSTR reference, int& row, int& column) {
    return CCellReference::ParseRangeStart(reference, row, column);
  }
  static int ParseRangeEnd(LPCTSTR reference, int& row, int& column) {
    return CCellReference::ParseRangeEnd(reference, row, column);
  }
  static CString ColumnToLetters(int column) { return CCellReference::ColumnToLetters(column); }
  static void Release();
  static void ReportOleException(SCODE scode);

  static COleDispatchDriver s_application;
  static COleDispatchDriver s_workbook;
  static COleDispatchDriver s_worksheet;

 private:
  static int AttachRunningApplication(int makeVisible);
  static int TakeActiveWorkbook();
};
