// Cell references and the search for the cell under a point.
#include "TableCellField.h"
#include "acedads.h"
#include "aced.h"
#include "afxwin.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbtable.h"
#include "resource.h"

// Builds an absolute reference with a "$" before the column and before the row. A zero or negative
// index shows the positive-index message and answers empty.
CString formatCellReference(int row, int column) {
  CString reference;
  if (row < 1 || column < 1) {
    CString message;
    message.LoadString(IDS_CELL_INDEX_POSITIVE);
    AfxMessageBox(message, MB_OK);
    return reference;
  }
  // Two letters name the columns up to ZZ (702); a third would not read back.
  if (column > 26 * 27) {
    CString format, message;
    format.LoadString(IDS_CELL_COLUMN_TOO_FAR);
    message.Format(format, column);
    AfxMessageBox(message, MB_OK);
    return reference;
  }
  // Columns 1 to 26 take one letter. From 27 on, the first letter counts whole blocks of 26 past
  // the first and the second letter holds the rest. Column 28 gives (27/26)-1 = 0, so 'A', and
  // 27%26 = 1, so 'B': row 3 reads "$AB$3". Column 702 gives "$ZZ$".
  if (column <= 26)
    reference.Format(_T("%c%c%c%d"), _T('$'), static_cast<TCHAR>(_T('A') + column - 1), _T('$'), row);
  else
    reference.Format(_T("%c%c%c%c%d"), _T('$'), static_cast<TCHAR>(_T('A') + (column - 1) / 26 - 1),
                     static_cast<TCHAR>(_T('A') + (column - 1) % 26), _T('$'), row);
  return reference;
}

CString tableCellReference(const CString& tableHandle, int row, int column) {
  // The hit test counts from 0 and references count from 1, so row 2, column 1 becomes "$B$3". A
  // row of -1 reaches 0 and gives the message and an empty result.
  const CString cell = formatCellReference(row + 1, column + 1);
  if (cell.IsEmpty()) return CString();
  return buildTableCellReference(tableHandle, cell);
}

AcGeVector3d currentViewDirection() {
  AcGeVector3d direction = AcGeVector3d::kZAxis;
  AcDbViewport* viewport = nullptr;
  // When the current viewport cannot be opened for reading, the Z axis stays.
  if (acdbOpenObject(viewport, acedGetCurViewportObjectId(), AcDb::kForRead) == Acad::eOk) {
    direction = viewport->viewDirection();
    viewport->close();
  }
  return direction;
}

bool findTableCellAt(const AcGePoint3d& point, CTableCellHit* hit, bool* anyTable) {
  // The filter is a single entry on group 0, the entity type, so only table entities are selected,
  // across the whole drawing with mode "X".
  resbuf filter{};
  filter.restype = 0;
  filter.resval.rstring = const_cast<ACHAR*>(_T("ACAD_TABLE"));
  ads_name ss;
  const bool selected = acedSSGet(_T("X"), nullptr, nullptr, &filter, ss) == RTNORM;
  // anyTable reports the selection itself, before any table is tested against the point.
  if (anyTable) *anyTable = selected;
  if (!selected) return false;
  const AcGeVector3d direction = currentViewDirection();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  Adesk::Int32 count = 0;
  acedSSLength(ss, &count);
  bool found = false;
  // The loop stops at the first table hit, so a later overlapping table is never tested; each
  // opened table is still closed.
  for (Adesk::Int32 i = 0; i < count && !found; ++i) {
    ads_name ent;
    AcDbObjectId id;
    if (acedSSName(ss, i, ent) != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) continue;
    AcDbTable* table = nullptr;
    if (acdbOpenObject(table, id, AcDb::kForRead) != Acad::eOk) continue;
    // "X" selects every layout; only a table the user can see in the current space counts.
    int row = -1, column = -1;
    if (db && table->ownerId() == db->currentSpaceId() &&
        table->hitTest(point, direction, 0, 0, row, column)) {
      // A 64-bit handle takes at most 16 hexadecimal digits, plus the terminator.
      ACHAR handle[17] = {0};
      id.handle().getIntoAsciiBuffer(handle);
      AcString text;
      table->textString(row, column, AcValue::kIgnoreMtextFormat, text);
      // hit is written only on a hit, so it must point to a result whenever a table can be hit; on
      // false it keeps what it held.
      hit->handle = handle;
      hit->row = row;
      hit->column = column;
      hit->text = text.kACharPtr();
      found = true;
    }
    table->close();
  }
  // The set is freed only after a successful selection; a failed one returned earlier with no set
  // made.
  acedSSFree(ss);
  return found;
}
