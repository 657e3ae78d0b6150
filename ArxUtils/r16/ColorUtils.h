// Colours: a host colour as a Windows colour value, and the palette index nearest a Windows
// colour.
#pragma once
#include "ArxUtils.h"
#include "dbcolor.h"

// A true colour as Windows packs it (red in the low byte); an index colour's palette value; 0
// for any other colour method.
COLORREF colorToRgb(const AcCmColor& color);
// 7 for black; else the nearest palette index (greys only against greys, others only against
// the rest), the lower index on a tie.
int nearestColorIndex(COLORREF rgb);
// The nearest palette entry's colour packed 0x00RRGGBB; the input when nothing matches.
COLORREF nearestPaletteRgb(COLORREF rgb);
