// The user's own Excel as scripts and tests play it: start, open, activate, select, type,
// save, close and quit, straight on the stand-in's model.
#include "standin_excel.h"
#include "xlapplication.h"
#include "xlcolumns.h"
#include "xlnumformat.h"
#include "xlrange.h"
#include "xlsxfile.h"
#include "standin_win.h"
#include "standin_wintables.h"
#include <cctype>
#include <cstdlib>
#include <exception>
#include <new>

namespace standin {

namespace {

using xl::Instance;

// The first live instance that has a running-object entry counts as the user's Excel; null when
// there is none.
std::shared_ptr<Instance> userExcel() {
  for (auto& i : xl::instances())
    if (i->alive && i->runningEntry) return i;
  return nullptr;
}

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Joins arguments from index first with single spaces, so paths and names split on spaces come
// back whole: {"OPEN","My","Book.xlsx"} from 1 gives "My Book.xlsx".
std::string joinFrom(const std::vector<std::string>& args, size_t first) {
  std::string out;
  for (size_t i = first; i < args.size(); ++i) out += (i > first ? " " : "") + args[i];
  return out;
}

// The caller must first make sure a book is active, as needBook does.
xl::Sheet& activeSheet(Instance& in) {
  return in.active->activeSheet();
}

bool needBook(const std::shared_ptr<Instance>& in, std::string& error) {
  if (!in) {
    error = "Excel is not running";
    return false;
  }
  if (!in->active) {
    error = "no workbook is open in Excel";
    return false;
  }
  return true;
}

// A number typed into a column of the default width widens the column to show it whole, as
// Excel does for typed entries; a column whose width was set keeps it.
void widenForTyped(const xl::Book& book, xl::Sheet& sheet, int row, int col) {
  const xl::Cell* cell = sheet.find(row, col);
  // Only numbers in existing cells of columns without a set width are widened.
  if (!cell || cell->value.kind != xl::CellValue::Number || sheet.columns.custom(col)) return;
  int mdw = xl::maxDigitWidth(book);
  std::string shown =
      xl::displayText(xl::shownValue(book, *cell), cell->format().numberFormat, xl::kUnbounded);
  int need = xl::textWidth(shown);
  // The column only ever widens, and only when the text needs more room than the column has.
  if (need > xl::roomOfPixels(xl::columnPixels(sheet, col, mdw), mdw))
    sheet.columns.set(col, col, xl::keptWidthOf(need, mdw));
}

// The verb is upper-cased, so actions match in any case. START, OPEN, QUIT and NEW run without a
// workbook; every later action needs an active book. args must be non-empty, which
// excelScriptCommand checks.
bool run(const std::vector<std::string>& args, std::string& error) {
  std::string verb = upper(args[0]);
  auto in = userExcel();
  if (verb == "START") {
    if (in) {
      error = "Excel is already running";
      return false;
    }
    // START EMPTY starts Excel without a workbook.
    startUserExcel(!(args.size() > 1 && upper(args[1]) == "EMPTY"));
    return true;
  }
  if (verb == "OPEN") {
    if (args.size() < 2) {
      error = "EXCEL OPEN needs a workbook path";
      return false;
    }
    // When Excel isn't running, OPEN starts it without a workbook and then opens the path.
    if (!in) {
      startUserExcel(false);
      in = userExcel();
    }
    in->open(joinFrom(args, 1), false);
    return true;
  }
  if (verb == "QUIT") {
    if (!in) {
      error = "Excel is not running";
      return false;
    }
    in->end();
    return true;
  }
  if (verb == "NEW") {
    if (!in) {
      error = "Excel is not running";
      return false;
    }
    in->addBook();
    return true;
  }
  if (!needBook(in, error)) return false;
  xl::OpenBook& book = *in->active;
  xl::Sheet& sheet = activeSheet(*in);
  // SHEET activates an existing sheet. ADDSHEET appends a new one and activates it, and refuses a
  // taken or invalid name.
  if (verb == "SHEET" || verb == "ADDSHEET") {
    std::string name = joinFrom(args, 1);
    int index = book.book.sheetIndex(name);
    if (verb == "ADDSHEET") {
      if (index >= 0 || !xl::validSheetName(name)) {
        error = "cannot add a sheet named '" + name + "'";
        return false;
      }
      auto s = std::make_shared<xl::Sheet>();
      s->name = name;
      book.book.sheets.push_back(s);
      index = static_cast<int>(book.book.sheets.size()) - 1;
    }
    if (index < 0) {
      error = "no sheet named '" + name + "'";
      return false;
    }
    book.book.activeSheet = index;
    return true;
  }
  if (verb == "SELECT") {
    std::string refs = joinFrom(args, 1);
    // SELECT CHART in any case makes sure a chart exists and marks it selected.
    if (upper(refs) == "CHART") {
      if (sheet.chartCount == 0) sheet.chartCount = 1;
      sheet.chartSelected = true;
      return true;
    }
    // A sheet named before the cells ("Sheet2!B3") is activated first, as a click on it would.
    std::string named, cells;
    xl::splitSheet(refs, named, cells);
    int index = named.empty() ? book.book.activeSheet : book.book.sheetIndex(named);
    if (index < 0) {
      error = "no sheet named '" + named + "'";
      return false;
    }
    // The cells are read on that sheet: a user clicks a sheet by its name, quoted or not.
    xl::Sheet& target = *book.book.sheets[static_cast<size_t>(index)];
    // The reference is resolved before the sheet is activated, so a bad reference throws with the
    // active sheet unchanged.
    std::vector<xl::Area> areas = xl::resolveReference(book, target, cells);
    book.book.activeSheet = index;
    target.selection = areas;
    target.activeRow = areas.front().row1;
    target.activeCol = areas.front().col1;
    target.chartSelected = false;
    return true;
  }
  if (verb == "SET" || verb == "FORMAT") {
    if (args.size() < 3) {
      error = "EXCEL " + verb + " needs cells and a value";
      return false;
    }
    std::vector<xl::Area> areas = xl::resolveReference(book, sheet, args[1]);
    // SET passes the text as a BSTR through putCell, so it is read like a typed entry: numbers,
    // TRUE or FALSE, and the leading apostrophe. FORMAT stores the joined text as the number
    // format.
    std::wstring text = std::wstring(standin::widen(joinFrom(args, 2)));
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text.c_str());
    // Both actions act on the active sheet, whatever sheet the reference names.
    xl::forEachCellOf(areas, [&](int r, int c) {
      if (verb == "SET") {
        xl::putCell(sheet.at(r, c), v);
        widenForTyped(book.book, sheet, r, c);
      } else {
        sheet.at(r, c).editFormat().numberFormat = joinFrom(args, 2);
      }
    });
    VariantClear(&v);
    book.saved = false;
    return true;
  }
  if (verb == "WIDTH") {
    // EXCEL WIDTH B:C 2.5: the columns' width in characters, as Format Column Width sets it.
    char* end = nullptr;
    // Exactly three arguments are needed, and the whole third one must parse as a number, so 2.5x
    // is refused.
    double chars = args.size() == 3 ? std::strtod(args[2].c_str(), &end) : -1;
    if (args.size() != 3 || end != args[2].c_str() + args[2].size() || !(chars >= 0 && chars <= 255)) {
      error = "EXCEL WIDTH needs columns and a width from 0 to 255 characters";
      return false;
    }
    int mdw = xl::maxDigitWidth(book.book);
    for (const xl::Area& a : xl::resolveReference(book, sheet, args[1]))
      sheet.columns.set(a.col1, a.col2, xl::keptWidthOf(chars, mdw));
    book.saved = false;
    return true;
  }
  if (verb == "NAME") {
    if (args.size() < 3) {
      error = "EXCEL NAME needs a name and what it refers to";
      return false;
    }
    std::string s, name;
    xl::splitSheet(args[1], s, name);
    // A name such as Sheet2!Total is scoped to that sheet and a bare name to the workbook (-1); an
    // unknown sheet is refused.
    int scope = s.empty() ? -1 : book.book.sheetIndex(s);
    if (!xl::validName(name) || (!s.empty() && scope < 0)) {
      error = "bad name '" + args[1] + "'";
      return false;
    }
    std::string refersTo = joinFrom(args, 2);
    // A leading = is dropped from what the name refers to.
    if (!refersTo.empty() && refersTo[0] == '=') refersTo.erase(0, 1);
    book.book.names.push_back(xl::DefinedName{name, scope, refersTo, false});
    return true;
  }
  if (verb == "SAVE" || verb == "SAVEAS") {
    // SAVE writes to the book's own file. SAVEAS writes to the given path and, after that
    // succeeds, renames the book to the text after the last '/', so out/a.xlsx gives a.xlsx.
    std::string path = verb == "SAVE" ? book.fullName : joinFrom(args, 1);
    if (path.empty() || (verb == "SAVE" && !book.hasFile())) {
      error = "the workbook has no file yet";
      return false;
    }
    std::string reason;
    if (!xl::writeXlsx(path, book.book, reason)) {
      error = reason;
      return false;
    }
    if (verb == "SAVEAS") {
      book.fullName = path;
      book.name = path.substr(path.rfind('/') + 1);
    }
    book.saved = true;
    return true;
  }
  if (verb == "CLOSE") {
    std::string name = joinFrom(args, 1);
    // Without a name CLOSE closes the active book; with one the match ignores case, and the last
    // matching book wins.
    std::shared_ptr<xl::OpenBook> target = in->active;
    if (!name.empty()) {
      target.reset();
      for (auto& b : in->books)
        if (xl::equalNoCase(b->name, name)) target = b;
      if (!target) {
        error = "no workbook named '" + name + "'";
        return false;
      }
    }
    in->close(target);
    return true;
  }
  error = "unknown EXCEL action '" + args[0] + "'";
  return false;
}
}  // namespace

// Every failure thrown by an action becomes a message in error, and the call then answers false.
bool excelScriptCommand(const std::vector<std::string>& args, std::string& error) {
  error.clear();
  if (args.empty()) {
    error = "EXCEL needs an action";
    return false;
  }
  try {
    return run(args, error);
  } catch (const xl::XlError& e) {
    error = e.description;
  } catch (const xl::ComFailure& f) {
    // The HRESULT is printed as an unsigned decimal number.
    error = "automation error " + std::to_string(static_cast<unsigned long>(static_cast<DWORD>(f.hr)));
  } catch (const std::bad_alloc&) {
    error = "Not enough memory";
  } catch (const std::exception& e) {
    error = std::string("Unexpected error: ") + e.what();
  }
  return false;
}

DWORD startUserExcel(bool withWorkbook) {
  auto instance = xl::startInstance(true);
  if (withWorkbook) instance->addBook();
  IDispatch* app = xl::makeApplication(instance);
  // After registering in the running-object table, the application's own reference is released.
  static_cast<xl::XlApplication*>(app)->registerRunning();
  app->Release();  // the running-object table keeps it
  return instance->processId;
}

DWORD startOrphanExcel(const std::string& caption) {
  auto instance = xl::startInstance(false);
  // The instance is not registered in the running-object table, so userExcel never finds it.
  instance->userControl = true;  // nobody releases it: it stays until its process is ended
  instance->caption = caption;
  standin::setWindowTitle(instance->window, instance->shownCaption());
  return instance->processId;
}

size_t excelInstanceCount() {
  return xl::instances().size();
}

long excelStartCount() {
  return xl::counters().starts;
}
long excelWorkbookOpenCount() {
  return xl::counters().workbookOpens;
}

bool excelProcessRunning(DWORD processId) {
  for (auto& i : xl::instances())
    if (i->processId == processId && i->alive) return true;
  return false;
}

void endAllExcel() {
  std::vector<std::shared_ptr<Instance>> all = xl::instances();
  for (auto& i : all) i->end();
}

void setExcelInstalled(bool installed) {
  xl::registerExcelClass(installed);
}
void setExcelVersion(const std::string& version) {
  xl::g_excelVersion = version;
}

long excelReferenceCount() {
  long n = 0;
  // Counts references held by clients, leaving out the one the running-object table holds for each
  // registered instance.
  for (auto& i : xl::instances()) n += i->references - (i->runningEntry ? 1 : 0);
  return n;
}

std::string excelUserState() {
  auto in = userExcel();
  if (!in || !in->active) return std::string();
  xl::Sheet& sheet = activeSheet(*in);
  std::string sel;
  for (const xl::Area& a : sheet.selection) sel += (sel.empty() ? "" : ",") + xl::areaAddress(a);
  // Answers the book, the sheet and then either "chart" or the selected areas joined by commas;
  // empty when Excel or its book is missing.
  return in->active->name + " " + sheet.name + " " + (sheet.chartSelected ? "chart" : sel);
}

}  // namespace standin
