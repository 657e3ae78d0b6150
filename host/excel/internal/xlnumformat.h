// Displayed text of a cell value under an Excel number format (what Range.Text shows).
#pragma once
#include "xlmodel.h"
#include <string>

namespace xl {

// The format code of a built-in number format id; empty when the id is not built in.
std::string builtinFormat(int id);
// The built-in id of a format code, or -1.
int builtinFormatId(const std::string& code);
bool isDateFormat(const std::string& code);
// What Range.Text shows for a value under a format code; any code, however malformed, is
// rendered in time linear in its length.
std::string displayText(const CellValue& value, const std::string& code);
// Excel's General form of a number in a standard-width column: at most 11 characters.
std::string generalNumber(double d);

// Serial dates of the 1900 date system (with its 29 February 1900).
struct DateParts {
  int year, month, day, hour, minute, second, weekday;
};
double serialDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace xl
