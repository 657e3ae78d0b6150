// Column widths of the stand-in Excel: from the width a workbook keeps to pixels, and from
// pixels to the characters a cell's text may take.
#pragma once
#include "xlmodel.h"
#include <string>

namespace xl {

// The width of a standard column in characters, as Excel shows it (64 pixels in Calibri 11).
constexpr double kStandardColumnChars = 8.43;

// The maximum digit width, in pixels at 96 dpi, of a font: what one character of a column
// width stands for (7 for Calibri 11 and Arial 10).
int maxDigitWidth(const std::string& fontName, double points);
int maxDigitWidth(const Book& book);

// A kept width (characters with padding, as a file writes it) in pixels.
int keptWidthPixels(double kept, int mdw);
// The kept width of a column that is a number of characters wide (ColumnWidth's value).
double keptWidthOf(double chars, int mdw);
// The width in characters of a column of so many pixels, to two decimals as Excel shows it.
double charsOfPixels(int pixels, int mdw);
// The pixels of a sheet's column, its own width or the sheet's default.
int columnPixels(const Sheet& sheet, int column, int mdw);
// The characters that the text area of so many pixels holds.
int roomOfPixels(int pixels, int mdw);
// The characters the text of a cell may take: its column's, or its merged area's columns'.
int cellRoom(const Book& book, const Sheet& sheet, int row, int col);
// The characters of a column so many characters wide (ColumnWidth), in the default font.
int roomOfChars(double chars, int mdw = 7);

}  // namespace xl
