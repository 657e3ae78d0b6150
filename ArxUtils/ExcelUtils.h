// The UI plug-in's one connection to Microsoft Excel through automation: attach to the
// user's Excel or start one, open a workbook, activate a sheet, read the selection.
#pragma once
#include "afxdisp.h"
#include "CellReference.h"

// DISPIDs of the Excel object-model members that the plug-ins call (Excel's type library).
namespace ExcelDispId {
enum : DISPID {
  DefaultMember = 0x0,
  RangeValue = 0x6,
  Name = 0x6E,
  Count = 0x76,
  Text = 0x8A,
  Caption = 0x8B,
  Selection = 0x93,
  Item = 0xAA,
  Add = 0xB5,
  Range = 0xC5,
  RangeSelect = 0xEB,
  RangeAddress = 0xEC,
  RangeColumn = 0xF0,
  RangeRow = 0x101,
  FullName = 0x121,
  Path = 0x123,
  Quit = 0x12E,
  Activate = 0x130,
  ActiveCell = 0x131,
  ActiveSheet = 0x133,
  ActiveWorkbook = 0x134,
  DisplayAlerts = 0x157,
  Version = 0x188,
  Names = 0x1BA,
  Worksheets = 0x1EE,
  Visible = 0x22E,
  Workbooks = 0x23C,
  WorkbooksOpen = 0x2AA,
  BuiltinDocumentProperties = 0x498,
  Hwnd = 0x79E
};
}

// Excel's Range dispinterface, {00020846-0000-0000-C000-000000000046}.
extern const IID IID_ExcelRange;

// The missing argument: a VT_ERROR VARIANT holding DISP_E_PARAMNOTFOUND, passed for every
// optional Excel argument left out. Each plug-in holds its own copy.
extern const COleVariant g_missingArgument;

class ExcelUtils {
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
    return CellReference::ParseCellAddress(reference, row, column);
  }
  static int ParseRangeStart(LPCTSTR reference, int& row, int& column) {
    return CellReference::ParseRangeStart(reference, row, column);
  }
  static int ParseRangeEnd(LPCTSTR reference, int& row, int& column) {
    return CellReference::ParseRangeEnd(reference, row, column);
  }
  static CString ColumnToLetters(int column) { return CellReference::ColumnToLetters(column); }
  static void Release();
  static void ReportOleException(SCODE scode);

  static COleDispatchDriver s_application;
  static COleDispatchDriver s_workbook;
  static COleDispatchDriver s_worksheet;

 private:
  static int AttachRunningApplication(int makeVisible);
  static int TakeActiveWorkbook();
};
