// The block count page's code without its controls: the code built from the page's choices,
// part by part and in order, and the choices read back from the text a field keeps.
#include "StringArrayItems.h"
#include "tchar_test.h"
#include "BlockCountField.h"

namespace {

// One case of the builder: what labels it, names and layers fill the choices' lists, tag, op,
// value, nested and suffix set the rest, and code is the exact text expected back.
struct BuildRow {
  const char* what;
  std::vector<const char*> names, layers;
  const char *tag, *op, *value;
  bool nested;
  const char* suffix;
  const char* code;
};

// Googletest prints a parameter through a PrintTo found beside its type, so a failing row is named
// by its case rather than by all its fields.
void PrintTo(const BuildRow& r, std::ostream* os) {
  *os << r.what;
}

class BlockCountCode : public testing::TestWithParam<BuildRow> {};

// Every row sets every choice, so the rows show which choices reach the code. With no names the
// code is bare even with layers, tag and nested set. Empty layers are left out. An operator or
// value without a tag is dropped, while a tag alone writes \op and \value empty. Parts come in the
// order names, \layer, \op, \tag, \value, \nested, \f. A suffix " doors" becomes \f "%ps[,
// doors]". A quote in the value gets a backslash before it; a lone backslash does not.
TEST_P(BlockCountCode, IsBuiltFromTheChoices) {
  const BuildRow& r = GetParam();
  CBlockCountChoices c;
  fill(c.names, r.names);
  fill(c.layers, r.layers);
  c.tag = T(r.tag);
  c.op = T(r.op);
  c.value = T(r.value);
  c.nested = r.nested;
  c.extra.suffix = T(r.suffix);
  EXPECT_EQ(U(buildBlockCountCode(c)), r.code);
}

// clang-format off
const BuildRow kBuildRows[] = {
  {"nothing checked", {}, {"L1"}, "SIZE", "=", "1", true, " u", "%<\\AcBlockCount >%"},
  {"names only", {"A", "B", "C"}, {}, "", "", "", false, "", "%<\\AcBlockCount \"A;B;C\">%"},
  {"names and layers", {"A", "B", "C"}, {"0", "L1"}, "", "", "", false, "",
   "%<\\AcBlockCount \"A;B;C\" \\layer \"0;L1\">%"},
  {"trailing empty layers", {"A"}, {"0", "", ""}, "", "", "", false, "", "%<\\AcBlockCount \"A\" \\layer \"0\">%"},
  {"tag without operator and value", {"A"}, {}, "SIZE", "", "", false, "",
   "%<\\AcBlockCount \"A\" \\op \"\" \\tag \"SIZE\" \\value \"\">%"},
  {"operator without tag", {"A"}, {}, "", ">=", "10", false, "", "%<\\AcBlockCount \"A\">%"},
  {"every part", {"DOOR"}, {"L1"}, "SIZE", ">=", "10", true, " doors",
   "%<\\AcBlockCount \"DOOR\" \\layer \"L1\" \\op \">=\" \\tag \"SIZE\" \\value \"10\" \\nested \\f \"%ps[, doors]\">%"},
  {"a foot-inch value", {"DOOR"}, {}, "SIZE", "=", "3'-0\"", false, "",
   R"(%<\AcBlockCount "DOOR" \op "=" \tag "SIZE" \value "3'-0\"">%)"},
  {"a backslash in the value", {"DOOR"}, {}, "CODE", "!=", R"(A\B)", true, "",
   R"(%<\AcBlockCount "DOOR" \op "!=" \tag "CODE" \value "A\B" \nested>%)"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Page, BlockCountCode, testing::ValuesIn(kBuildRows));

// With nested and a window set, \Space and \Window come after \nested and before \f, which carries
// the factor 2 as "%ct8[2]"; each corner is written x,y,z with a colon between the two.
TEST(BlockCountWindowCode, ComesAfterNestedAndBeforeTheFormatWithEveryDigit) {
  CBlockCountChoices c;
  fill(c.names, {"DOOR"});
  c.nested = true;
  c.window = true;
  c.spaceHandle = _T("1F");
  // 1234567.8 has eight significant digits, more than a stream's default six, so the expected text
  // checks that no digit is rounded away; -0.1 keeps its sign.
  c.first = AcGePoint3d(1234567.8, -0.1, 0);
  c.second = AcGePoint3d(12345.678, 2.5, 0);
  c.extra.factor = 2;
#ifdef TALLYVER_R16
  // Release 16 counts over the whole drawing: no space, no window.
  EXPECT_EQ(U(buildBlockCountCode(c)), "%<\\AcBlockCount \"DOOR\" \\nested \\f \"%ct8[2]\">%");
#else
  EXPECT_EQ(U(buildBlockCountCode(c)),
            "%<\\AcBlockCount \"DOOR\" \\nested \\Space(1F) \\Window(1234567.8,-0.1,0:12345.678,2.5,0) "
            "\\f \"%ct8[2]\">%");
#endif
}

// One case of the reader: text is what a field keeps as its data, and the other fields are the
// choices expected after reading it.
struct ReadRow {
  const char* what;
  const char* text;
  std::vector<std::string> names, layers;
  const char *tag, *op, *value;
  bool nested;
};

void PrintTo(const ReadRow& r, std::ostream* os) {
  *os << r.what;
}

class BlockCountData : public testing::TestWithParam<ReadRow> {};

// A fresh CBlockCountChoices per row, so whatever the reader leaves untouched stays at its
// default; no text here has \Window, so window must stay false.
TEST_P(BlockCountData, IsReadBackIntoTheChoices) {
  const ReadRow& r = GetParam();
  CBlockCountChoices c;
  readBlockCountData(T(r.text), &c);
  // Empty names are skipped, so "A;B;;C" reads as three names, and blank or empty-quoted text
  // reads as none.
  EXPECT_EQ(items(c.names), r.names);
  EXPECT_EQ(items(c.layers), r.layers);
  EXPECT_EQ(U(c.tag), r.tag);
  EXPECT_EQ(U(c.op), r.op);
  EXPECT_EQ(U(c.value), r.value);
  // \nested is matched exactly and only outside quotes: \Nested leaves nested false, and x\nested
  // inside a quoted value stays part of the value.
  EXPECT_EQ(c.nested, r.nested);
  EXPECT_FALSE(c.window);
}

// clang-format off
const ReadRow kReadRows[] = {
  {"empty", "", {}, {}, "", "", "", false},
  {"quotes and blanks only", "  \"\"  ", {}, {}, "", "", "", false},
  {"names", "\"A;B;;C\"", {"A", "B", "C"}, {}, "", "", "", false},
  {"unquoted name", "DOOR", {"DOOR"}, {}, "", "", "", false},
  {"every filter", "\"DOOR\" \\layer \"0;L1\" \\op \">=\" \\tag \"SIZE\" \\value \"10\" \\nested",
   {"DOOR"}, {"0", "L1"}, "SIZE", ">=", "10", true},
  {"options in any order", "\"A\" \\nested \\value \"x\" \\tag \"T\"", {"A"}, {}, "T", "", "x", true},
  {"nested compares with case", "\"A\" \\Nested", {"A"}, {}, "", "", "", false},
  // Options are read after the names only, as the evaluator reads them.
  {"name beginning like an option", "\"layerA\"", {"layerA"}, {}, "", "", "", false},
  {"unquoted name like an option", "tagX", {"tagX"}, {}, "", "", "", false},
  {"name beginning like the window", "\"Window1\"", {"Window1"}, {}, "", "", "", false},
  {"option after a name like one", "\"layerA\" \\layer \"L1\"", {"layerA"}, {"L1"}, "", "", "", false},
  {"quoted value with a quote", R"("DOOR" \op "=" \tag "SIZE" \value "3'-0\"")", {"DOOR"}, {}, "SIZE", "=",
   "3'-0\"", false},
  {"quoted value with a backslash", R"("DOOR" \op "=" \tag "CODE" \value "A\B" \nested)", {"DOOR"}, {},
   "CODE", "=", R"(A\B)", true},
  {"line break in the value is no nested", R"("DOOR" \tag "T" \value "x\nested")", {"DOOR"}, {}, "T", "",
   "x\nested", false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Page, BlockCountData, testing::ValuesIn(kReadRows));

// The text inside \Window(...) is split at its first colon into the first and second corner, and
// coordinates not given stay 0: "3,4" with no colon leaves the first corner 0,0,0 and makes the
// second 3,4,0. Blanks inside the parentheses are allowed; empty parentheses, or \Space alone, set
// no window.
TEST(BlockCountDataWindow, SplitsAtTheFirstColonAndKeepsUnreadCoordinates) {
  struct Row {
    const char* text;
    bool window;
    AcGePoint3d first, second;
  };
  // clang-format off
  const Row rows[] = {
    {"\"A\" \\Space(1F) \\Window(1234567.8,-0.1,0:3,4.5,0)", true, {1234567.8, -0.1, 0}, {3, 4.5, 0}},
    {"\"A\" \\Window( 1,2,3:4,5,6 )", true, {1, 2, 3}, {4, 5, 6}},
    {"\"A\" \\Window(3,4)", true, {0, 0, 0}, {3, 4, 0}},  // no colon: all of it is the second corner
    {"\"A\" \\Window()", false, {0, 0, 0}, {0, 0, 0}},
    {"\"A\" \\Space(1F)", false, {0, 0, 0}, {0, 0, 0}},
  };
  // clang-format on
  for (const Row& r : rows) {
    // All rows run in one test, so the trace names the text of the row that failed.
    SCOPED_TRACE(r.text);
    CBlockCountChoices c;
    readBlockCountData(T(r.text), &c);
#ifdef TALLYVER_R16
    // Release 16 reads no window.
    EXPECT_FALSE(c.window);
#else
    EXPECT_EQ(c.window, r.window);
    // isEqualTo compares within the default AcGe tolerance; the streamed coordinates show what was
    // read.
    EXPECT_TRUE(c.first.isEqualTo(r.first)) << c.first.x << "," << c.first.y << "," << c.first.z;
    EXPECT_TRUE(c.second.isEqualTo(r.second)) << c.second.x << "," << c.second.y << "," << c.second.z;
#endif
    EXPECT_EQ(items(c.names), std::vector<std::string>{"A"});
  }
}

}  // namespace
