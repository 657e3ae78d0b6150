// Blocks of texts between the plug-in and a worksheet: a two-dimensional array of texts
// written in one call, and a range read back into rows of texts.
#include "ExcelRangeCalls.h"
#include "afxwin.h"

using namespace ExcelRangeCalls;

namespace {

// The block waiting for WriteTextArray: (row, column) from 0. It lives as long as the plug-in.
COleSafeArray g_textArray;

// The texts Excel shows for its error values (0x800A0000 plus the code).
const struct {
  SCODE code;
  LPCTSTR text;
} kErrorTexts[] = {
    {static_cast<SCODE>(0x800A07D0), _T("#NULL!")},  {static_cast<SCODE>(0x800A07D7), _T("#DIV/0!")},
    {static_cast<SCODE>(0x800A07DF), _T("#VALUE!")}, {static_cast<SCODE>(0x800A07E7), _T("#REF!")},
    {static_cast<SCODE>(0x800A07ED), _T("#NAME?")},  {static_cast<SCODE>(0x800A07F4), _T("#NUM!")},
    {static_cast<SCODE>(0x800A07FA), _T("#N/A")}};

// The text of one value of a range: numbers as "%g", texts as they are, and every other kind
// as the text it stands for, so that each cell gives one text.
CString textOfValue(VARIANT& value) {
  CString text;
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      break;
    case VT_R8:
      text.Format(_T("%g"), value.dblVal);
      break;
    case VT_BSTR:
      text = CString(value.bstrVal);
      break;
    case VT_BOOL:
      text = value.boolVal ? _T("TRUE") : _T("FALSE");
      break;
    case VT_DATE:
      text = COleDateTime(value.date).Format();
      break;
    case VT_ERROR:
      text = _T("#N/A");
      for (const auto& error : kErrorTexts)
        if (error.code == value.scode) text = error.text;
      break;
    default: {
      COleVariant other(value);
      other.ChangeType(VT_BSTR);
      text = CString(other.bstrVal);
      break;
    }
  }
  return text;
}

// Range(start) resized to rows x columns, given the block's values.
void writeBlock(LPCTSTR start, long rows, long columns, const VARIANT& block) {
  COleDispatchDriver first(startCell(start));
  static BYTE params[] = VTS_VARIANT VTS_VARIANT;
  COleVariant rowSize(rows), columnSize(columns);
  LPDISPATCH resized = nullptr;
  first.InvokeHelper(kResize, DISPATCH_PROPERTYGET, VT_DISPATCH, &resized, params,
                     static_cast<const VARIANT*>(&rowSize), static_cast<const VARIANT*>(&columnSize));
  COleDispatchDriver target(resized);
  target.SetProperty(ExcelDispId::kRangeValue, VT_VARIANT, &block);
}

void putText(COleSafeArray& array, long row, long column, LPCTSTR text) {
  long index[2] = {row, column};
  COleVariant element(text);
  array.PutElement(index, element.bstrVal);  // the array keeps a copy
}
}  // namespace

int ExcelRangeTools::CreateTextArray(int rows, int columns) {
  if (rows <= 0 || columns <= 0) return 0;
  return atEdge(0, [&] {
    DWORD counts[2] = {static_cast<DWORD>(rows), static_cast<DWORD>(columns)};
    g_textArray.Create(VT_BSTR, 2, counts);
    return 1;
  });
}

void ExcelRangeTools::SetArrayText(LPCTSTR text, int row, int column) {
  long lastRow = 0, lastColumn = 0;
  g_textArray.GetUBound(1, &lastRow);
  g_textArray.GetUBound(2, &lastColumn);
  if (row < 0 || column < 0 || row > lastRow || column > lastColumn) return;
  putText(g_textArray, row, column, text ? text : _T(""));
}

int ExcelRangeTools::WriteTextArray(LPCTSTR start) {
  if (g_textArray.GetElemSize() == 0) return 1;  // nothing to write
  if (!start || !*start) return 0;
  int written = atEdge(0, [&] {
    long lastRow = 0, lastColumn = 0;
    g_textArray.GetUBound(1, &lastRow);
    g_textArray.GetUBound(2, &lastColumn);
    writeBlock(start, lastRow + 1, lastColumn + 1, g_textArray);
    return 1;
  });
  g_textArray.Clear();
  return written;
}

void ExcelRangeTools::FillRowColumnLabels(LPCTSTR start, int columns, int rows) {
  if (!ExcelUtils::s_worksheet.m_lpDispatch) {
    AfxMessageBox(_T("Please specific a worksheet."), MB_OK);
    return;
  }
  if (rows <= 0 || columns <= 0) return;
  atEdge(0, [&] {
    COleSafeArray labels;
    DWORD counts[2] = {static_cast<DWORD>(rows), static_cast<DWORD>(columns)};
    labels.Create(VT_BSTR, 2, counts);
    for (long i = 0; i < rows; ++i)
      for (long j = 0; j < columns; ++j) {
        CString label;
        label.Format(_T("r%ldc%ld"), i, j);
        putText(labels, i, j, label);
      }
    writeBlock(start, rows, columns, labels);
    return 1;
  });
}

int ExcelRangeTools::ReadRangeTexts(CRangeTextRows& table, LPCTSTR reference) {
  if (!reference || !*reference) return 0;
  return atEdge(0, [&] {
    COleDispatchDriver range(worksheetRange(reference));
    VARIANT raw;
    range.InvokeHelper(ExcelDispId::kRangeValue, DISPATCH_PROPERTYGET, VT_VARIANT, &raw, VTS_NONE);
    COleSafeArray values;
    values.Attach(raw);  // one cell gives no array: refused here
    long firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    values.GetLBound(1, &firstRow);
    values.GetUBound(1, &lastRow);
    values.GetLBound(2, &firstColumn);
    values.GetUBound(2, &lastColumn);
    CRangeTextRows rows;
    for (long r = firstRow; r <= lastRow; ++r) {
      auto row = std::make_unique<CStringArrayEx>();
      for (long c = firstColumn; c <= lastColumn; ++c) {
        long index[2] = {r, c};
        COleVariant element;
        values.GetElement(index, static_cast<VARIANT*>(&element));
        row->Add(textOfValue(element));
      }
      rows.push_back(std::move(row));
    }
    for (auto& row : rows) table.push_back(std::move(row));
    return 1;
  });
}
