// The block count code: built from names and filters, then its names cut from its options and the
// options read under the same keys, as the page and the evaluator read them.
#include "StringArrayItems.h"
#include "FieldCodeArgument.h"
#include "FieldOptions.h"
#include "fieldcodes/BlockCountCode.h"
#include <vector>

namespace {

// A row holds the builder's inputs (names, layer filter, tag, operator, value, nested, format),
// the code expected, and the layers expected back.
struct Row {
  const char* what;
  std::vector<const char*> names, layers;
  const char *tag, *op, *value;
  bool nested;
  const char* format;
  const char* code;
  std::vector<const char*> readLayers;  // the layers read back (empty ones dropped)
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.what;
}
class BlockCountCodeRoundTrip : public ::testing::TestWithParam<Row> {};

TEST_P(BlockCountCodeRoundTrip, BuildsAndReadsBack) {
  const Row& r = GetParam();
  CStringArray names, layers;
  fill(names, r.names);
  fill(layers, r.layers);
  // The code is built with an empty window option. The format shows up only in this text and not
  // in the stored argument checked below.
  const CString code =
      buildBlockCountFieldCode(names, buildBlockCountFilterOptions(layers, T(r.tag), T(r.op), T(r.value)),
                               r.nested, CString(), T(r.format));
  EXPECT_EQ(U(code), r.code);

  // The kept argument holds no format option.
  const CString stored = argumentOf(
      buildBlockCountFieldCode(names, buildBlockCountFilterOptions(layers, T(r.tag), T(r.op), T(r.value)),
                               r.nested, CString(), CString()),
      kBlockCountEvaluatorId);
  CStringArray readNames, readLayers;
  CString options, tag, op, value;
  // The split succeeds only when there are names. In the first row the incomplete code has no
  // names and no options.
  ASSERT_EQ(splitBlockCountCode(stored, &readNames, &options), !r.names.empty());
  EXPECT_EQ(items(readNames), items(names));
  // Each option is read back under the key the builder wrote it with.
  getFieldOptionList(options, kBlockCountLayerKey, &readLayers);
  getFieldOptionValue(options, kBlockCountTagKey, tag);
  getFieldOptionValue(options, kBlockCountOpKey, op);
  getFieldOptionValue(options, kBlockCountValueKey, value);
  std::vector<std::string> expectedLayers(r.readLayers.begin(), r.readLayers.end());
  EXPECT_EQ(items(readLayers), expectedLayers);
  // Tag, operator and value come back only when there are names and a nonempty tag. So the "no
  // names" row reads nothing despite SIZE, and the row with only an operator writes none.
  const bool hasTag = !r.names.empty() && *r.tag;
  EXPECT_EQ(U(tag), hasTag ? r.tag : "");
  EXPECT_EQ(U(op), hasTag ? r.op : "");
  EXPECT_EQ(U(value), hasTag ? r.value : "");
  // The nested flag is likewise expected only when there are names.
  EXPECT_EQ(hasFieldOptionFlag(options, kBlockCountNestedFlag), r.nested && !r.names.empty());
}

// clang-format off
const Row kRows[] = {
    {"no names: the incomplete code", {}, {"L1"}, "SIZE", "=", "1", true, "%ps[, u]", "%<\\AcBlockCount >%", {}},
    {"names only", {"A", "B", "C"}, {}, "", "", "", false, "", "%<\\AcBlockCount \"A;B;C\">%", {}},
    {"names that spell option keys stay names", {"layerA", "Window1", "nested"}, {"0"}, "", "", "", false, "",
     "%<\\AcBlockCount \"layerA;Window1;nested\" \\layer \"0\">%", {"0"}},
    {"empty layers at the end are dropped", {"A"}, {"0", "L1", "", ""}, "", "", "", false, "",
     "%<\\AcBlockCount \"A\" \\layer \"0;L1\">%", {"0", "L1"}},
    {"an operator without a tag is not written", {"A"}, {}, "", ">=", "10", false, "", "%<\\AcBlockCount \"A\">%", {}},
    {"every part", {"DOOR"}, {"L1"}, "SIZE", ">=", "10", true, "%ps[, doors]",
     "%<\\AcBlockCount \"DOOR\" \\layer \"L1\" \\op \">=\" \\tag \"SIZE\" \\value \"10\" \\nested \\f \"%ps[, doors]\">%",
     {"L1"}},
    {"a foot-inch value keeps its quote", {"DOOR"}, {}, "SIZE", "=", "3'-0\"", false, "",
     R"(%<\AcBlockCount "DOOR" \op "=" \tag "SIZE" \value "3'-0\"">%)", {}},
    {"a backslash in a value stands for itself", {"A"}, {}, "C", "=", "A\\B", false, "",
     R"(%<\AcBlockCount "A" \op "=" \tag "C" \value "A\B">%)", {}},
    {"a tag with no operator or value", {"A"}, {}, "SIZE", "", "", false, "",
     "%<\\AcBlockCount \"A\" \\op \"\" \\tag \"SIZE\" \\value \"\">%", {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Choices, BlockCountCodeRoundTrip, ::testing::ValuesIn(kRows));

TEST(BlockCountCodeWindow, SpaceAndCornersReadBackUnderTheirKeys) {
  CStringArray names;
  names.Add(_T("A"));
  const CString window =
      buildBlockCountWindowOption(_T("1F"), AcGePoint3d(1234567.8, -0.1, 0), AcGePoint3d(1e-7, 2.5, 1.0 / 3));
  const CString code = buildBlockCountFieldCode(names, CString(), true, window, CString());
  EXPECT_EQ(U(code),
            "%<\\AcBlockCount \"A\" \\nested \\Space(1F) "
            "\\Window(1234567.8,-0.1,0:1e-07,2.5,0.3333333333333333)>%");
  CStringArray readNames;
  CString options, space, corners;
  ASSERT_TRUE(splitBlockCountCode(argumentOf(code, kBlockCountEvaluatorId), &readNames, &options));
  getFieldOptionValue(options, kBlockCountSpaceKey, space);
  getFieldOptionValue(options, kBlockCountWindowKey, corners);
  // The space and window values read back with their parentheses and without quotes.
  EXPECT_EQ(U(space), "(1F)");
  EXPECT_EQ(U(corners), "(1234567.8,-0.1,0:1e-07,2.5,0.3333333333333333)");
  EXPECT_TRUE(hasFieldOptionFlag(options, kBlockCountNestedFlag));
}

TEST(BlockCountCodeSplit, BlanksAndQuotesAroundTheTextAreDropped) {
  CStringArray names;
  CString options = _T("untouched");
  // Text holding only blanks and quotes has no names, so the call returns false and leaves options
  // untouched.
  EXPECT_FALSE(splitBlockCountCode(_T(" \" \"  "), &names, &options));
  EXPECT_EQ(U(options), "untouched");
  ASSERT_TRUE(splitBlockCountCode(_T("  \"A;;B  "), &names, &options));  // no closing quote: no options
  // The empty name between the two semicolons and the trailing blanks are dropped.
  EXPECT_EQ(items(names), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(U(options), "");
}

}  // namespace
