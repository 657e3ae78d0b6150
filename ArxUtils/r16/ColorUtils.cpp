// Colours and the host's palette.
#include "r16/ColorUtils.h"
#include "acedads.h"

namespace {
// The nearest palette index (1 to 255) by squared distance, greys against greys only; 0 when
// no entry is of the same kind.
int nearestIndex(COLORREF rgb) {
  const long r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
  const bool grey = r == g && g == b;
  int best = 0;
  long bestDistance = 0;
  for (int i = 1; i <= 255; ++i) {
    const Adesk::UInt32 entry = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(i));
    const long er = (entry >> 16) & 0xFF, eg = (entry >> 8) & 0xFF, eb = entry & 0xFF;
    if ((er == eg && eg == eb) != grey) continue;
    const long distance = (er - r) * (er - r) + (eg - g) * (eg - g) + (eb - b) * (eb - b);
    if (best == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}
}  // namespace

COLORREF colorToRgb(const AcCmColor& color) {
  if (color.isByColor()) return RGB(color.red(), color.green(), color.blue());
  if (color.isByACI()) return static_cast<COLORREF>(acedGetRGB(color.colorIndex()));
  return 0;
}

int nearestColorIndex(COLORREF rgb) {
  if (rgb == 0) return 7;
  const int index = nearestIndex(rgb);
  return index ? index : 7;
}

COLORREF nearestPaletteRgb(COLORREF rgb) {
  const int index = nearestIndex(rgb);
  if (!index) return rgb;
  return static_cast<COLORREF>(AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(index)));
}
