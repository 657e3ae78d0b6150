// The host's table commands in their command-line forms: -TABLE places a table, TABLEDIT sets
// one cell's text (a field code in it makes the cell's field), TABLELIST prints a table's cells.
#include "aced.h"
#include "dbapserv.h"
#include "dbfield.h"
#include "standin_fieldcode.h"
#include "dbsymtb.h"
#include "dbtable.h"
#include "AcFdEval.h"
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_host.h"
#include <functional>
#include "standin_array.h"
#include "standin_dbaccess.h"
#include "standin_dbtext.h"

using namespace standin::cmd;

namespace {
using standin::hostPrint;

// Sane bounds for a table typed at the command line.
const int kMaxColumns = 1000;
// Both bounds serve as the high ends of askCount in createTable, so 0 columns or 10001 rows gets
// the prompt again.
const int kMaxRows = 10000;

void printStatus(const ACHAR* what, Acad::ErrorStatus es) {
  CString msg;
  msg.Format(_T("\n%s: %s."), what, acadErrorStatusText(es));
  hostPrint(msg);
}

// A whole number in [low, high]; Enter takes the default. Asks again after a bad answer.
bool askCount(const ACHAR* format, int defaultValue, int low, int high, int& value) {
  // The default fills the %d in the format, for example "Enter number of columns <5>: ".
  CString prompt;
  prompt.Format(format, defaultValue);
  for (;;) {
    CString answer;
    // Cancel, or any reply that is not text, returns false and leaves value unchanged.
    if (getText(prompt, answer) != kValue) return false;
    answer.Trim();
    if (answer.IsEmpty()) {
      value = defaultValue;
      return true;
    }
    TCHAR* end = nullptr;
    // end must reach the string's terminator, so "12x" or "1.5" are rejected. With low 1, an
    // answer of "0" parses but is out of range, so the prompt repeats.
    long v = _tcstol(answer, &end, 10);
    if (end && !*end && v >= low && v <= high) {
      value = static_cast<int>(v);
      return true;
    }
    CString msg;
    msg.Format(_T("\nRequires an integer between %d and %d."), low, high);
    hostPrint(msg);
  }
}

// A positive size; Enter keeps the current one.
bool askSize(const ACHAR* format, double& value) {
  CString prompt;
  prompt.Format(format, value);
  for (;;) {
    CString answer;
    if (getText(prompt, answer) != kValue) return false;
    answer.Trim();
    if (answer.IsEmpty()) return true;
    TCHAR* end = nullptr;
    double v = _tcstod(answer, &end);
    // A full parse is required, and the value must be above 0 and below 1e12. "abc" leaves end at
    // the first character, so it is refused.
    if (end && !*end && v > 0 && v < 1e12) {
      value = v;
      return true;
    }
    hostPrint(_T("\nRequires a positive number."));
  }
}

// Column letters and row number from 1, as formulas name cells: (1, 27) is AA1.
CString cellName(int row, int column) {
  CString letters;
  // Works as bijective base 26. For cellName(0, 26), c starts at 27: (27-1)%26 = 0 gives 'A', then
  // c = 26/26 = 1 gives another 'A', and c becomes 0. The result is "AA1".
  for (int c = column + 1; c > 0; c = (c - 1) / 26)
    letters.Insert(0, static_cast<TCHAR>(_T('A') + (c - 1) % 26));
  CString name;
  name.Format(_T("%s%d"), letters.GetString(), row + 1);
  return name;
}

// The first table of the current space with a cell under the point (typed in the UCS), in
// drawing order.
bool tableAtPoint(AcDbDatabase* db, const AcGePoint3d& ucsPoint, AcDbObjectId& tableId, int& row,
                  int& column) {
  // Typed points are in the UCS; hitTest needs world coordinates.
  const AcGePoint3d pt = ucs() * ucsPoint;
  AcDbBlockTableRecord* space = nullptr;
  // The entity ids are copied and the space is closed before any entity is opened.
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectIdArray ids = standin::DbAccess::entities(space);
  space->close();
  for (const AcDbObjectId& id : standin::items(ids)) {
    AcDbTable* table = nullptr;
    if (acdbOpenObject(table, id, AcDb::kForRead) != Acad::eOk) continue;
    // The first table in block order whose hitTest reports a hit wins, and row and column are
    // whatever hitTest returned for it.
    bool hit = table->hitTest(pt, AcGeVector3d::kZAxis, 0, 0, row, column);
    table->close();
    if (hit) {
      tableId = id;
      return true;
    }
  }
  return false;
}

// A table by "#handle" or by a point on it.
bool pickTable(AcDbDatabase* db, const ACHAR* prompt, AcDbObjectId& tableId, int& row, int& column,
               bool& byHandle) {
  CString answer;
  if (getText(prompt, answer) != kValue) return false;
  answer.Trim();
  // -1 means "no cell chosen"; pickCell asks for row and column after a handle pick.
  row = column = -1;
  byHandle = answer.Left(1) == _T("#");
  if (byHandle) {
    AcDbTable* table = nullptr;
    // The text after '#' is taken as a hex handle. The typed open fails for an object that is not
    // a table, so one message covers both a missing handle and a wrong kind of object.
    if (db->getAcDbObjectId(tableId, false, AcDbHandle(answer.Mid(1).GetString())) != Acad::eOk ||
        acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) {
      hostPrint(CString(_T("\n")) + answer + _T(" is not a table."));
      return false;
    }
    table->close();
    return true;
  }
  AcGePoint3d pt;
  if (!parseCoordinates(answer, pt)) {
    hostPrint(_T("\nInvalid point."));
    return false;
  }
  if (tableAtPoint(db, pt, tableId, row, column)) return true;
  hostPrint(_T("\nNo table cell at that point."));
  return false;
}

// A cell by a point on it, or by "#handle" followed by its row and column numbers (from 1).
bool pickCell(AcDbDatabase* db, AcDbObjectId& tableId, int& row, int& column) {
  bool byHandle = false;
  if (!pickTable(db, _T("Pick a table cell: "), tableId, row, column, byHandle)) return false;
  if (!byHandle) return true;
  AcDbTable* table = nullptr;
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return false;
  int rows = static_cast<int>(table->numRows()), columns = static_cast<int>(table->numColumns());
  table->close();
  // The user numbers rows and columns from 1, up to the table's size, and they are shifted to
  // 0-based indices below. Row 3 becomes index 2.
  if (!askCount(_T("Enter row number <%d>: "), 1, 1, rows, row)) return false;
  if (!askCount(_T("Enter column number <%d>: "), 1, 1, columns, column)) return false;
  --row;
  --column;
  return true;
}

void createTable() {
  AcDbDatabase* db = workingDrawing();
  if (!db) return;
  int columns = 0, rows = 0;
  // Defaults are 5 columns and 1 row. Each answer is bounded by the constants above.
  if (!askCount(_T("Enter number of columns <%d>: "), 5, 1, kMaxColumns, columns)) return;
  if (!askCount(_T("Enter number of rows <%d>: "), 1, 1, kMaxRows, rows)) return;
  double width = AcDbTable::kDefaultColumnWidth, height = AcDbTable::kDefaultRowHeight;
  AcGePoint3d pt;
  // The loop continues until a point is typed. W/Width and H/Height, in any letter case, change a
  // size and ask again.
  for (;;) {
    CString answer;
    if (getText(_T("Specify insertion point or [Width/Height]: "), answer) != kValue) return;
    answer.Trim();
    if (answer.CompareNoCase(_T("W")) == 0 || answer.CompareNoCase(_T("Width")) == 0) {
      if (!askSize(_T("Specify column width <%.4f>: "), width)) return;
    } else if (answer.CompareNoCase(_T("H")) == 0 || answer.CompareNoCase(_T("Height")) == 0) {
      if (!askSize(_T("Specify row height <%.4f>: "), height)) return;
    } else if (parseCoordinates(answer, pt)) {
      break;
    } else {
      hostPrint(_T("\nInvalid point or option keyword."));
    }
  }
  auto* table = new AcDbTable();
  table->setDatabaseDefaults(db);
  // Each step runs only while es is eOk, so es carries the first failure into the check below.
  Acad::ErrorStatus es = table->setSize(rows, columns);
  if (es == Acad::eOk) es = table->setColumnWidth(width);
  if (es == Acad::eOk) es = table->setRowHeight(height);
  if (es == Acad::eOk) es = table->setPosition(pt);
  AcDbBlockTableRecord* space = nullptr;
  if (es == Acad::eOk) es = acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
  // On failure here the table is not yet in any database and belongs to this code, so it is
  // deleted.
  if (es != Acad::eOk) {
    delete table;
    printStatus(_T("Cannot create the table"), es);
    return;
  }
  // After a successful append the database owns the table. On failure it is still unowned and is
  // deleted.
  es = space->appendAcDbEntity(table);
  space->close();
  if (es != Acad::eOk) {
    delete table;
    printStatus(_T("Cannot create the table"), es);
    return;
  }
  table->close();
}

// Opens the table for write, applies the change and closes it (database reactors see it).
Acad::ErrorStatus changeTable(const AcDbObjectId& id,
                              const std::function<Acad::ErrorStatus(AcDbTable*)>& change) {
  // When the open succeeds, the table is closed whatever change returns, and the status of change
  // is passed back.
  AcDbTable* table = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(table, id, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  es = change(table);
  table->close();
  return es;
}

// The table of the current space whose cells are selected already (clicked at the command
// prompt), with the first selected cell.
bool subSelectedCell(AcDbDatabase* db, AcDbObjectId& tableId, int& row, int& column) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectIdArray ids = standin::DbAccess::entities(space);
  space->close();
  for (const AcDbObjectId& id : standin::items(ids)) {
    AcDbTable* table = nullptr;
    if (acdbOpenObject(table, id, AcDb::kForRead) != Acad::eOk) continue;
    int rowMax = 0, columnMax = 0;
    // A successful getSubSelection means the table has a selection. row and column receive the
    // start of its range, and the maxima are discarded.
    const bool selected = table->getSubSelection(row, rowMax, column, columnMax) == Acad::eOk;
    table->close();
    if (selected) {
      tableId = id;
      return true;
    }
  }
  return false;
}

// The text replaces the cell's contents; a field code in it makes a text field, which is
// evaluated once the table is closed, so that a formula can read the table.
void setCellText(AcDbDatabase* db, const AcDbObjectId& tableId, int row, int column, const CString& text) {
  // fieldId stays null unless setField succeeds, which is what decides whether evaluation runs
  // below.
  AcDbObjectId fieldId;
  Acad::ErrorStatus es = changeTable(tableId, [&](AcDbTable* t) {
    // Text without field codes becomes the plain cell text and creates no field.
    if (acdbFindFieldCodes(text).empty()) return t->setTextString(row, column, text);
    auto* field = new AcDbField(text, true);
    Acad::ErrorStatus set = t->setField(row, column, 0, field, fieldId);
    // A field that setField rejected is deleted here. Once accepted, only this pointer to it is
    // closed.
    if (set != Acad::eOk)
      delete field;
    else
      field->close();
    return set;
  });
  if (es != Acad::eOk) printStatus(_T("Cannot set the cell"), es);
  if (!fieldId.isNull()) {
    AcDbObjectIdArray ids;
    ids.append(fieldId);
    // Only the new field is evaluated, on demand, and only after changeTable has closed the table.
    acdbEvaluateFields(ids, AcDbField::kDemand, db);
  }
}

// Selecting a cell leaves every other table of the drawing without a selection.
void clearSubSelections(AcDbDatabase* db, const AcDbObjectId& except) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectIdArray ids = standin::DbAccess::entities(space);
  space->close();
  for (const AcDbObjectId& id : standin::items(ids)) {
    AcDbTable* table = nullptr;
    // The excepted table is skipped. Every other table is first opened for read, and only one that
    // has a selection is reopened for write.
    if (id == except || acdbOpenObject(table, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool selected = table->hasSubSelection();
    table->close();
    if (selected) changeTable(id, [](AcDbTable* t) { return t->clearSubSelection(); });
  }
}

// A cell selected before the command is edited without a pick.
void editTable() {
  AcDbDatabase* db = workingDrawing();
  if (!db) return;
  AcDbObjectId tableId;
  int row = -1, column = -1;
  // An existing sub-selection is used first, and a pick is requested only when no table in the
  // current space has one.
  if (!subSelectedCell(db, tableId, row, column) && !pickCell(db, tableId, row, column)) return;
  Acad::ErrorStatus es =
      changeTable(tableId, [&](AcDbTable* t) { return t->setSubSelection(row, row, column, column); });
  if (es != Acad::eOk) {
    printStatus(_T("Cannot edit the table"), es);
    return;
  }
  CString text;
  if (getText(_T("Enter cell text: "), text) == kValue) setCellText(db, tableId, row, column, text);
  // The selection is cleared whether the text was entered or cancelled.
  changeTable(tableId, [](AcDbTable* t) { return t->clearSubSelection(); });
}

}  // namespace

// Sets the text of an already sub-selected cell and clears the selection afterwards. Returns false
// when there is no database or no selection.
bool standin::cmd::setSubSelectedCellText(AcDbDatabase* db, const CString& text) {
  AcDbObjectId tableId;
  int row = -1, column = -1;
  if (!db || !subSelectedCell(db, tableId, row, column)) return false;
  setCellText(db, tableId, row, column, text);
  changeTable(tableId, [](AcDbTable* t) { return t->clearSubSelection(); });
  return true;
}

namespace {

void listTable() {
  AcDbDatabase* db = workingDrawing();
  if (!db) return;
  AcDbObjectId tableId;
  int row = -1, column = -1;
  bool byHandle = false;
  // The cell that a point pick yields is not used here; the whole table is listed.
  if (!pickTable(db, _T("Select table: "), tableId, row, column, byHandle)) return;
  AcDbTable* table = nullptr;
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return;
  CString line;
  AcGePoint3d at = table->position();
  line.Format(_T("\nTable %s: %u rows, %u columns at %g,%g,%g."),
              standin::handleText(tableId.handle()).GetString(), table->numRows(), table->numColumns(), at.x,
              at.y, at.z);
  hostPrint(line);
  // Cells are listed row by row, empty cells are skipped, and a cell holding a field is tagged
  // "(field)".
  for (int r = 0; r < static_cast<int>(table->numRows()); ++r)
    for (int c = 0; c < static_cast<int>(table->numColumns()); ++c) {
      if (table->isEmpty(r, c)) continue;
      AcString text;
      table->textString(r, c, text);
      line.Format(_T("\n  %s = \"%s\"%s"), cellName(r, c).GetString(), text.kACharPtr(),
                  table->fieldId(r, c).isNull() ? _T("") : _T(" (field)"));
      hostPrint(line);
    }
  table->close();
}

// EDITTABLECELL is registered to the same function as TABLEDIT.
[[maybe_unused]] const bool registered =
    (standin::registerHostDrawingCommand(_T("-TABLE"), createTable),
     standin::registerHostDrawingCommand(_T("TABLEDIT"), editTable),
     standin::registerHostDrawingCommand(_T("EDITTABLECELL"), editTable),
     standin::registerHostDrawingCommand(_T("TABLELIST"), listTable), true);
}  // namespace

namespace standin {
// The typed point is read in the UCS. Selections on other tables in the current space are cleared,
// then the single cell under the point is selected. Returns false with no database, an unparsable
// point or no cell there.
bool selectTableCellAt(const CString& typed) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcGePoint3d pt;
  AcDbObjectId tableId;
  int row = -1, column = -1;
  if (!db || !parseCoordinates(typed, pt) || !tableAtPoint(db, pt, tableId, row, column)) return false;
  clearSubSelections(db, tableId);
  changeTable(tableId, [&](AcDbTable* t) { return t->setSubSelection(row, row, column, column); });
  return true;
}
}  // namespace standin
