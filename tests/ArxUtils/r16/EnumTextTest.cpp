// Enumeration values as text: named values, the fallback of each table, and bit sets.
#include "tchar_test.h"
#include "r16/EnumText.h"

namespace {
using ToText = const TCHAR* (*)(int, CString&);

// One table row: the converter under test, the value handed to it, and the exact text it must
// leave in the caller's string. The name only labels the row in test output.
struct EnumRow {
  const char* name;
  // Every converter has this shape: it takes the value and an output CString. The test expects it
  // to return that same string's buffer.
  ToText toText;
  // The lineWeight rows show a weight counted in hundredths of a millimetre: 5 gives "0.05 mm" and
  // 211 gives "2.11 mm". Negative values have their own names. 10 is not one of the accepted
  // weights, so it falls back to "*Unknown*".
  int value;
  // Each table has its own fallback, as the rows show. It can be "*Unknown*", the bare number
  // ("7"), the number after the marker ("*Unknown* (6)"), or a "<n> = " prefix for versions. The
  // bit-set tables join names with " | " and give "" when no bit is named. docLockMode 0x10 alone
  // gives "", although 0x14 includes "Protected Auto Write".
  const char* expected;
};
// Lets gtest print a failing row as, for example, "lineWeight(-3)" instead of as raw bytes.
void PrintTo(const EnumRow& r, std::ostream* os) {
  *os << r.name << "(" << r.value << ")";
}

// clang-format off
const EnumRow kRows[] = {
  {"vertex3dType", vertex3dTypeToText, 1, "3D Control Vertex"},
  {"vertex3dType", vertex3dTypeToText, 3, "*Unknown*"},
  {"textHorzMode", textHorzModeToText, 5, "Fit"},
  {"textHorzMode", textHorzModeToText, -1, "*Unknown*"},
  {"textVertMode", textVertModeToText, 2, "Vertical Mid"},
  {"hatchPatternType", hatchPatternTypeToText, 2, "Custom Defined"},
  {"hatchPatternType", hatchPatternTypeToText, 7, "7"},
  {"hatchStyle", hatchStyleToText, 1, "Outer"},
  {"hatchStyle", hatchStyleToText, 3, "3"},
  {"hatchLoopType", hatchLoopTypeToText, 0, "Default"},
  {"hatchLoopType", hatchLoopTypeToText, 64, "Self Intersecting"},
  // A combination of loop bits is no loop type of its own.
  {"hatchLoopType", hatchLoopTypeToText, 3, "3"},
  {"mtextAttachment", mtextAttachmentToText, 9, "Bottom Right"},
  {"mtextAttachment", mtextAttachmentToText, 0, "*Unknown*"},
  {"mtextFlowDirection", mtextFlowDirectionToText, 5, "By Style"},
  {"lineSpacingStyle", lineSpacingStyleToText, 2, "Exactly"},
  {"lineSpacingStyle", lineSpacingStyleToText, 0, "*Unknown*"},
  {"proxyGraphics", proxyGraphicsToText, 2, "Full Graphics"},
  {"proxyGraphics", proxyGraphicsToText, 9, "9"},
  {"lineWeight", lineWeightToText, 0, "0.00 mm"},
  {"lineWeight", lineWeightToText, 5, "0.05 mm"},
  {"lineWeight", lineWeightToText, 106, "1.06 mm"},
  {"lineWeight", lineWeightToText, 211, "2.11 mm"},
  {"lineWeight", lineWeightToText, -1, "ByLayer"},
  {"lineWeight", lineWeightToText, -3, "ByLwDefault"},
  // Only the host's own weights have a text.
  {"lineWeight", lineWeightToText, 10, "*Unknown*"},
  {"duplicateRecordHandling", duplicateRecordHandlingToText, 5, "Unmangle Name"},
  {"duplicateRecordHandling", duplicateRecordHandlingToText, 6, "*Unknown* (6)"},
  {"plotScale", plotScaleToText, 0, "Scaled To Fit"},
  {"plotScale", plotScaleToText, 17, "100:1"},
  {"plotScale", plotScaleToText, 18, "1/128\"= 1'"},
  {"plotScale", plotScaleToText, 23, "1/8\" = 1'"},
  {"plotScale", plotScaleToText, 24, "3/16\"= 1'"},
  {"plotScale", plotScaleToText, 28, "3/4\" = 1'"},
  {"plotScale", plotScaleToText, 29, "1\"= 1'"},
  {"plotScale", plotScaleToText, 32, "6\"= 1'"},
  {"plotScale", plotScaleToText, 33, "1'= 1'"},
  {"plotScale", plotScaleToText, 30, "*Unknown*"},
  {"dwgVersion", dwgVersionToText, 0, "0 = kDHL_MC0_0"},
  {"dwgVersion", dwgVersionToText, 23, "23 = kDHL_1015  (R2000 Final Version)"},
  {"dwgVersion", dwgVersionToText, 24, "24 = *Unknown*"},
  {"orthoView", orthoViewToText, 6, "Right"},
  {"renderMode", renderModeToText, 4, "Gouraud Sahded"},
  {"renderMode", renderModeToText, 6, "Gouraud Shaded With Wireframe"},
  {"measurement", measurementToText, 1, "Metric"},
  {"measurement", measurementToText, 2, "*Unknown*"},
  {"insertUnits", insertUnitsToText, 20, "Parsecs"},
  {"insertUnits", insertUnitsToText, 21, "*Unknown*"},
  {"xrefStatus", xrefStatusToText, 4, "Xref File Not Found"},
  {"saveFormat", saveFormatToText, -1, "Invalid"},
  {"saveFormat", saveFormatToText, 14, "AutoCAD 2000 Drawing Template File (*.dwt)"},
  {"saveFormat", saveFormatToText, 2, "*Unknown*"},
  {"databaseRelation", databaseRelationToText, 2, "Unrelated Database"},
  {"deepCloneContext", deepCloneContextToText, 11, "Wblock Objects"},
  {"deepCloneContext", deepCloneContextToText, 5, "*Unknown*"},
  {"resultCode", resultCodeToText, 5100, "Normal"},
  {"resultCode", resultCodeToText, -5999, "Direct"},
  {"resultCode", resultCodeToText, 42, "*Unknown* (42)"},
  {"filerType", filerTypeToText, 9, "WblockClone"},
  {"filerType", filerTypeToText, 10, "*Unknown* (10)"},
  {"osnapMode", osnapModeToText, 10, "Near"},
  {"osnapMode", osnapModeToText, 6, "*Unknown* (6)"},
  {"docLockMode", docLockModeToText, 0x4, "Write"},
  {"docLockMode", docLockModeToText, 0x14, "Write | Protected Auto Write"},
  {"docLockMode", docLockModeToText, 0x10, ""},
  {"docLockMode", docLockModeToText, 0x61, "Auto Write | Read | X Write"},
  {"docLockMode", docLockModeToText, 0, ""},
  {"promptFlags", promptFlagsToText, 0x1 | 0x4 | 0x100, "NoNull | NoNeg | DdDistFirst"},
  {"promptFlags", promptFlagsToText, 0x40, "2D"},
  {"promptFlags", promptFlagsToText, 0, ""},
};
// clang-format on

class EnumText : public ::testing::TestWithParam<EnumRow> {};

// Each row runs once. The converter must replace the string's content and return that same string.
TEST_P(EnumText, ValueGivesItsTextOrTheFallback) {
  const EnumRow& r = GetParam();
  // Seeded with "stale", so a converter that appends to the string or leaves it alone fails. Every
  // row expects the seed fully replaced, including the rows whose expected text is "".
  CString text = _T("stale");
  const TCHAR* result = r.toText(r.value, text);
  EXPECT_EQ(U(text), r.expected);
  // This compares pointers, not text. The result must be text.GetString() itself, so a caller can
  // use the return value in place of the string.
  EXPECT_EQ(result, text.GetString()) << "the caller's string is returned";
}

// Creates one test instance per kRows entry, in table order.
INSTANTIATE_TEST_SUITE_P(Tables, EnumText, ::testing::ValuesIn(kRows));
}  // namespace
