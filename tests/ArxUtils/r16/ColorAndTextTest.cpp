// Colours matched to the palette, and 16-bit text: replacing and "\U+XXXX" escapes.
#include "tchar_test.h"
#include "r16/ColorUtils.h"
#include "r16/UnicodeText.h"

namespace {

// One palette case: rgb is the input colour, index the expected palette index and palette that
// entry's colour with red in the high byte, not COLORREF's order.
struct NearestRow {
  const char* name;
  COLORREF rgb;
  int index;
  COLORREF palette;  // 0x00RRGGBB
};
void PrintTo(const NearestRow& row, std::ostream* os) {
  *os << row.name;
}
using NearestColor = ::testing::TestWithParam<NearestRow>;

TEST_P(NearestColor, IndexAndPaletteEntry) {
  const NearestRow& row = GetParam();
  // Both functions are checked on the same input so the index and the palette colour must name the
  // same entry.
  EXPECT_EQ(nearestColorIndex(row.rgb), row.index);
  EXPECT_EQ(nearestPaletteRgb(row.rgb), row.palette);
}

// clang-format off
const NearestRow kNearest[] = {
    {"exact red", RGB(255, 0, 0), 1, 0xFF0000},
    {"near red", RGB(250, 3, 2), 1, 0xFF0000},
    {"blue", RGB(0, 0, 250), 5, 0x0000FF},
    {"mid grey", RGB(128, 128, 128), 8, 0x808080},
    {"dark grey", RGB(52, 52, 52), 250, 0x333333},
    // White is entry 7 and entry 255: the lower index wins.
    {"white", RGB(255, 255, 255), 7, 0xFFFFFF},
    // A grey is never matched to a colour, a colour never to a grey.
    {"grey near red", RGB(90, 90, 90), 251, 0x505050},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Palette, NearestColor, ::testing::ValuesIn(kNearest));

TEST(NearestColorSpecial, BlackIsWhiteIndex) {
  // Black is expected to map to index 7, the entry shared with white.
  EXPECT_EQ(nearestColorIndex(0), 7);
}

TEST(NearestColorSpecial, ColourNotMatchedAgainstGreys) {
  // RGB(130,128,128) is nearly grey; the entry chosen for it must still be a colour.
  const int index = nearestColorIndex(RGB(130, 128, 128));
  const Adesk::UInt32 entry = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(index));
  // An entry counts as grey when its red, green and blue bytes are equal.
  EXPECT_FALSE(((entry >> 16) & 0xFF) == ((entry >> 8) & 0xFF) && ((entry >> 8) & 0xFF) == (entry & 0xFF));
}

// A true colour returns its own components, index 1 returns red, and both ByLayer (a default
// AcCmColor) and ByBlock (index 0) return 0.
TEST(ColorToRgb, EachColourMethod) {
  AcCmColor trueColor;
  trueColor.setRGB(10, 20, 30);
  EXPECT_EQ(colorToRgb(trueColor), RGB(10, 20, 30));
  AcCmColor index;
  index.setColorIndex(1);
  EXPECT_EQ(colorToRgb(index), RGB(255, 0, 0));
  AcCmColor byLayer;
  EXPECT_EQ(colorToRgb(byLayer), 0u);
  AcCmColor byBlock;
  byBlock.setColorIndex(0);
  EXPECT_EQ(colorToRgb(byBlock), 0u);
}

struct EscapeRow {
  const wchar_t* input;
  const wchar_t* output;
};
void PrintTo(const EscapeRow& row, std::ostream* os) {
  // Shows the wide input text in test names.
  PrintTo(CStringW(row.input), os);
}
using WideUnicodeEscapes = ::testing::TestWithParam<EscapeRow>;

TEST_P(WideUnicodeEscapes, Decoded) {
  CStringW out;
  // The call returns 1 for every row, including those where nothing is replaced.
  EXPECT_EQ(decodeUnicodeEscapesW(GetParam().input, out), 1);
  EXPECT_EQ(out, CStringW(GetParam().output));
}

// clang-format off
const EscapeRow kEscapes[] = {
    {L"caf\\U+00e9", L"caf\u00e9"},
    {L"caf\\u+00E9!", L"caf\u00e9!"},
    {L"\\U+0041\\U+0041", L"AA"},
    {L"\\u+0041 and \\U+0042", L"A and B"},
    {L"\\u+00G9", L"\\u+00G9"},        // not four hexadecimal digits
    {L"x\\U+00e", L"x\\U+00e"},        // too short
    {L"\\U+0000", L"\\U+0000"},        // a NUL would cut the text
    {L"plain", L"plain"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Text, WideUnicodeEscapes, ::testing::ValuesIn(kEscapes));

TEST(ReplaceAll, ContinuesAfterEachInsertedText) {
  CStringW text(L"aaa");
  // Searching resumes after each inserted "aa", so "aaa" becomes six letters instead of the
  // replacement being found again.
  replaceAllW(text, L"a", L"aa");
  EXPECT_EQ(text, CStringW(L"aaaaaa"));
  text = L"abcabc";
  replaceAllW(text, L"bc", L"");
  EXPECT_EQ(text, CStringW(L"aa"));
  text = L"keep";
  // An empty pattern leaves the text unchanged.
  replaceAllW(text, L"", L"x");
  EXPECT_EQ(text, CStringW(L"keep"));
}

}  // namespace
