// Excel cell references as the plug-ins write and read them: $C$R texts, ranges $B$3:$D$7,
// and column letters. Shared by both plug-ins.
#pragma once
#include "afx.h"

class CCellReference {
 public:
  // Reads the reference at the first "$": one or two column letters (A = 1 ... ZZ = 702) and
  // the row digits after them (a non-number reads as 0). Answers 0 for an empty text, no "$",
  // or no letter where one must be.
  static int ParseCellAddress(LPCTSTR reference, int& row, int& column);
  static int ParseRangeStart(LPCTSTR reference, int& row, int& column);
  // Reads the reference after the first ":", which must start with "$".
  static int ParseRangeEnd(LPCTSTR reference, int& row, int& column);
  // Column number to letters: 1 -> A, 27 -> AA, 702 -> ZZ, 703 -> AAA; 0 or less gives A.
  static CString ColumnToLetters(int column);
};
