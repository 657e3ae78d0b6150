// Number formatting: the host's linear units (scientific, decimal, engineering, architectural,
// fractional) with precision and zero suppression, and the field format strings that choose
// them: units (%lu), precision (%pr), conversion (%ct4 square inches to square feet, %ct8[factor]),
// area quantity (%qf1), prefix and suffix (%ps[...,...]) and zero suppression (%zs).
#pragma once
#include "afx.h"
HOST_API_BEGIN

namespace standin {

struct ZeroSuppression {
  bool zeroFeet = false;    // 0'-6" shows as 6"
  bool zeroInches = false;  // 1'-0" shows as 1'
  bool leading = false;     // 0.50 shows as .50
  bool trailing = false;    // 0.50 shows as 0.5
  // From the DIMZIN system variable (0 to 3 for feet and inches, 4 leading, 8 trailing).
  static ZeroSuppression fromDimzin(int dimzin);
  // From a field format's %zs bits (1 zero feet, 2 zero inches, 4 leading, 8 trailing).
  static ZeroSuppression fromFieldBits(int bits);
};

// The value in the linear units 1 to 5 with the precision 0 to 8 (decimal places, or for
// architectural and fractional units the power of two of the smallest fraction).
CString formatLinear(double value, int units, int precision, const ZeroSuppression& zs);
// The angle (radians) in the angular units 0 to 4 with the precision 0 to 8.
CString formatAngle(double radians, int units, int precision);

}  // namespace standin

// A number as a field shows it under its format string; an integral value without units,
// precision or conversion shows as a whole number.
CString acFormatNumber(double value, const TCHAR* format, bool integral);

HOST_API_END
