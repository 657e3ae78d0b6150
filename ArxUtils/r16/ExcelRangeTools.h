// ArxUtils/r16: release 16's utility library. Routines for blocks, cloning, colours,
// dictionaries, drawing variables, enumeration and value texts, fonts, ids, messages, picks,
// polylines, symbol tables, system variables, text styles, coordinate systems, Unicode text,
// extended data and Excel (this header). The release-16 build compiles it into both plug-ins with
// the rest of ArxUtils; release 19 leaves the folder out. No code of the plug-ins calls it (in that
// build ExcelUtils derives from the Excel routines, and calls none of them): its callers are the
// tests under tests/ArxUtils/r16.
//
// The release-16 build's further Excel routines: document properties and the Excel version,
// formatting, positions, cells, comments, sheets, block writes and reads, reference texts and
// formatting collected per kind and applied in groups. They work on the one Excel connection
// of ExcelUtils (its drivers), to which they belong.
#pragma once
#include "afxdisp.h"
#include "StringArrayEx.h"
#include <memory>
#include <vector>

// Rows of texts read from a range, one array of texts per row.
typedef std::vector<std::unique_ptr<CStringArrayEx>> CRangeTextRows;

class ExcelRangeTools {
 public:
  // Workbook and application information.
  static int GetDocumentProperty(LPCTSTR name, COleVariant& value);
  static int GetWorkbookDocumentProperty(COleDispatchDriver& workbook, LPCTSTR name, COleVariant& value);
  // The workbook's last save time; the current time for a workbook never saved.
  static void GetLastSaveTime(COleDispatchDriver& workbook, COleDateTime& time);
  // The running Excel's version, or that of one started (and ended) for the question.
  static CString GetExcelVersion();
  static HWND FindExcelMainWindow();
  static int SetEditDirectlyInCell(int flag);

  // Formatting one range, given by an A1 reference. 1 done, 0 refused or failed.
  static int SetRangeFont(LPCTSTR reference, int bold, int italic);
  static int SetRangeHorizontalAlignment(LPCTSTR reference, int value);
  static int SetRangeVerticalAlignment(LPCTSTR reference, int value);
  static int SetRangeColorIndex(LPCTSTR reference, int colorIndex);
  // A colour index of -4105 (automatic) leaves the border's colour as it is.
  static int SetRangeBorder(LPCTSTR reference, int borderIndex, int weight, int lineStyle, int colorIndex);
  static int SetRangeWrapText(LPCTSTR reference);
  // Rows and columns from 1; Excel's alerts are off during the merge and back afterwards.
  static int MergeCells(int row1, int column1, int row2, int column2);

  // Position and size of a range in points; 0.0 after a failure.
  static double GetRangeLeft(LPCTSTR reference);
  static double GetRangeTop(LPCTSTR reference);
  static double GetRangeWidth(LPCTSTR reference);
  static double GetRangeHeight(LPCTSTR reference);

  // Cells, comments, sheets and navigation.
  // The value is handed to the cell and cleared.
  static int SetCellValue(int row, int column, COleVariant& value);
  static int SetCellComment(LPCTSTR reference, LPCTSTR text);
  static int GetCommentRange(COleDispatchDriver& comment, COleDispatchDriver& range);
  // shift: Excel's xlShiftDown (-4121) or xlShiftToRight (-4161).
  static int InsertCells(int row, int column, int shift);
  // The worksheet driver takes the new sheet.
  static int AddWorksheet(LPCTSTR name);
  static int GotoRange(LPCTSTR path, LPCTSTR sheetName, LPCTSTR reference, int updateLinks, int readOnly);
  static int AutoFitColumns();
  static int AutoFitRows();

  // Block write: create the array, set the texts wanted, write it from a start cell. Indexes
  // from 0; a text outside the array is not kept.
  static int CreateTextArray(int rows, int columns);
  static void SetArrayText(LPCTSTR text, int row, int column);
  // 1 when written (or when there is no array), 0 without a start cell or when Excel refused;
  // once Excel was asked, the array is gone and must be created again.
  static int WriteTextArray(LPCTSTR start);
  // Writes "r0c0", "r0c1", ... into a rows x columns block from the start cell.
  static void FillRowColumnLabels(LPCTSTR start, int columns, int rows);
  // Appends one row of texts per row of the range; every cell gives one text, so columns
  // never shift.
  static int ReadRangeTexts(CRangeTextRows& table, LPCTSTR reference);

  // Reference texts.
  static int IsValidReference(LPCTSTR reference);
  static CString GetRangeFirstCell(LPCTSTR reference);
  static CString GetRangeLastCell(LPCTSTR reference);
  static int ColumnLettersToNumber(LPCTSTR column);

  // Formatting collected per kind (rows and columns from 1), applied by one call per group of
  // references.
  static int AddPendingColor(int row1, int column1, int row2, int column2, int colorIndex);
  static int ApplyPendingColors();
  static int AddPendingFontStyle(int row1, int column1, int row2, int column2, int bold, int italic);
  static int ApplyPendingFontStyles();
  static int AddPendingHorizontalAlignment(int row1, int column1, int row2, int column2, int value);
  static int ApplyPendingHorizontalAlignments();
  static int AddPendingVerticalAlignment(int row1, int column1, int row2, int column2, int value);
  static int ApplyPendingVerticalAlignments();
  static int AddPendingWrapText(int row1, int column1, int row2, int column2);
  static int ApplyPendingWrapText();
};

// A new identifier: a GUID's fields in upper-case hexadecimal without leading zeros, with or
// without dashes; the local time (yyyymmddHHMMSS) when no GUID can be had.
CString makeUniqueId(int withDashes);
