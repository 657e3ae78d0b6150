// Excel's formatting constants and how a package's style parts spell them: the colour
// palette behind colour indexes, border line styles and weights, and alignments.
#pragma once
#include <string>

namespace xl {

// The colour of a palette entry (1 to 56) as 0xRRGGBB; -1 outside the palette.
long paletteRgb(int colorIndex);
// The first palette entry of a colour (0xRRGGBB); -4105 (automatic) when none has it.
int paletteIndex(long rgb);
// Excel's colour values are 0xBBGGRR; a package writes RRGGBB.
long rgbOfExcelColor(long color);
long excelColorOfRgb(long rgb);

// A border's line style and weight (Excel's constants) as a package's style name ("thin",
// "mediumDashed", ...); empty for no line.
std::string borderStyleName(int lineStyle, int weight);
// Back: false for a name that is none.
bool borderOfStyleName(const std::string& name, int& lineStyle, int& weight);
// Whether Excel has the line style (XlLineStyle) or the weight (XlBorderWeight).
bool knownLineStyle(int lineStyle);
bool knownWeight(int weight);

// Alignments: Excel's constants and a package's names; empty for the default (general,
// bottom) or a value without a name.
std::string horizontalName(int value);
std::string verticalName(int value);
int horizontalOfName(const std::string& name);  // 1 (general) when unknown
int verticalOfName(const std::string& name);    // -4107 (bottom) when unknown
// Whether Excel has the alignment (general and bottom included).
bool knownHorizontal(int value);
bool knownVertical(int value);

}  // namespace xl
