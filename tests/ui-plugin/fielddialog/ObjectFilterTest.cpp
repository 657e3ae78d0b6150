// The object filter dialog's type boxes: which a mask shows, their states from the registry
// with the defaults of a first run, and all eight written back.
#include "tchar_test.h"
#include "ObjectFilter.h"
#include "../../ArxUtils/ProductRegistry.h"
#include "resource.h"

namespace {
// Reads into a fixed array of kObjectTypeCount states and copies it to a vector, so whole rows
// compare in one check.
std::vector<DWORD> states(LPCTSTR subkey, DWORD mask) {
  DWORD s[kObjectTypeCount];
  readObjectTypeStates(subkey, mask, s);
  return std::vector<DWORD>(s, s + kObjectTypeCount);
}

// Index i of the boxes and of the registry kinds must name the same type, since each box is stored
// under its kind's bit and value name.
TEST(ObjectTypeBoxes, SameOrderAndNamesAsTheRegistrySettings) {
  const UINT controls[] = {IDC_TYPE_LINE,   IDC_TYPE_POLYLINE, IDC_TYPE_MTEXT, IDC_TYPE_TEXT,
                           IDC_TYPE_CIRCLE, IDC_TYPE_ARC,      IDC_TYPE_SOLID, IDC_TYPE_BLOCKREF};
  for (int i = 0; i < kObjectTypeCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kObjectTypeBoxes[i].bit, TvReg::kObjectKinds[i].bit);
    EXPECT_EQ(U(kObjectTypeBoxes[i].valueName), U(TvReg::kObjectKinds[i].valueName));
    EXPECT_EQ(kObjectTypeBoxes[i].controlId, controls[i]);
  }
}

// Only types whose bit is in the mask are shown: mask 0 shows none and 0xFF all eight.
TEST(ObjectTypeBoxes, TheMaskSaysWhichAreShown) {
  struct Row {
    DWORD mask;
    std::vector<std::string> shown;
  };
  const Row rows[] = {
      {TvReg::kAreaFieldMask, {"Polyline", "Circle"}},
      {TvReg::kLengthFieldMask, {"Line", "Polyline", "Circle", "Arc"}},
      {0xFF, {"Line", "Polyline", "MText", "Text", "Circle", "Arc", "Solid", "BlockReference"}},
      {0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mask);
    std::vector<std::string> shown;
    for (const CObjectTypeBox& box : kObjectTypeBoxes)
      if (isObjectTypeShown(r.mask, box.bit)) shown.push_back(U(box.valueName));
    EXPECT_EQ(shown, r.shown);
  }
}

class ObjectTypeStates : public ProductRegistry {};

// With nothing stored, a box starts ticked exactly when the mask shows it: the area mask shows
// Polyline and Circle, so states 1 and 4 are 1.
TEST_F(ObjectTypeStates, FirstRunTicksTheShownBoxes) {
  EXPECT_EQ(states(TvReg::kAreaFieldKey, TvReg::kAreaFieldMask),
            (std::vector<DWORD>{0, 1, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(states(TvReg::kLengthFieldKey, TvReg::kLengthFieldMask),
            (std::vector<DWORD>{1, 1, 0, 0, 1, 1, 0, 0}));
}

TEST_F(ObjectTypeStates, AllEightAreWrittenAndReadBackUnderTheirSubkey) {
  const DWORD written[kObjectTypeCount] = {1, 0, 1, 0, 0, 1, 0, 1};
  ASSERT_TRUE(writeObjectTypeStates(TvReg::kAreaFieldKey, written));
  // Stored values win over the mask's defaults, hidden boxes included.
  EXPECT_EQ(states(TvReg::kAreaFieldKey, TvReg::kAreaFieldMask), std::vector<DWORD>(written, written + 8));
  for (int i = 0; i < kObjectTypeCount; ++i)
    EXPECT_EQ(CRegistry::ReadDword(TvReg::kAreaFieldKey, kObjectTypeBoxes[i].valueName, 7), written[i]) << i;
  // The other page's settings are untouched.
  EXPECT_EQ(states(TvReg::kLengthFieldKey, TvReg::kLengthFieldMask),
            (std::vector<DWORD>{1, 1, 0, 0, 1, 1, 0, 0}));
}

TEST_F(ObjectTypeStates, NoRootNoWrite) {
  // With no root, the write reports failure and reads fall back to the mask defaults.
  CRegistry::SetRoot(nullptr, _T(""));
  const DWORD written[kObjectTypeCount] = {};
  EXPECT_FALSE(writeObjectTypeStates(TvReg::kAreaFieldKey, written));
  EXPECT_EQ(states(TvReg::kAreaFieldKey, TvReg::kAreaFieldMask),
            (std::vector<DWORD>{0, 1, 0, 0, 1, 0, 0, 0}));
}
}  // namespace
