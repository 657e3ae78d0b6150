// The additional part of a field format: what buildAdditionalFormat writes, what
// parsePrefixSuffix and readAdditionalFormat read back, with and without the escapes of hosts
// after release 16, and that the host's value formatting shows what was written.
#include "tchar_test.h"
#include "ScopedHostIdentity.h"
#include "AdditionalFormat.h"
#include "ArxUtils.h"
#include "HostDrawingFixture.h"
#include "dbapserv.h"
#include "standin_editor.h"

namespace {
struct BuildRow {
  const char* name;
  // The rows show %ct8 written only when the factor is more than 1e-6 away from 1. It is printed
  // with enough digits to come back exactly: 1/3 gives sixteen threes, and 25400000 has no
  // exponent.
  double factor;
  const char* prefix;
  const char* suffix;
  // In %zs, feet adds 1, inches 2, leading 4 and trailing 8, so all four give 15. Any nonzero
  // value counts as set, so leading 7 gives only 4.
  int feet, inches, leading, trailing;
  const char* escaped;  // hosts after release 16
  const char* plain;    // release 16
};
void PrintTo(const BuildRow& r, std::ostream* os) {
  *os << r.name;
}

class BuildAdditional : public ::testing::TestWithParam<BuildRow> {};

// Each case is built twice: with the last argument true, elements use the escapes of hosts after
// release 16, and with false they use the plain form. The rows show the element order %ps, %ct8,
// %zs. For example, the Everything row gives prefix a, suffix b, factor 2 and the feet and inches
// flags, which becomes %ps[a,b]%ct8[2]%zs3.
TEST_P(BuildAdditional, WritesEachElementInOrder) {
  const BuildRow& r = GetParam();
  EXPECT_EQ(U(buildAdditionalFormat(r.factor, T(r.prefix), T(r.suffix), r.feet, r.inches, r.leading,
                                    r.trailing, true)),
            r.escaped);
  EXPECT_EQ(U(buildAdditionalFormat(r.factor, T(r.prefix), T(r.suffix), r.feet, r.inches, r.leading,
                                    r.trailing, false)),
            r.plain);
}

// clang-format off
const BuildRow kBuildRows[] = {
  {"Nothing",          1.0,       "",    "",    0, 0, 0, 0, "",                 ""},
  {"FactorNearOne",    1.0000005, "",    "",    0, 0, 0, 0, "",                 ""},  // within 1e-6
  {"FactorOffOne",     1.000002,  "",    "",    0, 0, 0, 0, "%ct8[1.000002]",   "%ct8[1.000002]"},
  {"FactorHalf",       0.5,       "",    "",    0, 0, 0, 0, "%ct8[0.5]",        "%ct8[0.5]"},
  {"FactorFullDigits", 0.09290304,"",    "",    0, 0, 0, 0, "%ct8[0.09290304]", "%ct8[0.09290304]"},
  {"FactorThird",      1.0 / 3,   "",    "",    0, 0, 0, 0, "%ct8[0.3333333333333333]", "%ct8[0.3333333333333333]"},
  {"FactorLarge",      25400000,  "",    "",    0, 0, 0, 0, "%ct8[25400000]",   "%ct8[25400000]"},
  {"SuffixAlone",      1.0,       "",    "m2",  0, 0, 0, 0, "%ps[,m2]",         "%ps[,m2]"},
  {"PrefixAlone",      1.0,       "A=",  "",    0, 0, 0, 0, "%ps[A=,]",         "%ps[A=,]"},
  {"CommaAndBrackets", 1.0,       "A,B", "[x]", 0, 0, 0, 0, "%ps[A\\,B,\\[x\\]]", "%ps[A,B,[x]]"},
  {"TrailingBackslash",1.0,       "C:\\","",    0, 0, 0, 0, "%ps[C:\\\\,]",     "%ps[C:\\,]"},
  {"AllFlags",         1.0,       "",    "",    1, 1, 1, 1, "%zs15",            "%zs15"},
  {"FeetOnly",         1.0,       "",    "",    1, 0, 0, 0, "%zs1",             "%zs1"},
  {"InchesOnly",       1.0,       "",    "",    0, 1, 0, 0, "%zs2",             "%zs2"},
  {"LeadingTrailing",  1.0,       "",    "",    0, 0, 1, 1, "%zs12",            "%zs12"},
  {"FlagAnyNonZero",   1.0,       "",    "",    0, 0, 7, 0, "%zs4",             "%zs4"},
  {"Everything",       2.0,       "a",   "b",   1, 1, 0, 0, "%ps[a,b]%ct8[2]%zs3", "%ps[a,b]%ct8[2]%zs3"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, BuildAdditional, ::testing::ValuesIn(kBuildRows),
                         [](const auto& info) { return std::string(info.param.name); });

// One format text, read with or without escapes, with the prefix and suffix expected afterwards.
struct ParseRow {
  const char* name;
  const char* format;
  bool escapes;
  const char* prefix;
  const char* suffix;
};
void PrintTo(const ParseRow& r, std::ostream* os) {
  *os << r.name << " " << r.format;
}

class ParsePrefixSuffix : public ::testing::TestWithParam<ParseRow> {};

// Both outputs start with text so the rows show which ones the parser writes. A format with no %ps
// element clears both. An unclosed element writes the prefix only when a comma comes before the
// end. Every row expects the return value 1.
TEST_P(ParsePrefixSuffix, ReadsTheFirstElement) {
  const ParseRow& r = GetParam();
  // Texts the walk does not reach keep what the caller had.
  CString prefix = _T("old prefix"), suffix = _T("old suffix");
  // With escapes, a backslash takes the next character as it stands. So OddBackslashes, whose
  // element is a, three backslashes, a comma, b, a comma, c, gives the prefix a\,b. The plain rows
  // split at the last comma before the first closing bracket, which is why SameTextPlain keeps its
  // backslashes.
  EXPECT_EQ(parsePrefixSuffix(T(r.format), prefix, suffix, r.escapes), 1);
  EXPECT_EQ(U(prefix), r.prefix);
  EXPECT_EQ(U(suffix), r.suffix);
}

// clang-format off
const ParseRow kParseRows[] = {
  {"NoElement",            "%lu2%pr2",                  true,  "",           ""},
  {"NoElementPlain",       "",                          false, "",           ""},
  {"AmongOthers",          "%lu2%pr2%ps[a,b]%ct8[2]",   true,  "a",          "b"},
  {"AmongOthersPlain",     "%lu2%pr2%ps[a,b]%ct8[2]",   false, "a",          "b"},
  {"EscapedCommaBrackets", "%ps[A\\,B,\\[x\\]]",        true,  "A,B",        "[x]"},
  {"SameTextPlain",        "%ps[A\\,B,\\[x\\]]",        false, "A\\,B",      "\\[x\\"},  // release 16 takes it as it stands
  {"CommaInPrefixPlain",   "%ps[A,B,c]",                false, "A,B",        "c"},
  {"EscapedBackslash",     "%ps[C:\\\\,]",              true,  "C:\\",       ""},
  {"EvenBackslashes",      "%ps[a\\\\\\\\,b]",          true,  "a\\\\",      "b"},
  {"OddBackslashes",       "%ps[a\\\\\\,b,c]",          true,  "a\\,b",      "c"},
  {"FirstElementOnly",     "%ps[a,b]%ps[c,d]",          true,  "a",          "b"},
  {"CaseMatters",          "%PS[a,b]",                  true,  "",           ""},
  {"NoComma",              "%ps[abc]",                  true,  "abc",        ""},  // all prefix, as the host shows it
  {"Unclosed",             "%ps[abc",                   true,  "old prefix", "old suffix"},
  {"UnclosedAfterComma",   "%ps[a,bc",                  true,  "a",          "old suffix"},
  {"UnclosedPlain",        "%ps[a,bc",                  false, "a",          "old suffix"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, ParsePrefixSuffix, ::testing::ValuesIn(kParseRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Choices that survive build, read and build again unchanged. Release 16 writes no escapes, so
// only texts without a comma in the suffix and without brackets go through it whole.
struct RoundTripRow {
  // Choices that are built, read and built again, and whether the plain release 16 form can carry
  // them unchanged.
  const char* name;
  CAdditionalFormat choices;
  bool plainToo;
};
void PrintTo(const RoundTripRow& r, std::ostream* os) {
  *os << r.name;
}

// Stores the values as given, so the flags may hold any int. The round trip compares the flags
// read back only as 0 or 1.
CAdditionalFormat choices(double factor, const char* prefix, const char* suffix, int feet, int inches,
                          int leading, int trailing) {
  CAdditionalFormat c;
  c.factor = factor;
  c.prefix = T(prefix);
  c.suffix = T(suffix);
  c.zeroFeet = feet;
  c.zeroInches = inches;
  c.leading = leading;
  c.trailing = trailing;
  return c;
}

class AdditionalRoundTrip : public ::testing::TestWithParam<RoundTripRow> {};

// Both escape modes run for each row, but the plain mode runs only when the row allows it.
// Unrelated elements are placed before the built text so the reader must find its own elements
// among others.
TEST_P(AdditionalRoundTrip, BuildReadBuildGivesTheSameFormat) {
  const RoundTripRow& r = GetParam();
  for (bool escapes : {true, false}) {
    if (!escapes && !r.plainToo) continue;
    SCOPED_TRACE(escapes ? "with escapes" : "release 16");
    const CAdditionalFormat& c = r.choices;
    CString first = buildAdditionalFormat(c.factor, c.prefix, c.suffix, c.zeroFeet, c.zeroInches, c.leading,
                                          c.trailing, escapes);
    // A page starts from its defaults and reads a whole format into them.
    CString format = _T("%lu2%pr3") + first;
    CAdditionalFormat read;
    readAdditionalFormat(format, &read, escapes);
    // The factor is compared exactly, so the digits written must parse back to the same double.
    EXPECT_EQ(read.factor, c.factor);
    EXPECT_EQ(U(read.prefix), U(c.prefix));
    EXPECT_EQ(U(read.suffix), U(c.suffix));
    // Reading stores each flag as 0 or 1, however large the value that was built.
    EXPECT_EQ(read.zeroFeet, c.zeroFeet ? 1 : 0);
    EXPECT_EQ(read.zeroInches, c.zeroInches ? 1 : 0);
    EXPECT_EQ(read.leading, c.leading ? 1 : 0);
    EXPECT_EQ(read.trailing, c.trailing ? 1 : 0);
    CString second = buildAdditionalFormat(read.factor, read.prefix, read.suffix, read.zeroFeet,
                                           read.zeroInches, read.leading, read.trailing, escapes);
    // The second build must match the first, so a format read from a drawing is written back as it
    // was.
    EXPECT_EQ(U(second), U(first));
  }
}

// clang-format off
const RoundTripRow kRoundTripRows[] = {
  {"Defaults",          choices(1.0, "", "", 0, 0, 0, 0),                 true},
  {"SuffixAndFactor",   choices(0.09290304, "", " m2", 0, 0, 0, 0),       true},
  {"Everything",        choices(2.54, "L=", "cm", 1, 1, 1, 1),            true},
  {"CommaInPrefix",     choices(1.0, "A,B", "c", 0, 0, 1, 0),             true},
  {"CommaInSuffix",     choices(1.0, "a", "x,y", 0, 0, 0, 0),             false},
  {"Brackets",          choices(1.0, "[", "]", 0, 0, 0, 1),               false},
  {"Backslashes",       choices(1.0, "C:\\", "\\\\", 0, 0, 0, 0),         true},
  {"BackslashBracket",  choices(1.0, "\\[", "\\,]", 1, 0, 0, 0),          false},
  {"Japanese",          choices(0.5, "面積 ", " 平方メートル", 0, 1, 0, 0), true},
  {"TinyFactor",        choices(1e-9, "", "", 0, 0, 0, 0),                true},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, AdditionalRoundTrip, ::testing::ValuesIn(kRoundTripRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs with the host reporting the given major release, and puts the host's identity back.
class HostRelease : public ScopedHostIdentity {
 public:
  // Keeps the host's current program name and sets only the major release, with minor 0.
  explicit HostRelease(int major) : ScopedHostIdentity(acdbHostApplicationServices()->program(), major, 0) {}
};

// Here the build, parse and read calls pass no escape argument, so they follow the host's release.
// Release 16 writes the plain form and 17 and 19 write escapes. Each release reads its own text
// back to the prefix A,B.
TEST(AdditionalFormatRelease, EscapesFollowTheHostsRelease) {
  struct Row {
    int major;
    bool escapes;
    const char* written;
  };
  const Row rows[] = {
      {16, false, "%ps[A,B,[x]]"}, {17, true, "%ps[A\\,B,\\[x\\]]"}, {19, true, "%ps[A\\,B,\\[x\\]]"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.major);
    // The identity is set for this row only and is put back at the end of each pass through the
    // loop.
    HostRelease release(r.major);
    EXPECT_EQ(hostReadsFormatEscapes(), r.escapes);
    EXPECT_EQ(U(buildAdditionalFormat(1.0, _T("A,B"), _T("[x]"), 0, 0, 0, 0)), r.written);
    CString prefix, suffix;
    parsePrefixSuffix(T(r.written), prefix, suffix);
    EXPECT_EQ(U(prefix), "A,B");
    CAdditionalFormat read;
    readAdditionalFormat(T(r.written), &read);
    EXPECT_EQ(U(read.prefix), "A,B");
  }
}

// A format with no %ct8 or %zs element leaves the factor and flags as the caller set them: 3.0,
// feet 1 and trailing 1 here.
TEST(AdditionalFormatRelease, ReadingLeavesWhatTheFormatDoesNotHold) {
  CAdditionalFormat c = choices(3.0, "p", "s", 1, 0, 0, 1);
  readAdditionalFormat(_T("%lu2%pr2"), &c, true);
  EXPECT_EQ(c.factor, 3.0);
  EXPECT_EQ(c.zeroFeet, 1);
  EXPECT_EQ(c.trailing, 1);
  // Prefix and suffix are read from every format: no element means none.
  EXPECT_EQ(U(c.prefix), "");
  EXPECT_EQ(U(c.suffix), "");
}

class AdditionalFormatControls : public HostDrawingTest {};

// Gives which controls are enabled for a units code and a value kind. Value kind 0 turns off the
// factor and the feet and inches controls. Units 0 and -1 both take the drawing's LUNITS, so they
// match the row for 4.
TEST_F(AdditionalFormatControls, EnabledByUnitsAndValueKind) {
  struct Row {
    int units, valueKind;
    bool factor, feet, inches, leading, trailing;
  };
  // clang-format off
  const Row rows[] = {
    {2, 1,  true,  false, false, true,  true},   // Decimal: no feet and inches
    {4, 1,  true,  true,  true,  false, false},  // Architectural: no leading and trailing
    {3, 2,  true,  true,  true,  true,  true},   // Engineering, a count
    {1, 0,  false, false, false, true,  true},   // no value: no factor
    {5, 1,  true,  false, false, true,  true},
    {0, 1,  true,  true,  true,  false, false},  // the drawing's LUNITS, set to 4 below
    {-1, 1, true,  true,  true,  false, false},
  };
  // clang-format on
  db()->setLunits(4);
  // LUNITS is set before the loop because units 0 and -1 resolve through it.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.units) + " kind " + std::to_string(r.valueKind));
    // Each field of the result is checked separately, so a failure names the control and the row
    // in the trace.
    CAdditionalFormatEnables e = additionalFormatEnables(r.units, r.valueKind);
    EXPECT_EQ(e.factor, r.factor);
    EXPECT_EQ(e.zeroFeet, r.feet);
    EXPECT_EQ(e.zeroInches, r.inches);
    EXPECT_EQ(e.leading, r.leading);
    EXPECT_EQ(e.trailing, r.trailing);
  }
}

// The host reads back what the pages write: the value shows the factor in full and the texts,
// on a host of either release.
class AdditionalFormatOnHost : public HostDrawingTest {};

// Each format is built while HostRelease is active, so its escapes follow that release, and it is
// formatted on the same host. The %pr8 element gives eight decimals. For example, 100 times the
// factor 0.09290304 shows as 9.29030400, while the trailing flag trims 2.5 to 2.5.
TEST_F(AdditionalFormatOnHost, TheHostShowsWhatWasWritten) {
  struct Row {
    double value;
    CAdditionalFormat choices;
    const char* shown;
    bool plainToo;  // no comma or bracket: release 16 shows it too
  };
  // clang-format off
  const Row rows[] = {
    {100.0, choices(0.09290304, "", "", 0, 0, 0, 0),  "9.29030400",       true},
    {1.0,   choices(1.0, "A,B", "[x]", 0, 0, 0, 0),   "A,B1.00000000[x]", false},
    {1.0,   choices(1.0, "C:\\", " m", 0, 0, 0, 0),  "C:\\1.00000000 m", true},
    {2.5,   choices(1.0, "", "", 0, 0, 0, 1),         "2.5",              true},
  };
  // clang-format on
  for (int major : {16, 19}) {
    // Rows holding a comma or bracket are skipped for release 16, because its plain form cannot
    // carry them.
    HostRelease release(major);
    for (const Row& r : rows) {
      if (major == 16 && !r.plainToo) continue;
      // This builds from a whole CAdditionalFormat, without an escape argument, and so follows the
      // host release set above.
      CString format = _T("%lu2%pr8") + buildAdditionalFormat(r.choices);
      SCOPED_TRACE(std::to_string(major) + " " + U(format));
      EXPECT_EQ(U(formatDoubleValue(r.value, format)), r.shown);
    }
  }
}
}  // namespace
