// Colours and the host's palette of index colours: the seven named colours, two greys, 24 hues
// in five shades at full and half saturation, and six greys.
#include "dbcolor.h"
#include <array>

namespace {
// Layout of the palette: indices 0–7 are named colours and 8–9 are greys. Indices 10–249 hold 24
// hues × 5 shades × 2 saturations, which is 240 entries. Indices 250–255 are greys.
std::array<Adesk::UInt32, 256> makePalette() {
  std::array<Adesk::UInt32, 256> p{};
  auto pack = [](int r, int g, int b) { return static_cast<Adesk::UInt32>((r << 16) | (g << 8) | b); };
  const int named[8][3] = {{0, 0, 0},     {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                           {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 255, 255}};
  for (int i = 0; i < 8; ++i) p[i] = pack(named[i][0], named[i][1], named[i][2]);
  p[8] = pack(128, 128, 128);
  p[9] = pack(192, 192, 192);
  const int shades[5] = {255, 204, 153, 127, 76};
  for (int hue = 0; hue < 24; ++hue)
    for (int shade = 0; shade < 5; ++shade)
      for (int half = 0; half < 2; ++half) {
        // Hue in steps of 15 degrees, as HSV with value v and saturation 1 or 0.5.
        const double v = shades[shade], low = half ? v * 0.5 : 0.0;
        // h counts sixths of the colour circle. Hue 5 gives h = 1.25, which is sector 1 with f =
        // 0.25.
        const double h = hue * 15.0 / 60.0;
        const int sector = static_cast<int>(h);
        const double f = h - sector;
        // rise and fall run linearly between low and v. With v = 255, low = 0 and f = 0.25, rise
        // is 63.75 and fall is 191.25. The cast to int later truncates these to 63 and 191.
        const double rise = low + (v - low) * f, fall = v - (v - low) * f;
        double r = 0, g = 0, b = 0;
        switch (sector) {
          case 0:
            r = v, g = rise, b = low;
            break;
          case 1:
            r = fall, g = v, b = low;
            break;
          case 2:
            r = low, g = v, b = rise;
            break;
          case 3:
            r = low, g = fall, b = v;
            break;
          case 4:
            r = rise, g = low, b = v;
            break;
          // The default branch takes sector 5. The largest hue, 23, gives h = 5.75, so no sector
          // above 5 occurs.
          default:
            r = v, g = low, b = fall;
            break;
        }
        // For example, hue 1, shade 2, half 1 lands at 10 + 10 + 4 + 1 = 25.
        p[static_cast<size_t>(10 + hue * 10 + shade * 2 + half)] =
            pack(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
      }
  const int greys[6] = {51, 80, 105, 130, 190, 255};
  for (int i = 0; i < 6; ++i) p[static_cast<size_t>(250 + i)] = pack(greys[i], greys[i], greys[i]);
  return p;
}
// The table is built on the first call only. The function-local static gives thread-safe one-time
// initialisation in C++11 and later.
const std::array<Adesk::UInt32, 256>& palette() {
  static const std::array<Adesk::UInt32, 256> p = makePalette();
  return p;
}
}  // namespace

Acad::ErrorStatus AcCmEntityColor::setColorMethod(ColorMethod method) {
  // The check relies on the enumerators being contiguous from kByLayer to kNone.
  if (method < kByLayer || method > kNone) return Acad::eInvalidInput;
  m_method = method;
  return Acad::eOk;
}
Acad::ErrorStatus AcCmEntityColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  // Setting RGB always switches the method to true colour, whatever it was before.
  m_method = kByColor;
  m_value = (static_cast<Adesk::UInt32>(red) << 16) | (static_cast<Adesk::UInt32>(green) << 8) | blue;
  return Acad::eOk;
}
Acad::ErrorStatus AcCmEntityColor::setColorIndex(Adesk::Int16 index) {
  if (index < 0 || index > 256) return Acad::eOutOfRange;
  // Index 0 means by block and 256 means by layer; 1–255 are palette entries. The index itself is
  // kept in m_value in every case.
  m_method = index == 0 ? kByBlock : index == 256 ? kByLayer : kByACI;
  m_value = static_cast<Adesk::UInt32>(index);
  return Acad::eOk;
}
Adesk::Int16 AcCmEntityColor::colorIndex() const {
  // A true colour answers with its nearest palette index. Methods such as kByPen or kNone answer
  // 7.
  switch (m_method) {
    case kByLayer:
      return 256;
    case kByBlock:
      return 0;
    case kByACI:
      return static_cast<Adesk::Int16>(m_value);
    case kByColor:
      return lookUpACI(red(), green(), blue());
    default:
      return 7;
  }
}
Adesk::UInt8 AcCmEntityColor::red() const {
  // A palette-index colour is first expanded to RGB through the palette. Every other method reads
  // the packed bytes of m_value directly.
  const Adesk::UInt32 v = m_method == kByACI ? lookUpRGB(static_cast<Adesk::UInt8>(m_value)) : m_value;
  return static_cast<Adesk::UInt8>(v >> 16);
}
Adesk::UInt8 AcCmEntityColor::green() const {
  const Adesk::UInt32 v = m_method == kByACI ? lookUpRGB(static_cast<Adesk::UInt8>(m_value)) : m_value;
  return static_cast<Adesk::UInt8>(v >> 8);
}
Adesk::UInt8 AcCmEntityColor::blue() const {
  const Adesk::UInt32 v = m_method == kByACI ? lookUpRGB(static_cast<Adesk::UInt8>(m_value)) : m_value;
  return static_cast<Adesk::UInt8>(v);
}

Adesk::UInt32 AcCmEntityColor::lookUpRGB(Adesk::UInt8 colorIndex) {
  return palette()[colorIndex];
}
Adesk::UInt8 AcCmEntityColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  int best = 7;
  long bestDistance = -1;
  // The search starts at 1, so by-block index 0 is never chosen. The strict less-than keeps the
  // lowest index on a tie, and -1 marks that no candidate has been seen yet.
  for (int i = 1; i < 256; ++i) {
    const Adesk::UInt32 c = palette()[static_cast<size_t>(i)];
    const long dr = static_cast<long>((c >> 16) & 0xFF) - red,
               dg = static_cast<long>((c >> 8) & 0xFF) - green, db = static_cast<long>(c & 0xFF) - blue;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<Adesk::UInt8>(best);
}

Adesk::UInt32 acedGetRGB(int colorIndex) {
  // Indices outside 0–255 return 0. Otherwise red and blue swap places: 0x00RRGGBB becomes
  // 0x00BBGGRR.
  if (colorIndex < 0 || colorIndex > 255) return 0;
  const Adesk::UInt32 c = palette()[static_cast<size_t>(colorIndex)];
  return ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
}
