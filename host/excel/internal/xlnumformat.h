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
// What Range.Text shows for a value under a format code in a cell whose text may take room
// characters (cellRoom, xlcolumns.h): a number that does not fit shows # across them, General
// shortens to fit, a * fill repeats to fill them. A room of kUnbounded shows the text a column
// would need (no fill, General at its longest). Any code, however malformed, is rendered in
// time linear in its length and the room.
constexpr int kUnbounded = -1;
std::string displayText(const CellValue& value, const std::string& code, int room);
// Excel's General form of a number where the column does not limit it: at most 11
// characters, the sign aside.
std::string generalNumber(double d);
// How many characters' room a text takes: one digit each, two for a wide East Asian one.
int textWidth(const std::string& text);

// Serial dates of the 1900 date system (with its 29 February 1900).
struct DateParts {
  int year, month, day, hour, minute, second, weekday;
};
double serialDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace xl
