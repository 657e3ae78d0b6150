// The stand-in Excel as an automation server: creation by program id, its process and main
// window in the system tables, the running-object table, selections and the script lines.
#include <gtest/gtest.h>
#include "ExcelTestDriver.h"
#include "standin_ole.h"
#include "standin_wintables.h"
#include "xlobject.h"
#include <filesystem>
#include <new>
#include <stdexcept>

using namespace exceltest;

namespace {

class ExcelServer : public testing::Test {
 protected:
  void TearDown() override {
    standin::endAllExcel();
    standin::setExcelInstalled(true);
    standin::setExcelVersion("16.0");
  }
  // Collects the top-level windows whose class name is exactly XLMAIN. The callback is a
  // captureless lambda, so it receives the output vector through the LPARAM.
  std::vector<HWND> excelWindows() {
    std::vector<HWND> out;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
          TCHAR cls[260];
          GetClassName(h, cls, 260);
          if (U(cls) == "XLMAIN") reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
  }
};

TEST_F(ExcelServer, AnAutomationInstanceIsInvisibleAndEndsWhenReleased) {
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch(_T("Excel.Application")));
  EXPECT_EQ(standin::excelInstanceCount(), 1u);
  std::vector<HWND> windows = excelWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_FALSE(IsWindowVisible(windows[0]));
  TCHAR title[100];
  GetWindowText(windows[0], title, 100);
  EXPECT_EQ(U(title), "Microsoft Excel");
  CLSID clsid;
  CLSIDFromProgID(L"Excel.Application", &clsid);
  IUnknown* running = nullptr;
  // An automation instance that is not visible is not registered as the running object, so
  // GetActiveObject finds nothing.
  EXPECT_EQ(GetActiveObject(clsid, nullptr, &running), MK_E_UNAVAILABLE);
  // The property read here is expected to match the version string the fixture sets in TearDown.
  EXPECT_EQ(text(app, 0x188), "16.0");
  app.ReleaseDispatch();
  // Releasing the only reference ends the instance, and its window goes with it.
  EXPECT_EQ(standin::excelInstanceCount(), 0u);
  EXPECT_TRUE(excelWindows().empty());
}

TEST_F(ExcelServer, TheCaptionTitlesTheMainWindowAndEndingTheProcessDisconnects) {
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch(_T("Excel.Application")));
  // A distinctive caption lets FindWindow locate this instance's main window by its title.
  app.SetProperty(0x8B, VT_BSTR, _T("3E9B52D7-marker"));
  // The lowercase class name still finds the window, because FindWindow matches class names
  // without regard to case.
  HWND found = FindWindow(_T("xlmain"), _T("3E9B52D7-marker"));
  ASSERT_NE(found, nullptr);
  // The handle comes back as a 32-bit LONG and is widened through INT_PTR before it is compared
  // with the real HWND.
  LONG hwnd = number(app, 0x79E);
  EXPECT_EQ(reinterpret_cast<HWND>(static_cast<INT_PTR>(hwnd)), found);
  DWORD pid = 0;
  GetWindowThreadProcessId(found, &pid);
  EXPECT_TRUE(standin::excelProcessRunning(pid));
  // A handle opened with SYNCHRONIZE alone lacks PROCESS_TERMINATE, so TerminateProcess through it
  // must fail.
  HANDLE noRight = OpenProcess(SYNCHRONIZE, FALSE, pid);
  EXPECT_FALSE(TerminateProcess(noRight, 0));
  CloseHandle(noRight);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
  ASSERT_NE(process, nullptr);
  EXPECT_TRUE(TerminateProcess(process, 0));
  CloseHandle(process);
  // Once the process is ended, its window is gone and the pid can no longer be opened.
  EXPECT_FALSE(standin::excelProcessRunning(pid));
  EXPECT_EQ(FindWindow(_T("XLMAIN"), nullptr), nullptr);
  EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, pid), nullptr);
  // The dispatch still held now fails with an OLE status, which errorOf reports as "status"
  // followed by the unsigned code.
  EXPECT_EQ(errorOf([&] { text(app, 0x8B); }), "status " + std::to_string(0x80010108UL));
  app.ReleaseDispatch();
  EXPECT_EQ(standin::openHandleCount(), 0u);
}

TEST_F(ExcelServer, AVisibleExcelIsTheRunningOneAndStaysAfterRelease) {
  COleDispatchDriver app;
  ASSERT_TRUE(app.CreateDispatch(_T("Excel.Application")));
  // A visible instance is registered as the running object and outlives the release of its
  // creator's last reference.
  app.SetProperty(0x22E, VT_BOOL, TRUE);
  app.ReleaseDispatch();
  ASSERT_EQ(standin::excelInstanceCount(), 1u);
  CLSID clsid;
  CLSIDFromProgID(L"Excel.Application", &clsid);
  IUnknown* running = nullptr;
  ASSERT_EQ(GetActiveObject(clsid, nullptr, &running), S_OK);
  COleDispatchDriver attached;
  IDispatch* d = nullptr;
  // QueryInterface adds a reference that AttachDispatch takes over, so the IUnknown from
  // GetActiveObject is released at once.
  running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d));
  running->Release();
  attached.AttachDispatch(d);
  attached.InvokeHelper(0x12E, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);  // Quit
  EXPECT_EQ(standin::excelInstanceCount(), 0u);
  EXPECT_EQ(GetActiveObject(clsid, nullptr, &running), MK_E_UNAVAILABLE);
}

TEST_F(ExcelServer, NotInstalledMeansNoClass) {
  // With the program id unregistered, CreateDispatch fails and reports CO_E_CLASSSTRING instead of
  // starting anything.
  standin::setExcelInstalled(false);
  COleDispatchDriver app;
  COleException error;
  EXPECT_FALSE(app.CreateDispatch(_T("Excel.Application"), &error));
  EXPECT_EQ(error.m_sc, CO_E_CLASSSTRING);
}

TEST_F(ExcelServer, SelectionAddressesListAreasAndAChartIsNoRange) {
  std::string error;
  // Script lines drive the instance as a user would: START opens it, then SELECT makes a selection
  // of two areas.
  ASSERT_TRUE(standin::excelScriptCommand({"START"}, error)) << error;
  ASSERT_TRUE(standin::excelScriptCommand({"SELECT", "$B$3:$C$4,$F$2"}, error)) << error;
  EXPECT_EQ(standin::excelUserState(), "Book1 Sheet1 $B$3:$C$4,$F$2");
  CLSID clsid;
  CLSIDFromProgID(L"Excel.Application", &clsid);
  IUnknown* running = nullptr;
  ASSERT_EQ(GetActiveObject(clsid, nullptr, &running), S_OK);
  IDispatch* d = nullptr;
  running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d));
  running->Release();
  COleDispatchDriver app(d);
  // The interface id the selection is asked for. A selection that does not answer it, such as a
  // chart, leaves asRange null and the lambda returns "<no range>".
  const IID rangeIid = {0x00020846, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  auto selectionAddress = [&]() -> std::string {
    LPDISPATCH selection = object(app, 0x93);
    IDispatch* asRange = nullptr;
    selection->QueryInterface(rangeIid, reinterpret_cast<void**>(&asRange));
    selection->Release();
    if (!asRange) return "<no range>";
    COleDispatchDriver r(asRange);
    // The first two optional arguments are sent as omitted with kMissing, and only the third is
    // passed, as 1.
    static BYTE params[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT;
    COleVariant a1(1L);
    CString address;
    r.InvokeHelper(0xEC, DISPATCH_PROPERTYGET, VT_BSTR, &address, params,
                   static_cast<const VARIANT*>(&kMissing), static_cast<const VARIANT*>(&kMissing),
                   static_cast<const VARIANT*>(&a1));
    return U(address);
  };
  EXPECT_EQ(selectionAddress(), "$B$3:$C$4,$F$2");
  COleDispatchDriver active(object(app, 0x131));
  EXPECT_EQ(number(active, 0x101), 3);
  EXPECT_EQ(number(active, 0xF0), 2);
  ASSERT_TRUE(standin::excelScriptCommand({"SELECT", "CHART"}, error));
  EXPECT_EQ(selectionAddress(), "<no range>");
  EXPECT_EQ(standin::excelUserState(), "Book1 Sheet1 chart");
  active.ReleaseDispatch();
  app.ReleaseDispatch();
  EXPECT_EQ(standin::excelReferenceCount(), 0);
}

// The rows share one instance and depend on their order. The first SELECT fails before START, the
// second START fails, and QUIT ends the instance for the next test.
TEST_F(ExcelServer, ScriptLinesThatCannotBeDoneSaySo) {
  struct Row {
    std::vector<std::string> args;
    const char* error;
  };
  const Row rows[] = {
      {{"SELECT", "A1"}, "Excel is not running"},
      {{"START"}, ""},
      {{"START"}, "Excel is already running"},
      {{"SHEET", "Nowhere"}, "no sheet named 'Nowhere'"},
      {{"SELECT", "NotAName"}, "Method 'Range' of object '_Worksheet' failed"},
      {{"SELECT", "'"}, "Method 'Range' of object '_Worksheet' failed"},  // a quote left open
      {{"SELECT", "Bob's!B2"}, "no sheet named 'Bob's'"},
      {{"SELECT", "A1,'Sheet1"}, "Method 'Range' of object '_Worksheet' failed"},
      {{"OPEN", "/no/such/Book.xlsx"},
       "Sorry, we couldn't find /no/such/Book.xlsx. Is it possible it was moved, renamed or deleted?"},
      {{"FROB"}, "unknown EXCEL action 'FROB'"},
      {{"QUIT"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0]);
    std::string error;
    // A command succeeds exactly when its expected error is empty, and error must hold that text
    // either way.
    EXPECT_EQ(standin::excelScriptCommand(row.args, error), *row.error == 0);
    EXPECT_EQ(error, row.error);
  }
}

TEST_F(ExcelServer, AStaleInstanceStaysUntilItsProcessEnds) {
  // Starts an instance with no client, titled with the given text, and returns its process id.
  DWORD pid = standin::startOrphanExcel("old marker");
  HWND w = FindWindow(_T("XLMAIN"), _T("old marker"));
  ASSERT_NE(w, nullptr);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  EXPECT_EQ(owner, pid);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
  ASSERT_TRUE(TerminateProcess(process, 0));
  DWORD code = 1;
  // Ending the process with code 0 must leave exit code 0 readable through the same handle.
  ASSERT_TRUE(GetExitCodeProcess(process, &code));
  EXPECT_EQ(code, 0u);
  CloseHandle(process);
  // The instance counts as gone only once its process has ended.
  EXPECT_EQ(standin::excelInstanceCount(), 0u);
}

// An object whose members fail as the server's own code can: out of memory, or any other
// failure of the standard library.
class FailingObject : public xl::XlObject {
 public:
  using XlObject::XlObject;

 protected:
  // The member table is empty on purpose; the test expects Invoke to reach call for ids 1 and 2
  // anyway.
  const std::vector<Member>& members() const override {
    static const std::vector<Member> none;
    return none;
  }
  // Id 1 throws bad_alloc; any other id throws out_of_range with the text "vector index".
  void call(DISPID id, WORD, xl::Args&, xl::Result&) override {
    if (id == 1) throw std::bad_alloc();
    throw std::out_of_range("vector index");
  }
};

TEST_F(ExcelServer, EveryFailureInsideTheServerReachesTheCaller) {
  struct Row {
    DISPID member;
    HRESULT scode;
    const char* description;
  };
  // bad_alloc must become E_OUTOFMEMORY with a fixed text. Any other standard exception must
  // become E_UNEXPECTED, with its what() text after the prefix.
  const Row rows[] = {
      {1, E_OUTOFMEMORY, "Not enough memory"},
      {2, E_UNEXPECTED, "Unexpected error: vector index"},
  };
  // The object starts a hidden instance. The check after Release expects the object's last release
  // to end that instance.
  IDispatch* object = new FailingObject(xl::startInstance(false));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.description);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXCEPINFO info{};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(object->Invoke(row.member, IID_NULL, 0, DISPATCH_METHOD, &none, &result, &info, nullptr),
              DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, row.scode);
    EXPECT_EQ(cstr::narrow(std::wstring(info.bstrDescription, SysStringLen(info.bstrDescription))),
              row.description);
    // Invoke hands the description and source strings to the caller, which frees them on every
    // round.
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
  }
  object->Release();
  EXPECT_EQ(standin::excelInstanceCount(), 0u);
}

}  // namespace
