// Units and precision parts of the option pages' formats, the precision samples for each units
// choice with DIMZIN left as it was, and reading both numbers back.
#include "tchar_test.h"
#include "OptionPageFormat.h"
#include "ArxUtils.h"
#include "HostDrawingFixture.h"
#include "resource.h"

namespace {
const char* pageName(CFormatPage page) {
  switch (page) {
    case CFormatPage::kArea:
      return "area";
    case CFormatPage::kLength:
      return "length";
    case CFormatPage::kFormula:
      return "formula";
  }
  return "?";
}

struct UnitsRow {
  CFormatPage page;
  bool selected;
  int data;
  const char* part;
};
void PrintTo(const UnitsRow& r, std::ostream* os) {
  *os << pageName(r.page) << " units " << r.data << (r.selected ? "" : " (no selection)");
}

class UnitsPart : public ::testing::TestWithParam<UnitsRow> {};

TEST_P(UnitsPart, FollowsTheSelectedItemsData) {
  const UnitsRow& r = GetParam();
  EXPECT_EQ(U(buildUnitsFormat(r.page, r.selected, r.data)), r.part);
}

using P = CFormatPage;
// clang-format off
const UnitsRow kUnitsRows[] = {
  {P::kArea,    true,  1,  "%lu1"},
  {P::kArea,    true,  2,  "%lu2"},
  {P::kArea,    true,  5,  "%lu5"},
  {P::kArea,    true,  3,  "%lu2%ct4%qf1 SQ. FT."},  // square feet for Engineering
  {P::kArea,    true,  4,  "%lu2%ct4%qf1 SQ. FT."},  // and for Architectural
  {P::kArea,    true,  -1, "%lu6%qf1"},
  {P::kArea,    true,  0,  ""},
  {P::kArea,    false, 2,  ""},
  {P::kLength,  true,  1,  "%lu1"},
  {P::kLength,  true,  3,  "%lu3"},
  {P::kLength,  true,  4,  "%lu4"},
  {P::kLength,  true,  5,  "%lu5"},
  {P::kLength,  true,  -1, "%lu6"},
  {P::kLength,  true,  0,  ""},
  {P::kFormula, true,  4,  "%lu4"},
  {P::kFormula, true,  -1, "%lu6"},
  {P::kFormula, false, 4,  ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, UnitsPart, ::testing::ValuesIn(kUnitsRows));

TEST(PrecisionPart, OnlyAnEnabledSelectionOfZeroOrMore) {
  struct Row {
    bool enabled, selected;
    int data;
    const char* part;
  };
  // clang-format off
  const Row rows[] = {
    {true,  true,  0,  "%pr0"},
    {true,  true,  8,  "%pr8"},
    {true,  true,  -1, ""},      // "Current precision"
    {false, true,  3,  ""},      // list disabled for "(none)" and "Current units"
    {true,  false, 3,  ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.data);
    EXPECT_EQ(U(buildPrecisionFormat(r.enabled, r.selected, r.data)), r.part);
  }
}

TEST(UnitsList, ItemsInListOrderWithTheHostsUnitsCodes) {
  const UINT texts[] = {IDS_UNITS_NONE,          IDS_UNITS_CURRENT,     IDS_UNITS_DECIMAL,
                        IDS_UNITS_ARCHITECTURAL, IDS_UNITS_ENGINEERING, IDS_UNITS_FRACTIONAL,
                        IDS_UNITS_SCIENTIFIC};
  const int data[] = {0, -1, 2, 4, 3, 5, 1};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(kUnitsItems[i].textId, texts[i]) << i;
    EXPECT_EQ(kUnitsItems[i].data, data[i]) << i;
  }
}

struct PrecisionRow {
  CFormatPage page;
  int units;
  CPrecisionList::State state;
  std::vector<const char*> samples;
};
void PrintTo(const PrecisionRow& r, std::ostream* os) {
  *os << pageName(r.page) << " units " << r.units;
}

class PrecisionSamples : public HostDrawingTest, public ::testing::WithParamInterface<PrecisionRow> {
 protected:
  // DIMZIN is a host setting that outlives the drawing: later tests see it as it was.
  void SetUp() override {
    HostDrawingTest::SetUp();
    m_savedDimzin = dimzin();
  }
  void TearDown() override {
    setShortSysVar(_T("DIMZIN"), static_cast<short>(m_savedDimzin));
    HostDrawingTest::TearDown();
  }
  int m_savedDimzin = 0;
  int dimzin() {
    int value = -1;
    EXPECT_EQ(getIntSysVar(_T("DIMZIN"), &value), Acad::eOk);
    return value;
  }
};

TEST_P(PrecisionSamples, ShowEveryPlaceAndLeaveDimzinAsItWas) {
  const PrecisionRow& r = GetParam();
  // Trailing zeros suppressed: the samples must show them all the same.
  ASSERT_EQ(setShortSysVar(_T("DIMZIN"), 8), Acad::eOk);
  CPrecisionList list = buildPrecisionList(r.page, r.units);
  EXPECT_EQ(dimzin(), 8);
  EXPECT_EQ(list.state, r.state);
  std::vector<std::string> texts;
  for (size_t i = 0; i < list.samples.size(); ++i) {
    EXPECT_EQ(list.samples[i].data, static_cast<int>(i));
    texts.push_back(U(list.samples[i].text));
  }
  EXPECT_EQ(texts, std::vector<std::string>(r.samples.begin(), r.samples.end()));
}

using S = CPrecisionList::State;
// clang-format off
const PrecisionRow kPrecisionRows[] = {
  {P::kLength, 0,  S::kDisabled, {}},
  {P::kArea,   -1, S::kDisabled, {}},
  {P::kArea,   6,  S::kUnchanged, {}},
  {P::kLength, -2, S::kUnchanged, {}},
  {P::kArea,   2,  S::kEnabled, {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000",
                                 "0.00000000"}},
  {P::kLength, 1,  S::kEnabled, {"0E+00", "0.0E+00", "0.00E+00", "0.000E+00", "0.0000E+00", "0.00000E+00",
                                 "0.000000E+00", "0.0000000E+00", "0.00000000E+00"}},
  {P::kLength, 3,  S::kEnabled, {"0'-0\"", "0'-0.0\"", "0'-0.00\"", "0'-0.000\"", "0'-0.0000\"", "0'-0.00000\"",
                                 "0'-0.000000\"", "0'-0.0000000\"", "0'-0.00000000\""}},
  // Architectural and fractional: the area page shows decimal places, the others fractions.
  {P::kArea,   4,  S::kEnabled, {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000",
                                 "0.00000000"}},
  {P::kLength, 5,  S::kEnabled, {"0", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128", "1/256"}},
  {P::kFormula, 4, S::kEnabled, {"0'-0\"", "0'-0 1/2\"", "0'-0 1/4\"", "0'-0 1/8\"", "0'-0 1/16\"",
                                 "0'-0 1/32\"", "0'-0 1/64\"", "0'-0 1/128\"", "0'-0 1/256\""}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, PrecisionSamples, ::testing::ValuesIn(kPrecisionRows));

TEST(FormatNumbers, ReadBackAfterTheirCodes) {
  struct Row {
    const char* format;
    bool hasUnits;
    int units;
    bool hasPrecision;
    int precision;
  };
  // clang-format off
  const Row rows[] = {
    {"%lu2%pr3",                        true,  2,  true,  3},
    {"%lu2%ct4%qf1 SQ. FT.%pr0",        true,  2,  true,  0},
    {"%lu6%qf1",                        true,  6,  false, 0},
    {"%lu12%pr8%ps[a,b]",               true,  12, true,  8},
    {"%pr2",                            false, 0,  true,  2},
    {"%lu%pr",                          false, 0,  false, 0},
    {"",                                false, 0,  false, 0},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.format);
    int units = -7, precision = -7;
    EXPECT_EQ(readUnitsData(T(r.format), &units), r.hasUnits);
    EXPECT_EQ(readPrecisionData(T(r.format), &precision), r.hasPrecision);
    // Nothing read leaves the number as it was.
    EXPECT_EQ(units, r.hasUnits ? r.units : -7);
    EXPECT_EQ(precision, r.hasPrecision ? r.precision : -7);
  }
}

// The units item a loaded format selects: the one that writes the same units part again.
TEST(UnitsItem, WritesTheLoadedUnitsPartAgain) {
  struct Row {
    CFormatPage page;
    const char* format;
    int current;  // the item selected before loading
    bool has;
    int data;
  };
  // clang-format off
  const Row rows[] = {
    {P::kArea,    "%lu2%ct4%qf1 SQ. FT.%pr2", 2,  true,  4},   // square feet: Architectural
    {P::kArea,    "%lu2%ct4%qf1 SQ. FT.%pr2", 3,  true,  3},   // or Engineering when current
    {P::kArea,    "%lu2%ct4%qf1 SQ. FT.",     4,  true,  4},
    {P::kArea,    "%lu2%pr2",                 4,  true,  2},
    {P::kArea,    "%lu6%qf1",                 2,  true,  -1},  // "Current units"
    {P::kLength,  "%lu6",                     2,  true,  -1},
    {P::kFormula, "%lu6",                     0,  true,  -1},
    {P::kLength,  "%lu2%ct4%qf1 SQ. FT.",     3,  true,  2},   // square feet belong to the area page
    {P::kLength,  "%lu3%pr1",                 2,  true,  3},
    {P::kArea,    "%lu7",                     2,  true,  7},   // no such item: the page keeps its own
    {P::kArea,    "%pr2",                     2,  false, 0},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << pageName(r.page) << " " << r.format);
    int data = -7;
    EXPECT_EQ(readUnitsItem(r.page, T(r.format), r.current, &data), r.has);
    EXPECT_EQ(data, r.has ? r.data : -7);
  }
}
}  // namespace
