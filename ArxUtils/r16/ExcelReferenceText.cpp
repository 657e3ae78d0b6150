// Reference texts ($B$3, $B$3:$D$7, column letters) and the maker of unique identifiers.
#include "ExcelRangeCalls.h"
#include "objbase.h"

int ExcelRangeTools::IsValidReference(LPCTSTR reference) {
  // The range form is tried first: "$B$3:$D$7" parses to (3, 2) and (7, 4), all above 0, so it
  // gives 1. A text that is not a range falls through to the single-cell test.
  int row = 0, column = 0, endRow = 0, endColumn = 0;
  // A range needs both corners inside the sheet, a single cell its own.
  if (ExcelUtils::ParseRangeStart(reference, row, column) &&
      ExcelUtils::ParseRangeEnd(reference, endRow, endColumn))
    return row > 0 && column > 0 && endRow > 0 && endColumn > 0 ? 1 : 0;
  // Cleared so that values left by the failed range parse cannot pass the single-cell test.
  row = column = 0;
  return ExcelUtils::ParseCellAddress(reference, row, column) && row >= 1 && column >= 1 ? 1 : 0;
}

CString ExcelRangeTools::GetRangeFirstCell(LPCTSTR reference) {
  CString text(reference ? reference : _T(""));
  int colon = text.Find(_T(':'));
  // Takes the text before the first colon: "$B$3:$D$7" gives "$B$3". No colon, or a colon at the
  // start, gives an empty text.
  return colon >= 1 ? text.Left(colon) : CString();
}

CString ExcelRangeTools::GetRangeLastCell(LPCTSTR reference) {
  CString text(reference ? reference : _T(""));
  int colon = text.Find(_T(':'));
  // Takes the text after the first colon, "$D$7" for the same range, and is empty under the same
  // conditions as GetRangeFirstCell.
  return colon >= 1 ? text.Mid(colon + 1) : CString();
}

// <column> = number | letter [letter ...]   (A = 1, Z = 26, AA = 27, ZZ = 702)
int ExcelRangeTools::ColumnLettersToNumber(LPCTSTR column) {
  if (!column || !*column) return 0;
  int number = _ttoi(column);
  auto letter = [](TCHAR c) { return (c >= _T('A') && c <= _T('Z')) || (c >= _T('a') && c <= _T('z')); };
  // A leading positive number is the column itself ("12" gives 12). A text starting with neither a
  // positive number nor a letter gives _ttoi's value unchanged.
  if (number > 0 || !letter(column[0])) return number;
  long value = 0;
  for (const TCHAR* c = column; letter(*c); ++c) {
    // Letters count in base 26 with no zero digit: "AB" is 1 * 26 + 2 = 28. The first non-letter
    // ends the loop, so "AB12" also gives 28.
    value = value * 26 + (_totupper(*c) - _T('A') + 1);
    if (value > 0x7FFFFFF) return 0;  // no column of Excel's is that far
  }
  return static_cast<int>(value);
}

CString makeUniqueId(int withDashes) {
  CString id;
  GUID guid = {};
  if (FAILED(CoCreateGuid(&guid))) return COleDateTime::GetCurrentTime().Format(_T("%Y%m%d%H%M%S"));
  id.Format(withDashes ? _T("%X-%X-%X-%X%X-%X%X%X%X%X%X") : _T("%X%X%X%X%X%X%X%X%X%X%X"),
            static_cast<unsigned>(guid.Data1), static_cast<unsigned>(guid.Data2),
            static_cast<unsigned>(guid.Data3), static_cast<unsigned>(guid.Data4[0]),
            static_cast<unsigned>(guid.Data4[1]), static_cast<unsigned>(guid.Data4[2]),
            static_cast<unsigned>(guid.Data4[3]), static_cast<unsigned>(guid.Data4[4]),
            static_cast<unsigned>(guid.Data4[5]), static_cast<unsigned>(guid.Data4[6]),
            static_cast<unsigned>(guid.Data4[7]));
  return id;
}
