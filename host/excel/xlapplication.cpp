// Excel's Application object: the instance's window caption and visibility, its workbooks,
// the active sheet, cell and selection, and Quit.
#include "xlapplication.h"
#include "xlrange.h"
#include "standin_ole.h"
#include "standin_wintables.h"

namespace xl {

const CLSID CLSID_ExcelApplication = {0x00024500, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ExcelApplication = {0x000208D5, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// Text the Version property reports.
std::string g_excelVersion = "16.0";

namespace {
// Dispatch ids of the Application members; members() maps each name to one of them, and call()
// switches on them.
enum : DISPID {
  kValue = 0x6,
  kName = 0x6E,
  kCaption = 0x8B,
  kSelection = 0x93,
  kRange = 0xC5,
  kQuit = 0x12E,
  kActiveCell = 0x131,
  kActiveSheet = 0x133,
  kActiveWorkbook = 0x134,
  kDisplayAlerts = 0x157,
  kVersion = 0x188,
  kGoto = 0x1DB,
  kWorksheets = 0x1EE,
  kVisible = 0x22E,
  kWorkbooks = 0x23C,
  kEditDirectlyInCell = 0x3A1,
  kUserControl = 0x4BA,
  kAutomationSecurity = 0x6AD,
  kHwnd = 0x79E
};
}  // namespace

// Records itself as the instance's Application, so makeApplication hands back this object instead
// of building a second one.
XlApplication::XlApplication(std::shared_ptr<Instance> instance) : XlObject(std::move(instance)) {
  m_instance->application = this;
}

XlApplication::~XlApplication() {
  // Clears the back-pointer only while it still names this object, so a newer Application of the
  // same instance stays in place.
  if (m_instance->application == this) m_instance->application = nullptr;
}

// Only the Application interface id is answered here.
bool XlApplication::answers(REFIID riid) const {
  return riid == IID_ExcelApplication;
}

void XlApplication::registerRunning() {
  // Registers at most once per instance and never after the instance has ended; the entry is kept
  // so Instance::end can revoke it.
  if (m_instance->runningEntry || !m_instance->alive) return;
  RegisterActiveObject(static_cast<IDispatch*>(this), CLSID_ExcelApplication, ACTIVEOBJECT_STRONG,
                       &m_instance->runningEntry);
}

// The table is built once and shared by every Application object; each name maps to one of the
// dispatch ids above.
const std::vector<XlObject::Member>& XlApplication::members() const {
  static const std::vector<Member> table = {{"ActiveCell", kActiveCell},
                                            {"ActiveSheet", kActiveSheet},
                                            {"ActiveWorkbook", kActiveWorkbook},
                                            {"AutomationSecurity", kAutomationSecurity},
                                            {"Caption", kCaption},
                                            {"DisplayAlerts", kDisplayAlerts},
                                            {"EditDirectlyInCell", kEditDirectlyInCell},
                                            {"Goto", kGoto},
                                            {"Hwnd", kHwnd},
                                            {"Name", kName},
                                            {"Quit", kQuit},
                                            {"Range", kRange},
                                            {"Selection", kSelection},
                                            {"UserControl", kUserControl},
                                            {"Version", kVersion},
                                            {"Visible", kVisible},
                                            {"Workbooks", kWorkbooks},
                                            {"Worksheets", kWorksheets}};
  return table;
}

void XlApplication::call(DISPID id, WORD flags, Args& args, Result& result) {
  Instance& in = *m_instance;
  // The active workbook's active sheet, or null when no workbook is active; the book's activeSheet
  // index is used as stored.
  auto sheetOfActive = [&]() -> std::shared_ptr<Sheet> {
    if (!in.active) return nullptr;
    return in.active->book.sheets[static_cast<size_t>(in.active->book.activeSheet)];
  };
  switch (id) {
    case kCaption:
      if (isPut(flags)) {
        in.caption = args.putText();
        // The window shows shownCaption() rather than the stored text, and the get path reads the
        // same value, so the property reads back what the window shows.
        standin::setWindowTitle(in.window, in.shownCaption());
      } else {
        result.setText(in.shownCaption());
      }
      return;
    case kDisplayAlerts:
      if (isPut(flags))
        in.displayAlerts = args.putBool();
      else
        result.setBool(in.displayAlerts);
      return;
    case kEditDirectlyInCell:
      if (isPut(flags))
        in.editDirectlyInCell = args.putBool();
      else
        result.setBool(in.editDirectlyInCell);
      return;
    case kVisible:
      if (isPut(flags)) {
        in.visible = args.putBool();
        standin::setWindowVisible(in.window, in.visible);
        // Showing the instance hands it to the user and enters it in the running-object table;
        // hiding it again changes neither.
        if (in.visible) {
          in.userControl = true;
          registerRunning();
        }
      } else {
        result.setBool(in.visible);
      }
      return;
    case kAutomationSecurity:
      if (isPut(flags)) {
        // msoAutomationSecurityLow (1), ByUI (2), ForceDisable (3).
        LONG level = args.putLong();
        // Any level outside 1 to 3 fails before the stored level changes.
        if (level < 1 || level > 3) throw ComFailure{E_INVALIDARG};
        in.automationSecurity = level;
      } else {
        result.setLong(in.automationSecurity);
      }
      return;
    case kUserControl:
      if (isPut(flags))
        in.userControl = args.putBool();
      else
        result.setBool(in.userControl);
      return;
    case kHwnd:
      // The window handle's bits are returned as a LONG; there is no put branch, so a put takes
      // this same path and changes nothing.
      result.setLong(static_cast<LONG>(reinterpret_cast<uintptr_t>(in.window)));
      return;
    case kVersion:
      result.setText(g_excelVersion);
      return;
    case kName:
      result.setText("Microsoft Excel");
      return;
    case kQuit:
      // Ends the whole instance: its workbooks close, its window and process go, and its
      // running-object entry is revoked.
      in.end();
      return;
    case kWorkbooks:
      result.setObject(makeWorkbooks(m_instance));
      return;
    case kActiveWorkbook:
      // The result is empty when no workbook is active.
      result.setObject(in.active ? makeWorkbook(m_instance, in.active) : nullptr);
      return;
    case kActiveSheet: {
      auto sheet = sheetOfActive();
      result.setObject(sheet ? makeWorksheet(m_instance, in.active, sheet) : nullptr);
      return;
    }
    case kWorksheets:
      // ActiveWorkbook returns nothing when no workbook is active, but Worksheets fails instead.
      if (!in.active) throw XlError{"Application-defined or object-defined error"};
      result.setObject(makeWorksheets(m_instance, in.active));
      return;
    case kActiveCell: {
      auto sheet = sheetOfActive();
      // A one-cell range at the sheet's active row and column.
      result.setObject(
          sheet ? makeRange(m_instance, in.active, sheet,
                            {Area{sheet->activeRow, sheet->activeCol, sheet->activeRow, sheet->activeCol}})
                : nullptr);
      return;
    }
    case kSelection: {
      auto sheet = sheetOfActive();
      if (!sheet) {
        result.setObject(nullptr);
        return;
      }
      // A selected chart is returned in place of the sheet's range selection.
      if (sheet->chartSelected)
        result.setObject(makeChart(m_instance, in.active, sheet));
      else
        result.setObject(makeRange(m_instance, in.active, sheet, sheet->selection));
      return;
    }
    case kGoto: {
      // A range (or a reference on the active sheet): its workbook and sheet come to the
      // front and it becomes the selection.
      XlRange* range = nullptr;
      // Only an argument that is one of this host's range objects counts as a range; any other
      // object leaves range null.
      if (args.has(0) && args.at(0).vt == VT_DISPATCH) range = dynamic_cast<XlRange*>(args.at(0).pdispVal);
      std::shared_ptr<OpenBook> book;
      std::shared_ptr<Sheet> sheet;
      std::vector<Area> areas;
      if (range) {
        book = range->book();
        sheet = range->sheet();
        areas = range->areas();
      } else if (args.has(0) && args.at(0).vt == VT_BSTR && (sheet = sheetOfActive())) {
        book = in.active;
        areas = resolveReference(*book, *sheet, args.toText(0));
      }
      // The sheet must still belong to the book; a sheet no longer in it gives -1.
      int index = book ? sheetIndexOf(*book, *sheet) : -1;
      if (index < 0 || !book->open) throw XlError{rangeFailed("Goto", "_Application")};
      // The book comes to the front first, then its sheet; the first area's top-left cell becomes
      // the active cell, so Goto "B2:C4" leaves B2 active.
      in.activate(book);
      book->book.activeSheet = index;
      sheet->selection = areas;
      sheet->activeRow = areas.front().row1;
      sheet->activeCol = areas.front().col1;
      sheet->chartSelected = false;
      return;
    }
    case kRange: {
      auto sheet = sheetOfActive();
      // Range needs an active sheet; without one the error names _Global.
      if (!sheet) throw XlError{rangeFailed("Range", "_Global")};
      result.setObject(
          makeRange(m_instance, in.active, sheet, resolveReference(*in.active, *sheet, args.toText(0))));
      return;
    }
    default:
      // Any other id, such as kValue, fails as member not found.
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
  }
}

IDispatch* makeApplication(std::shared_ptr<Instance> instance) {
  // There is one Application object per instance: an existing one gets an extra reference and is
  // returned as is.
  if (instance->application) {
    instance->application->AddRef();
    return instance->application;
  }
  return new XlApplication(std::move(instance));
}

void registerExcelClass(bool installed) {
  // With false, only the class registration is removed.
  if (!installed) {
    standin::unregisterClass(L"Excel.Application");
    return;
  }
  // Each creation through the class starts a fresh instance; running instances are not reused.
  standin::registerClass(L"Excel.Application", CLSID_ExcelApplication, [](IUnknown** object) {
    // A new Excel for automation: invisible, not in the running-object table.
    *object = makeApplication(startInstance(false));
    return S_OK;
  });
}

namespace {
// Built during static initialization, so the class is registered as soon as this code is loaded.
struct Registration {
  Registration() { registerExcelClass(true); }
} g_registration;
}  // namespace

}  // namespace xl
