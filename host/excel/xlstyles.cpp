// Excel's palette, border and alignment constants in the spelling of a package's styles.
#include "xlstyles.h"
#include <iterator>

namespace xl {

namespace {

// Excel's default palette, colour indexes 1 to 56.
const long kPalette[56] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
                           0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
                           0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
                           0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
                           0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
                           0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
                           0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// XlLineStyle and XlBorderWeight.
constexpr int kContinuous = 1, kDash = -4115, kDashDot = 4, kDashDotDot = 5, kDot = -4118, kDouble = -4119,
              kSlantDashDot = 13, kNone = -4142;
// Only these four weights pass knownWeight, and kThin is the weight borderStyleName falls back to
// when a style has no row at the weight asked for.
constexpr int kHairline = 1, kThin = 2, kMedium = -4138, kThick = 4;

// One row of the table that pairs an Excel line style and weight with a package's border style
// name; several pairs can share one name.
struct BorderName {
  int lineStyle, weight;
  const char* name;
};
// The first row of a name is the one it reads back as.
const BorderName kBorders[] = {{kContinuous, kHairline, "hair"},
                               {kContinuous, kThin, "thin"},
                               {kContinuous, kMedium, "medium"},
                               {kContinuous, kThick, "thick"},
                               {kDash, kMedium, "mediumDashed"},
                               {kDash, kThick, "mediumDashed"},
                               {kDash, kThin, "dashed"},
                               {kDashDot, kMedium, "mediumDashDot"},
                               {kDashDot, kThick, "mediumDashDot"},
                               {kDashDot, kThin, "dashDot"},
                               {kDashDotDot, kMedium, "mediumDashDotDot"},
                               {kDashDotDot, kThick, "mediumDashDotDot"},
                               {kDashDotDot, kThin, "dashDotDot"},
                               {kDot, kThin, "dotted"},
                               {kDouble, kThick, "double"},
                               {kSlantDashDot, kMedium, "slantDashDot"}};

struct AlignName {
  int value;
  const char* name;
};
// Horizontal alignment values with their package names; a value not listed has no name, and a name
// not listed reads back as 1.
const AlignName kHorizontal[] = {{-4131, "left"},       {-4108, "center"},  {-4152, "right"},
                                 {5, "fill"},           {-4130, "justify"}, {7, "centerContinuous"},
                                 {-4117, "distributed"}};
// -4108, -4130 and -4117 also stand in kHorizontal, so center, justify and distributed keep the
// same value in either direction.
const AlignName kVertical[] = {{-4160, "top"}, {-4108, "center"}, {-4130, "justify"}, {-4117, "distributed"}};
}  // namespace

// Maps a one-based colour index to its 0xRRGGBB entry; any index outside 1 to 56, such as 0 or 57,
// gives -1.
long paletteRgb(int colorIndex) {
  return colorIndex >= 1 && colorIndex <= 56 ? kPalette[colorIndex - 1] : -1;
}

// A linear search that returns the first matching position plus one, so a colour that occurs more
// than once in the table gives its lower index. A colour not in the table gives -4105.
int paletteIndex(long rgb) {
  for (int i = 0; i < 56; ++i)
    if (kPalette[i] == rgb) return i + 1;
  return -4105;
}

// Swaps the low and high bytes and keeps the middle one: 0x0000FF becomes 0xFF0000 and 0x123456
// becomes 0x563412. Bits above the low 24 are dropped.
long rgbOfExcelColor(long color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// The swap undoes itself, so passing a value through both functions gives back its low 24 bits.
long excelColorOfRgb(long rgb) {
  return rgbOfExcelColor(rgb);  // the same swap of red and blue
}

// kNone gives an empty name whatever the weight. Otherwise an exact pair wins. (kDot, kMedium) has
// no row, so the second pass gives dotted through its thin row. (kDouble, kThin) has no thin row
// either, so the third pass gives double. An unknown style falls through to thin.
std::string borderStyleName(int lineStyle, int weight) {
  if (lineStyle == kNone) return std::string();
  for (const BorderName& b : kBorders)
    if (b.lineStyle == lineStyle && b.weight == weight) return b.name;
  // A weight the style has no form for: the style's thin form, or a plain line.
  for (const BorderName& b : kBorders)
    if (b.lineStyle == lineStyle && b.weight == kThin) return b.name;
  for (const BorderName& b : kBorders)
    if (b.lineStyle == lineStyle) return b.name;
  return "thin";
}

// Takes the first row with the name, so mediumDashed reads back as (kDash, kMedium) and never as
// kThick. On an unknown name the outputs are left untouched and the result is false.
bool borderOfStyleName(const std::string& name, int& lineStyle, int& weight) {
  for (const BorderName& b : kBorders)
    if (name == b.name) {
      lineStyle = b.lineStyle;
      weight = b.weight;
      return true;
    }
  return false;
}

// kNone counts as known here, even though borderStyleName gives it no name.
bool knownLineStyle(int lineStyle) {
  for (int known : {kContinuous, kDash, kDashDot, kDashDotDot, kDot, kDouble, kSlantDashDot, kNone})
    if (lineStyle == known) return true;
  return false;
}

bool knownWeight(int weight) {
  return weight == kHairline || weight == kThin || weight == kMedium || weight == kThick;
}

// 1 is accepted besides the named values; horizontalOfName also returns 1 for an unknown or empty
// name.
bool knownHorizontal(int value) {
  return value == 1 || !horizontalName(value).empty();
}

// -4107 is accepted besides the named values; verticalOfName also returns -4107 for an unknown or
// empty name.
bool knownVertical(int value) {
  return value == -4107 || !verticalName(value).empty();
}

// An empty result means the value has no row, which is how knownHorizontal tells it from a named
// value.
std::string horizontalName(int value) {
  for (const AlignName& a : kHorizontal)
    if (a.value == value) return a.name;
  return std::string();
}

std::string verticalName(int value) {
  for (const AlignName& a : kVertical)
    if (a.value == value) return a.name;
  return std::string();
}

// The reader passes an absent attribute's empty value here. That matches no row and gives 1.
int horizontalOfName(const std::string& name) {
  for (const AlignName& a : kHorizontal)
    if (name == a.name) return a.value;
  return 1;
}

// As with horizontalOfName, an empty or unknown name matches no row and gives -4107.
int verticalOfName(const std::string& name) {
  for (const AlignName& a : kVertical)
    if (name == a.name) return a.value;
  return -4107;
}

}  // namespace xl
