// AcDbTable: a grid of text cells placed in a drawing; a cell may hold a field, which the
// table keeps in its anonymous "*T" block record so the field finds its table through its owners.
// As in the host, a table is a block reference of that record.
#pragma once
#include "dbblkref.h"
#include "AcValue.h"
#include "acstring.h"
#include "gepnt3d.h"
#include <vector>
HOST_API_BEGIN

class AcDbField;

namespace AcDb {
enum CellType { kUnknownCell = 0, kTextCell = 1, kBlockCell = 2, kMultipleContentCell = 3 };
}

class AcDbTable : public AcDbBlockReference {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTable);
  // Sizes of a new row or column, in drawing units.
  static constexpr double kDefaultRowHeight = 8.0;
  static constexpr double kDefaultColumnWidth = 20.0;
  // A limit on rows times columns, so a damaged file cannot ask for an endless grid.
  static constexpr Adesk::UInt32 kMaxCells = 1000000;

  AcDbTable();
  ~AcDbTable() override;

  // The grid: rows and columns are counted from 0; a table has at least one of each.
  Adesk::UInt32 numRows() const { return static_cast<Adesk::UInt32>(m_rowHeights.size()); }
  Adesk::UInt32 numColumns() const { return static_cast<Adesk::UInt32>(m_columnWidths.size()); }
  Acad::ErrorStatus setSize(int rows, int columns);
  Acad::ErrorStatus setNumRows(int rows) { return setSize(rows, static_cast<int>(numColumns())); }
  Acad::ErrorStatus setNumColumns(int columns) { return setSize(static_cast<int>(numRows()), columns); }
  double rowHeight(int row) const;
  double columnWidth(int column) const;
  Acad::ErrorStatus setRowHeight(int row, double height);
  Acad::ErrorStatus setRowHeight(double height);
  Acad::ErrorStatus setColumnWidth(int column, double width);
  Acad::ErrorStatus setColumnWidth(double width);
  double width() const;
  double height() const;

  // The position (insertion point) is the top-left corner; rows run down and columns to the
  // right. The block record is null until the table is first closed in a database.
  // Makes the block record and moves fields of a copied table into it.
  Acad::ErrorStatus recomputeTableBlock(bool forceUpdate = true);

  // Cell contents. A cell with a field shows the field's value.
  AcDb::CellType cellType(int row, int column) const;
  Acad::ErrorStatus setCellType(int row, int column, AcDb::CellType type);
  bool isEmpty(int row, int column) const;
  // A copy the caller frees with acutDelString; null for a cell outside the table.
  ACHAR* textString(int row, int column) const;
  Acad::ErrorStatus textString(int row, int column, AcString& text) const;
  // kForEditing gives a field's code, kIgnoreMtextFormat drops multiline-text formatting.
  Acad::ErrorStatus textString(int row, int column, AcValue::FormatOption option, AcString& text) const;
  // Plain text; a field the cell held is erased.
  Acad::ErrorStatus setTextString(int row, int column, const ACHAR* text);

  // Fields of cells. setField adds a new field to the drawing (open for write: the caller
  // closes it); setFieldId moves a field of the drawing into the cell; a null id removes it.
  AcDbObjectId fieldId(int row, int column) const;
  AcDbObjectId getFieldId(int row, int column) const { return fieldId(row, column); }
  Acad::ErrorStatus getFieldId(int row, int column, AcDbObjectId& id) const;
  Acad::ErrorStatus setFieldId(int row, int column, const AcDbObjectId& fieldId);
  Acad::ErrorStatus setField(int row, int column, int content, AcDbField* field, AcDbObjectId& fieldId);
  using AcDbObject::setField;

  // The cell under a point seen along the view direction, with apertures around the cell edges.
  bool hitTest(const AcGePoint3d& point, const AcGeVector3d& viewDirection, double xAperture,
               double yAperture, int& row, int& column) const;

  // A selected range of cells, as while a cell is being edited. Not saved with the drawing.
  Acad::ErrorStatus setSubSelection(int rowMin, int rowMax, int columnMin, int columnMax);
  Acad::ErrorStatus getSubSelection(int& rowMin, int& rowMax, int& columnMin, int& columnMax) const;
  Acad::ErrorStatus clearSubSelection();
  bool hasSubSelection() const { return m_hasSubSelection; }
  bool isSubSelectionVisible() const { return m_hasSubSelection; }

  // The box of the grid.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  Acad::ErrorStatus subClose() override;
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  struct Cell {
    CString text;
    AcDbObjectId field;
    AcDb::CellType type = AcDb::kTextCell;
    AcDbField* pending = nullptr;  // a copied field not yet in the drawing
  };
  bool inside(int row, int column) const;
  Cell& cell(int row, int column) {
    return m_cells[static_cast<size_t>(row) * numColumns() + static_cast<size_t>(column)];
  }
  const Cell& cell(int row, int column) const {
    return m_cells[static_cast<size_t>(row) * numColumns() + static_cast<size_t>(column)];
  }
  CString displayText(const Cell& c, int option) const;
  Acad::ErrorStatus ensureBlock();
  Acad::ErrorStatus removeCellField(Cell& c);
  Acad::ErrorStatus placeField(Cell& c, AcDbField* field, AcDbObjectId& fieldId);

  std::vector<double> m_rowHeights;
  std::vector<double> m_columnWidths;
  std::vector<Cell> m_cells;  // row by row
  bool m_hasSubSelection = false;
  int m_subSelection[4] = {0, 0, 0, 0};  // row min, row max, column min, column max
};

HOST_API_END
