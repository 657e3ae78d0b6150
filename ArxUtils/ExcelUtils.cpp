// Excel automation helpers of the UI plug-in: the three drivers (application, workbook,
// worksheet) and the operations that fill them. Automation errors are reported at the edge
// of each operation, which then answers 0.
#include "ExcelUtils.h"
#include "afxwin.h"
#include "comdef.h"
#include "objbase.h"
#include "oleauto.h"
#include "shlwapi.h"

// Range's interface ID; GetSelectionAddress asks the selection for it, so that a chart or a shape
// selection, which lacks it, reads as no address.
const IID IID_ExcelRange = {0x00020846, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// Passed for every optional argument of Workbooks.Add, Workbooks.Open and Range.Address that the
// operations below leave out.
const COleVariant g_missingArgument(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR);

// The shared connection that every operation reads and replaces. Each driver holds one reference;
// AttachDispatch and ReleaseDispatch drop the one held before, and Release empties all three.
COleDispatchDriver ExcelUtils::s_application;
COleDispatchDriver ExcelUtils::s_workbook;
COleDispatchDriver ExcelUtils::s_worksheet;

namespace {

// Excel versions from 12 on, on Windows 6 or later, need help to come to the front.
const int kFirstForegroundExcel = 12;
// Compared with the major version that GetVersionEx reports.
const DWORD kFirstForegroundWindows = 6;

// Workbooks.Add with its template left out; answers the new workbook (owned).
LPDISPATCH addToWorkbooks(COleDispatchDriver& workbooks) {
  // One variant argument, the template, which is passed as missing.
  static BYTE params[] = VTS_VARIANT;
  LPDISPATCH result = nullptr;
  workbooks.InvokeHelper(ExcelDispId::kAdd, DISPATCH_METHOD, VT_DISPATCH, &result, params,
                         &g_missingArgument);
  return result;
}

// COleException::Process turns any MFC exception into an SCODE for the message. The exception is
// deleted here because MFC exceptions thrown by pointer belong to the catch that takes them.
void reportException(CException* e) {
  ExcelUtils::ReportOleException(COleException::Process(e));
  e->Delete();
}

// The edge of an Excel operation: an automation error is reported and the operation answers 0.
template <typename Operation>
int atAutomationEdge(Operation operation) {
  // The helpers below throw on a failed call, and that exception ends the operation here; a
  // _com_error answers 0 with no message.
  try {
    return operation();
  } catch (CException* e) {
    reportException(e);
  } catch (const _com_error&) {
  }
  return 0;
}
}  // namespace

// The object comes with a reference that the caller owns, usually by attaching it to a driver.
LPDISPATCH getObjectProperty(COleDispatchDriver& driver, DISPID id) {
  LPDISPATCH result = nullptr;
  driver.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, VTS_NONE);
  return result;
}

// A failed get throws rather than leaving 0 to be read.
LONG getLongProperty(COleDispatchDriver& driver, DISPID id) {
  LONG result = 0;
  driver.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &result, VTS_NONE);
  return result;
}

CString getTextProperty(COleDispatchDriver& driver, DISPID id) {
  CString result;
  driver.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &result, VTS_NONE);
  return result;
}

// Excel collections count from 1, so callers loop from 1 to Count inclusive.
LPDISPATCH getItem(COleDispatchDriver& collection, LONG index) {
  static BYTE params[] = VTS_I4;
  LPDISPATCH result = nullptr;
  collection.InvokeHelper(ExcelDispId::kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, params, index);
  return result;
}

// Finds an Excel already registered as running. All three drivers are emptied first, even when the
// ProgID lookup fails, so a failed attach never leaves the previous connection in place.
int ExcelUtils::AttachRunningApplication(int makeVisible) {
  CLSID clsid = CLSID_NULL;
  HRESULT hr = CLSIDFromProgID(L"Excel.Application", &clsid);
  s_worksheet.ReleaseDispatch();
  s_workbook.ReleaseDispatch();
  s_application.ReleaseDispatch();
  if (FAILED(hr)) return 0;
  IUnknown* unknown = nullptr;
  IDispatch* dispatch = nullptr;
  if (SUCCEEDED(GetActiveObject(clsid, nullptr, &unknown)) && unknown) {
    // The IDispatch reference that QueryInterface adds passes to s_application; the IUnknown from
    // GetActiveObject is released at once.
    unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    unknown->Release();
  }
  if (!dispatch) return 0;
  return atAutomationEdge([&] {
    s_application.AttachDispatch(dispatch);
    if (makeVisible) {
      BOOL visible = FALSE;
      s_application.GetProperty(ExcelDispId::kVisible, VT_BOOL, &visible);
      // Visibility is written only when Excel reports itself hidden.
      if (!visible) s_application.SetProperty(ExcelDispId::kVisible, VT_BOOL, TRUE);
    }
    return 1;
  });
}

// With no workbook open, the workbook and sheet drivers stay empty (AttachRunningApplication
// emptied them), and the answer is still 1.
int ExcelUtils::TakeActiveWorkbook() {
  return atAutomationEdge([&] {
    COleDispatchDriver workbooks(getObjectProperty(s_application, ExcelDispId::kWorkbooks));
    if (getLongProperty(workbooks, ExcelDispId::kCount) > 0) {
      s_workbook.AttachDispatch(getObjectProperty(s_application, ExcelDispId::kActiveWorkbook));
      s_worksheet.AttachDispatch(getObjectProperty(s_application, ExcelDispId::kActiveSheet));
    }
    return 1;
  });
}

int ExcelUtils::AttachToRunningExcel(int makeVisible, LPCTSTR path, int updateLinks, int readOnly) {
  if (!AttachRunningApplication(makeVisible)) return 0;
  // A workbook that did not open is a failure of the attach, so that no caller goes on
  // with a workbook it did not ask for.
  if (path && *path) return OpenWorkbook(path, updateLinks, readOnly);
  return TakeActiveWorkbook();
}

// Release first, so the new instance never runs beside drivers that point into an older one.
int ExcelUtils::CreateExcel(int makeVisible) {
  return atAutomationEdge([&] {
    Release();
    COleException error;
    if (!s_application.CreateDispatch(_T("Excel.Application"), &error)) {
      ReportOleException(error.m_sc);
      return 0;
    }
    if (makeVisible) {
      BOOL visible = FALSE;
      s_application.GetProperty(ExcelDispId::kVisible, VT_BOOL, &visible);
      if (!visible) {
        s_application.SetProperty(ExcelDispId::kVisible, VT_BOOL, TRUE);
#ifndef TALLYVER_R16
        // Failures here are caught locally, so an Excel that cannot be brought forward still
        // counts as created.
        try {
          CString version = getTextProperty(s_application, ExcelDispId::kVersion);
          OSVERSIONINFO os = {};
          os.dwOSVersionInfoSize = sizeof os;
          GetVersionEx(&os);
          // _ttoi reads the leading digits of the version text, so "16.0" gives 16, which passes
          // the test against 12.
          if (_ttoi(version) >= kFirstForegroundExcel && os.dwMajorVersion >= kFirstForegroundWindows) {
            LONG hwnd = getLongProperty(s_application, ExcelDispId::kHwnd);
            // Excel reports its window handle as a LONG; it is widened to pointer size before the
            // cast.
            if (hwnd > 0) SetForegroundWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(hwnd)));
          }
        } catch (const _com_error& e) {
          AfxMessageBox(e.ErrorMessage(), MB_OK);
        } catch (COleDispatchException* e) {
          // An Excel that cannot say its version or window stays where it is.
          e->Delete();
        } catch (COleException* e) {
          e->Delete();
        }
#endif
      }
    }
    return 1;
  });
}

// A running Excel is preferred. Only when none is running is one started; a path then opens that
// workbook, and with no path a new workbook is added.
int ExcelUtils::Connect(int makeVisible, LPCTSTR path, int updateLinks, int readOnly) {
  bool named = path && *path;
  int result = 0;
  if (AttachRunningApplication(makeVisible)) {
    result = named ? OpenWorkbook(path, updateLinks, readOnly) : TakeActiveWorkbook();
  } else {
    if (!CreateExcel(makeVisible)) return 0;
    if (named) {
      result = OpenWorkbook(path, updateLinks, readOnly);
    } else {
      AddWorkbook();
      // Succeeds whatever AddWorkbook answers; EnsureActiveSheet below then takes the active
      // workbook if none is held.
      result = 1;
    }
  }
  // After a workbook that did not open, no other workbook's sheet is taken in its place.
  if (result && s_application.m_lpDispatch) EnsureActiveSheet();
  return result;
}

// Leaves s_worksheet as it was; Connect sets it afterwards through EnsureActiveSheet.
int ExcelUtils::OpenWorkbook(LPCTSTR path, int updateLinks, int readOnly) {
  if (!path || !*path) return 0;
  CString fileName = PathFindFileName(path);
  return atAutomationEdge([&] {
    COleDispatchDriver workbooks(getObjectProperty(s_application, ExcelDispId::kWorkbooks));
    LONG count = getLongProperty(workbooks, ExcelDispId::kCount);
    for (LONG i = 1; i <= count; ++i) {
      COleDispatchDriver book(getItem(workbooks, i));
      // The full path is compared without case, so "C:\A.xlsx" matches "c:\a.XLSX" and that copy
      // is reused, not reopened.
      if (getTextProperty(book, ExcelDispId::kFullName).CompareNoCase(path) == 0) {
        // Already open: that workbook is the one shown and used.
        book.InvokeHelper(ExcelDispId::kActivate, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
        s_workbook.AttachDispatch(book.DetachDispatch());
        return 1;
      }
#ifndef TALLYVER_R16
      // A different path that has the same file name: Excel cannot hold both, so this answers 0
      // after the message.
      if (getTextProperty(book, ExcelDispId::kName).CompareNoCase(fileName) == 0) {
        CString message;
        message.Format(
            _T("A document with the name '%s' is already open. You cannot open two documents with the ")
            _T("same name, even if the documents are in different folders.\nTo open the second document, ")
            _T("either close the document that's currently open, or rename one of the documents."),
            fileName.GetString());
        AfxMessageBox(message, MB_OK);
        return 0;
      }
#endif
    }
    COleVariant update(static_cast<long>(updateLinks)), readOnlyArg(static_cast<long>(readOnly));
    // Thirteen parameters: the path as BSTR, then UpdateLinks and ReadOnly, then ten left-out
    // optional arguments.
    static BYTE params[] = VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
        VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    const VARIANT* m = &g_missingArgument;
    LPDISPATCH opened = nullptr;
    workbooks.InvokeHelper(ExcelDispId::kWorkbooksOpen, DISPATCH_METHOD, VT_DISPATCH, &opened, params, path,
                           static_cast<const VARIANT*>(&update), static_cast<const VARIANT*>(&readOnlyArg), m,
                           m, m, m, m, m, m, m, m, m);
    if (!opened) return 0;
    s_workbook.AttachDispatch(opened);
    return 1;
  });
}

// Holds the added workbook, and answers 1 whenever Add returns without throwing.
int ExcelUtils::AddWorkbook() {
  return atAutomationEdge([&] {
    COleDispatchDriver workbooks(getObjectProperty(s_application, ExcelDispId::kWorkbooks));
    s_workbook.AttachDispatch(addToWorkbooks(workbooks));
    return 1;
  });
}

int ExcelUtils::EnsureActiveSheet() {
  if (!s_application.m_lpDispatch) {
    AfxMessageBox(_T("Failed to get an instance of Excel!"), MB_OK);
    return 0;
  }
  return atAutomationEdge([&] {
    COleDispatchDriver workbooks(getObjectProperty(s_application, ExcelDispId::kWorkbooks));
    if (getLongProperty(workbooks, ExcelDispId::kCount) <= 0) {
      // Only ensures that some workbook exists; the reference is dropped at once, and the active
      // workbook is read below.
      LPDISPATCH added = addToWorkbooks(workbooks);
      if (added) added->Release();
    }
    if (!s_workbook.m_lpDispatch)
      s_workbook.AttachDispatch(getObjectProperty(s_application, ExcelDispId::kActiveWorkbook));
    // The sheet is the held workbook's active sheet, never one of another workbook.
    s_worksheet.AttachDispatch(getObjectProperty(s_workbook, ExcelDispId::kActiveSheet));
    return 1;
  });
}

int ExcelUtils::ActivateWorksheet(LPCTSTR name) {
  if (!name || !*name) return 0;
  return atAutomationEdge([&] {
    // The sheet is looked for in the held workbook, or in the active one when none is held.
    COleDispatchDriver book;
    if (s_workbook.m_lpDispatch)
      book = s_workbook;
    else
      book.AttachDispatch(getObjectProperty(s_application, ExcelDispId::kActiveWorkbook));
    if (!book.m_lpDispatch) return 0;
    COleDispatchDriver sheets(getObjectProperty(book, ExcelDispId::kWorksheets));
    LONG count = getLongProperty(sheets, ExcelDispId::kCount);
    // The first sheet whose name matches without case wins. With no match the answer is 0 and the
    // held drivers are left unchanged.
    for (LONG i = 1; i <= count; ++i) {
      COleDispatchDriver sheet(getItem(sheets, i));
      if (getTextProperty(sheet, ExcelDispId::kName).CompareNoCase(name) != 0) continue;
      // The workbook that was searched becomes the held one only when none was held before.
      if (!s_workbook.m_lpDispatch) s_workbook = book;
      s_worksheet.AttachDispatch(sheet.DetachDispatch());
      // The sheet is made visible before Activate, so a hidden sheet is shown when it is chosen.
      s_worksheet.SetProperty(ExcelDispId::kVisible, VT_I4, 1);
      s_worksheet.InvokeHelper(ExcelDispId::kActivate, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
      return 1;
    }
    return 0;
  });
}

// Answers an empty text when there is no application, no selection, a selection that is not a
// range, or an automation error.
CString ExcelUtils::GetSelectionAddress() {
  CString address;
  if (!s_application.m_lpDispatch) return address;
  atAutomationEdge([&] {
    LPDISPATCH selection = getObjectProperty(s_application, ExcelDispId::kSelection);
    if (!selection) return 0;
    IDispatch* range = nullptr;
    selection->QueryInterface(IID_ExcelRange, reinterpret_cast<void**>(&range));
    selection->Release();
    if (!range) return 0;  // a chart or a shape
    COleDispatchDriver driver(range);
    COleVariant a1Style(static_cast<long>(1));
    static BYTE params[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    const VARIANT* m = &g_missingArgument;
    // Address with RowAbsolute and ColumnAbsolute left out and ReferenceStyle 1 gives texts such
    // as "$B$3:$D$7", the form that the ParseRange methods read.
    driver.InvokeHelper(ExcelDispId::kRangeAddress, DISPATCH_PROPERTYGET, VT_BSTR, &address, params, m, m,
                        static_cast<const VARIANT*>(&a1Style), m, m);
    return 1;
  });
  return address;
}

// Sheet, then workbook, then application: the objects that depend on Excel go before the
// application itself.
void ExcelUtils::Release() {
  s_worksheet.ReleaseDispatch();
  s_workbook.ReleaseDispatch();
  s_application.ReleaseDispatch();
}

void ExcelUtils::ReportOleException(SCODE scode) {
  LPTSTR buffer = nullptr;
  // Asks the system for the SCODE's text. When it has none, the message shows the SCODE in hex
  // instead.
  DWORD length = FormatMessage(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(scode), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPTSTR>(&buffer),
      0, nullptr);
  CString text;
  if (length && buffer)
    text = buffer;
  else
    text.Format(_T("\n%s(%d): OLE Execption caught: SCODE = %x"), _T("ExcelUtils"), 483,
                static_cast<unsigned>(scode));
  AfxMessageBox(text, MB_ICONINFORMATION | MB_OK);
  // FormatMessage allocated the buffer with LocalAlloc, so LocalFree releases it.
  if (buffer) LocalFree(buffer);
}
