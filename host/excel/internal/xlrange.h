// The Range object of the stand-in Excel and the formatting objects hanging off it
// (Font, Interior, Borders, Border, Comment).
#pragma once
#include "xlobject.h"
#include <functional>

namespace xl {

enum class FormatKind { Font, Interior, Borders, Border, Comment };

class XlRange : public XlSheetObject {
 public:
  XlRange(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book, std::shared_ptr<Sheet> sheet,
          std::vector<Area> areas);
  const std::shared_ptr<Sheet>& sheet() const { return m_sheet; }
  const std::vector<Area>& areas() const { return m_areas; }
  // Visits every cell of the range; raises XlError for ranges too large to visit.
  void forEachCell(const std::function<void(int row, int col)>& fn) const;
  const std::shared_ptr<OpenBook>& book() const { return m_book; }
  // What Range.Columns and Range.Rows answer: the same cells, taken as columns or rows.
  enum class Taken { Cells, Columns, Rows };
  void take(Taken taken) { m_taken = taken; }

 protected:
  const std::vector<Member>& members() const override;
  void call(DISPID id, WORD flags, Args& args, Result& result) override;
  bool answers(REFIID riid) const override;

 private:
  IDispatch* sub(std::vector<Area> areas) const;
  IDispatch* makeFormatObject(FormatKind kind, int borderIndex) const;
  void getValue(bool dates, Result& result) const;
  void putValue(const VARIANT& value);
  std::string text() const;
  void autoFit();

  std::vector<Area> m_areas;
  Taken m_taken = Taken::Cells;
};

// A formatting object of a range (xlformat.cpp).
IDispatch* makeFormatObject(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                            std::shared_ptr<Sheet> sheet, std::vector<Area> areas, FormatKind kind,
                            int borderIndex);
// Visits every cell of the areas; raises XlError for areas too large to visit.
void forEachCellOf(const std::vector<Area>& areas, const std::function<void(int row, int col)>& fn);

// Cell values as VARIANTs, in both directions.
// date1904: the cell's workbook counts dates from 1904.
void cellVariant(const Cell* cell, bool dates, VARIANT& out, bool date1904 = false);
void putCell(Cell& cell, const VARIANT& value, bool date1904 = false);

}  // namespace xl
