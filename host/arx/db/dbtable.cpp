// AcDbTable: the grid, cell texts, hit test, sub-selection, filing and copies.
// Cell fields and the table's block record are in dbtablefields.cpp.
#include "dbtable.h"
#include "standin_dbaccess.h"
#include "dbfiler.h"
#include "dbfield.h"
#include "dbstring_impl.h"
#include "standin_copy.h"
#include "standin_rxclass.h"
#include <cmath>
#include "standin_dbtext.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbTable, AcDbBlockReference)

namespace {
// Accepts only finite, strictly positive sizes, so every row and column setter and dwgInFields
// refuse NaN, infinities, zero and negatives, and the running edges in hitTest only grow.
bool validSize(double v) {
  return std::isfinite(v) && v > 0;
}

}  // namespace

namespace standin {
// Multiline-text formatting dropped: \P breaks lines, \~ is a hard space, \S stacks a
// fraction, codes ending in ';' (font, height, colour, ...) and toggles (\L \O \K) vanish,
// unescaped braces group and vanish.
CString stripMTextFormat(const CString& s) {
  CString out;
  const int n = s.GetLength();
  for (int i = 0; i < n; ++i) {
    TCHAR c = s[i];
    // Braces not preceded by a backslash only group formatting, so they are dropped; a backslash
    // that is the last character is kept as plain text.
    if (c == _T('{') || c == _T('}')) continue;
    if (c != _T('\\') || i + 1 >= n) {
      out += c;
      continue;
    }
    TCHAR code = s[++i];
    switch (code) {
      case _T('P'):
        out += _T('\n');
        break;
      case _T('~'):
        out += _T(' ');
        break;
      case _T('\\'):
      case _T('{'):
      case _T('}'):
        out += code;
        break;
      case _T('L'):
      case _T('l'):
      case _T('O'):
      case _T('o'):
      case _T('K'):
      case _T('k'):
        break;
      // Takes everything up to the next ';' (or to the end if there is none) and turns '^' and '#'
      // into '/', so \S1#2; gives 1/2.
      case _T('S'): {
        int end = s.Find(_T(';'), i + 1);
        CString stacked = s.Mid(i + 1, (end < 0 ? n : end) - i - 1);
        stacked.Replace(_T('^'), _T('/'));
        stacked.Replace(_T('#'), _T('/'));
        out += stacked;
        // i lands on the ';', which the loop's increment then skips; without a ';' i becomes n and
        // the scan ends.
        i = end < 0 ? n : end;
        break;
      }
      // Codes with an argument drop everything through their ';', so \H2.5;x leaves x; an
      // unterminated code drops the rest of the string.
      case _T('f'):
      case _T('F'):
      case _T('H'):
      case _T('C'):
      case _T('c'):
      case _T('W'):
      case _T('Q'):
      case _T('T'):
      case _T('A'):
      case _T('p'): {
        int end = s.Find(_T(';'), i + 1);
        i = end < 0 ? n : end;
        break;
      }
      // Any other code is kept with its backslash.
      default:
        out += _T('\\');
        out += code;
        break;
    }
  }
  return out;
}
}  // namespace standin

// Starts as one cell of default height and width, so numRows and numColumns are never 0 and back()
// in setSize always has an element.
AcDbTable::AcDbTable()
    : m_rowHeights(1, kDefaultRowHeight), m_columnWidths(1, kDefaultColumnWidth), m_cells(1) {}

// A cell owns its pending field until recomputeTableBlock places it, so any still pending are
// freed here.
AcDbTable::~AcDbTable() {
  for (Cell& c : m_cells) delete c.pending;
}

// Negative values are rejected before the casts, so they cannot wrap to large unsigned counts.
bool AcDbTable::inside(int row, int column) const {
  return row >= 0 && column >= 0 && static_cast<Adesk::UInt32>(row) < numRows() &&
         static_cast<Adesk::UInt32>(column) < numColumns();
}

Acad::ErrorStatus AcDbTable::setSize(int rows, int columns) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The product is taken in 64 bits: 100000 by 100000 is 10^10 cells, which is refused against
  // kMaxCells instead of overflowing.
  if (rows < 1 || columns < 1 ||
      static_cast<Adesk::UInt64>(rows) * static_cast<Adesk::UInt64>(columns) > kMaxCells)
    return Acad::eInvalidInput;
  // Cells that fall outside lose their fields.
  for (int r = 0; r < static_cast<int>(numRows()); ++r)
    for (int c = 0; c < static_cast<int>(numColumns()); ++c)
      if (r >= rows || c >= columns) removeCellField(cell(r, c));
  // Cells keep their row and column, not their index: going from 3 to 2 columns, cell (1,1) moves
  // from index 4 to 3.
  std::vector<Cell> cells(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int r = 0; r < rows && r < static_cast<int>(numRows()); ++r)
    for (int c = 0; c < columns && c < static_cast<int>(numColumns()); ++c) {
      Cell& from = cell(r, c);
      cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] = from;
      // Ownership of a pending field passes to the new cell, and the old cell stops pointing at
      // it.
      from.pending = nullptr;
    }
  m_cells.swap(cells);
  // Added rows and columns copy the size of the last existing one: heights {8, 12} grown to 4 rows
  // become {8, 12, 12, 12}.
  m_rowHeights.resize(static_cast<size_t>(rows), m_rowHeights.back());
  m_columnWidths.resize(static_cast<size_t>(columns), m_columnWidths.back());
  // A sub-selection reaching past the new last row or column is dropped rather than clipped.
  if (m_hasSubSelection && (m_subSelection[1] >= rows || m_subSelection[3] >= columns))
    m_hasSubSelection = false;
  recordModified();
  return Acad::eOk;
}

double AcDbTable::rowHeight(int row) const {
  return row >= 0 && static_cast<Adesk::UInt32>(row) < numRows() ? m_rowHeights[static_cast<size_t>(row)] : 0;
}
double AcDbTable::columnWidth(int column) const {
  return column >= 0 && static_cast<Adesk::UInt32>(column) < numColumns()
             ? m_columnWidths[static_cast<size_t>(column)]
             : 0;
}

Acad::ErrorStatus AcDbTable::setRowHeight(int row, double height) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!inside(row, 0)) return Acad::eInvalidIndex;
  if (!validSize(height)) return Acad::eInvalidInput;
  m_rowHeights[static_cast<size_t>(row)] = height;
  recordModified();
  return Acad::eOk;
}
// Sets every existing row to the same height; the row count stays as it is.
Acad::ErrorStatus AcDbTable::setRowHeight(double height) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!validSize(height)) return Acad::eInvalidInput;
  m_rowHeights.assign(m_rowHeights.size(), height);
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTable::setColumnWidth(int column, double width) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!inside(0, column)) return Acad::eInvalidIndex;
  if (!validSize(width)) return Acad::eInvalidInput;
  m_columnWidths[static_cast<size_t>(column)] = width;
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTable::setColumnWidth(double width) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!validSize(width)) return Acad::eInvalidInput;
  m_columnWidths.assign(m_columnWidths.size(), width);
  recordModified();
  return Acad::eOk;
}

double AcDbTable::width() const {
  double w = 0;
  for (double v : m_columnWidths) w += v;
  return w;
}
double AcDbTable::height() const {
  double h = 0;
  for (double v : m_rowHeights) h += v;
  return h;
}

// The box spans height() downward and width() to the right at the table's z: position (10, 50, 0),
// width 40 and height 16 give (10, 34, 0) to (50, 50, 0).
Acad::ErrorStatus AcDbTable::getGeomExtents(AcDbExtents& extents) const {
  const AcGePoint3d at = position();
  return extents.set(AcGePoint3d(at.x, at.y - height(), at.z), AcGePoint3d(at.x + width(), at.y, at.z));
}

AcDb::CellType AcDbTable::cellType(int row, int column) const {
  return inside(row, column) ? cell(row, column).type : AcDb::kUnknownCell;
}

Acad::ErrorStatus AcDbTable::setCellType(int row, int column, AcDb::CellType type) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!inside(row, column)) return Acad::eInvalidIndex;
  if (type < AcDb::kUnknownCell || type > AcDb::kMultipleContentCell) return Acad::eInvalidInput;
  cell(row, column).type = type;
  recordModified();
  return Acad::eOk;
}

// A cell is empty only with no text, no field id and no pending copy; cells outside the table
// count as empty.
bool AcDbTable::isEmpty(int row, int column) const {
  if (!inside(row, column)) return true;
  const Cell& c = cell(row, column);
  return c.text.IsEmpty() && c.field.isNull() && !c.pending;
}

ACHAR* AcDbTable::textString(int row, int column) const {
  if (!inside(row, column)) return nullptr;
  return standin::newString(displayText(cell(row, column), AcValue::kFormatOptionNone));
}

Acad::ErrorStatus AcDbTable::textString(int row, int column, AcString& text) const {
  return textString(row, column, AcValue::kFormatOptionNone, text);
}

Acad::ErrorStatus AcDbTable::textString(int row, int column, AcValue::FormatOption option,
                                        AcString& text) const {
  text.setEmpty();
  if (!inside(row, column)) return Acad::eInvalidIndex;
  text = displayText(cell(row, column), option).GetString();
  return Acad::eOk;
}

// What a cell shows: its field's value (a text field with its children's values in place of
// their codes, so a child evaluated on its own shows at once), else its text.
CString AcDbTable::displayText(const Cell& c, int option) const {
  // The field is read in place: it may be open for write while it is being evaluated.
  const AcDbField* f = c.pending;
  // A pending copy takes precedence; otherwise the field comes straight from its id's stub, and a
  // null, invalid or erased id falls back to the cell's text.
  if (!f && c.field.isValid() && !c.field.isErased()) f = AcDbField::cast(c.field.stub()->object);
  CString text;
  if (!f)
    text = c.text;
  else if (option & AcValue::kForEditing)
    text = standin::fieldCode(f, AcDbField::kFieldCode | AcDbField::kAddMarkers);
  else if (f->isTextField())
    text = standin::fieldCode(f, AcDbField::kEvaluatedChildren);
  else
    text = standin::fieldValueText(f);
  return (option & AcValue::kIgnoreMtextFormat) ? standin::stripMTextFormat(text) : text;
}

Acad::ErrorStatus AcDbTable::setTextString(int row, int column, const ACHAR* text) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!inside(row, column)) return Acad::eInvalidIndex;
  Cell& c = cell(row, column);
  // The field goes first; if removing it fails, the cell's text is left as it was.
  Acad::ErrorStatus es = removeCellField(c);
  if (es != Acad::eOk) return es;
  c.text = text ? text : _T("");
  recordModified();
  return Acad::eOk;
}

// The point is carried along the view direction into the table's plane (parallel to XY).
bool AcDbTable::hitTest(const AcGePoint3d& point, const AcGeVector3d& viewDirection, double xAperture,
                        double yAperture, int& row, int& column) const {
  row = column = -1;
  const AcGePoint3d at = position();
  AcGePoint3d p = point;
  // Moves the point by t = (table z - point z) / direction z: a point at z 10 seen along (0, 0,
  // -1) over a table at z 0 lands at z 0. A zero direction leaves the point as it is.
  if (std::fabs(viewDirection.z) > 1e-12)
    p = point + viewDirection * ((at.z - point.z) / viewDirection.z);
  else if (viewDirection.length() > 0)
    return false;  // looking along the table's plane
  const double dx = p.x - at.x;
  // Measured downward from the top edge, because rows run down from the insertion point.
  const double dy = at.y - p.y;
  const double xa = std::fabs(xAperture), ya = std::fabs(yAperture);
  if (dx < -xa || dx > width() + xa || dy < -ya || dy > height() + ya) return false;
  // A point on an edge between two cells belongs to the later one; the far edges to the last.
  double edge = 0;
  // Starts at the last column, so a point past the right edge but within the aperture maps to it;
  // with widths {20, 30}, dx 20 gives column 1 and dx 0 gives column 0.
  column = static_cast<int>(numColumns()) - 1;
  for (size_t i = 0; i < m_columnWidths.size(); ++i) {
    edge += m_columnWidths[i];
    if (dx < edge) {
      column = static_cast<int>(i);
      break;
    }
  }
  edge = 0;
  row = static_cast<int>(numRows()) - 1;
  for (size_t i = 0; i < m_rowHeights.size(); ++i) {
    edge += m_rowHeights[i];
    if (dy < edge) {
      row = static_cast<int>(i);
      break;
    }
  }
  return true;
}

Acad::ErrorStatus AcDbTable::setSubSelection(int rowMin, int rowMax, int columnMin, int columnMax) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Both corners must lie in the table and be ordered; one cell has rowMin == rowMax and columnMin
  // == columnMax.
  if (rowMin > rowMax || columnMin > columnMax || !inside(rowMin, columnMin) || !inside(rowMax, columnMax))
    return Acad::eInvalidIndex;
  m_subSelection[0] = rowMin;
  m_subSelection[1] = rowMax;
  m_subSelection[2] = columnMin;
  m_subSelection[3] = columnMax;
  // recordModified is not called, matching dwgOutFields, which does not file the selection.
  m_hasSubSelection = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::getSubSelection(int& rowMin, int& rowMax, int& columnMin, int& columnMax) const {
  if (!m_hasSubSelection) return Acad::eNotApplicable;
  rowMin = m_subSelection[0];
  rowMax = m_subSelection[1];
  columnMin = m_subSelection[2];
  columnMax = m_subSelection[3];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::clearSubSelection() {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  m_hasSubSelection = false;
  return Acad::eOk;
}

bool AcDbTable::subGetProperty(const ACHAR* name, AcValue& value) const {
  // Names are compared without case; a null name or any other name goes to AcDbBlockReference.
  if (name && _tcsicmp(name, _T("Rows")) == 0) return value.set(static_cast<Adesk::Int32>(numRows()));
  if (name && _tcsicmp(name, _T("Columns")) == 0) return value.set(static_cast<Adesk::Int32>(numColumns()));
  if (name && _tcsicmp(name, _T("Width")) == 0) return value.set(width());
  if (name && _tcsicmp(name, _T("Height")) == 0) return value.set(height());
  return AcDbBlockReference::subGetProperty(name, value);
}

// A copy has no block record and holds copies of the cells' fields until it is closed in a
// drawing, which gives it a block of its own (see recomputeTableBlock).
AcDbObject* AcDbTable::cloneData() const {
  auto* t = static_cast<AcDbTable*>(standin::copyObjectData(this));
  if (!t) return nullptr;
  // Cleared so that ensureBlock, when the copy is closed in a drawing, makes a new *T record
  // instead of sharing the source's.
  t->setBlockTableRecord(AcDbObjectId());
  for (size_t i = 0; i < m_cells.size() && i < t->m_cells.size(); ++i) {
    const Cell& from = m_cells[i];
    Cell& to = t->m_cells[i];
    // The copy drops the source's field id and keeps a clone of the source's field as its own
    // pending field.
    to.field.setNull();
    const AcDbField* f = from.pending;
    if (!f && from.field.isValid() && !from.field.isErased()) f = AcDbField::cast(from.field.stub()->object);
    if (f) to.pending = static_cast<AcDbField*>(f->cloneData());
  }
  return t;
}

Acad::ErrorStatus AcDbTable::dwgOutFields(AcDbDwgFiler* f) const {
  // Writes row heights, then column widths, then the cells row by row, the order dwgInFields reads
  // them in; pending fields are not written.
  AcDbBlockReference::dwgOutFields(f);
  f->beginList("rowHeights", static_cast<int>(m_rowHeights.size()));
  for (size_t i = 0; i < m_rowHeights.size(); ++i) {
    f->beginItem(static_cast<int>(i));
    f->writeDouble("height", m_rowHeights[i]);
    f->endItem();
  }
  f->endList();
  f->beginList("columnWidths", static_cast<int>(m_columnWidths.size()));
  for (size_t i = 0; i < m_columnWidths.size(); ++i) {
    f->beginItem(static_cast<int>(i));
    f->writeDouble("width", m_columnWidths[i]);
    f->endItem();
  }
  f->endList();
  f->beginList("cells", static_cast<int>(m_cells.size()));
  for (size_t i = 0; i < m_cells.size(); ++i) {
    f->beginItem(static_cast<int>(i));
    f->writeString("text", m_cells[i].text);
    f->writeInt64("type", m_cells[i].type);
    f->writeHardId("field", m_cells[i].field);
    f->endItem();
  }
  f->endList();
  return Acad::eOk;
}

// A record whose sizes or cells do not make a whole grid is refused, and with it the file.
Acad::ErrorStatus AcDbTable::dwgInFields(AcDbDwgFiler* f) {
  AcDbBlockReference::dwgInFields(f);
  // Fails on fewer than one item, more than kMaxCells items, or any unreadable or invalid size,
  // and stops at the first bad item.
  auto readSizes = [f](const char* list, const char* key, std::vector<double>& out) {
    int n = f->beginList(list, 0);
    out.clear();
    bool ok = n >= 1 && static_cast<Adesk::UInt32>(n) <= kMaxCells;
    for (int i = 0; ok && i < n; ++i) {
      f->beginItem(i);
      double v = 0;
      ok = f->readDouble(key, v) && validSize(v);
      out.push_back(v);
      f->endItem();
    }
    f->endList();
    return ok;
  };
  if (!readSizes("rowHeights", "height", m_rowHeights) || !readSizes("columnWidths", "width", m_columnWidths))
    return Acad::eInvalidInput;
  // The cell list must hold exactly rows times columns entries: 3 rows and 4 columns need 12
  // cells.
  Adesk::UInt64 expected = static_cast<Adesk::UInt64>(numRows()) * numColumns();
  int n = f->beginList("cells", 0);
  bool ok = expected <= kMaxCells && static_cast<Adesk::UInt64>(n) == expected;
  std::vector<Cell> cells;
  for (int i = 0; ok && i < n; ++i) {
    f->beginItem(i);
    Cell c;
    int64_t type = AcDb::kTextCell;
    f->readString("text", c.text);
    f->readInt64("type", type);
    f->readHardId("field", c.field);
    // A type outside 0 to 3 refuses the whole record.
    ok = type >= AcDb::kUnknownCell && type <= AcDb::kMultipleContentCell;
    if (ok) c.type = static_cast<AcDb::CellType>(type);
    cells.push_back(c);
    f->endItem();
  }
  f->endList();
  if (!ok) return Acad::eInvalidInput;
  // The cells are replaced only after every one has been read and checked.
  m_cells.swap(cells);
  return Acad::eOk;
}
