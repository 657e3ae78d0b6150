// The update list as the update check reads it, and the comparison of versions.
#include "tchar_test.h"
#include "UpdateList.h"

namespace {
TEST(VersionComparison, ComparesEveryPartAsANumber) {
  struct Row {
    const char* installed;
    const char* offered;
    BOOL current;
  };
  // clang-format off
  const Row rows[] = {
      {"4.5", "4.5", TRUE},
      {"4.5", "4.4", TRUE},
      {"4.5", "4.6", FALSE},
      {"4.5", "5", FALSE},
      {"4.5", "3.9.9", TRUE},
      {"4.5", "4.10", FALSE},     // numbers, not text
      {"4.5", "4.06", FALSE},
      {"4.5", "4.5.1", FALSE},    // a longer version with more to it is newer
      {"4.5", "4.5.0", TRUE},     // missing parts are 0
      {"4.5.1", "4.5", TRUE},
      {"4.5", "4.x", TRUE},       // a part that is no number is 0
      {"4.5", "4.5.x", TRUE},
      {"4.5", "", TRUE},
      {"4.5", " 4.6", FALSE},     // blanks before a number
      {"4.5", "4..6", TRUE},      // an empty part is 0: 4.0 is older
      {"4.5", "99999999999999999999.0", FALSE},
      {"2.5.0.0", "2.5.0.1", FALSE},
      {"2.5.0.0", "2.5", TRUE},
      {"2.5.0.0", "2.4.9.9", TRUE},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.installed) + " against " + r.offered);
    EXPECT_EQ(isVersionCurrent(T(r.installed), T(r.offered)), r.current);
  }
}

TEST(UpdateListKey, NamesHostKindReleaseAndProductInLowerCase) {
#ifdef TALLYVER_R16
  EXPECT_EQ(U(updateListKey(_T("ACAD"), 16, _T("Tallyver"))), "acad*tallyver:");
  EXPECT_EQ(U(updateListKey(_T("ACADLT"), 16, _T("Tallyver"))), "acadlt*tallyver:");
#else
  EXPECT_EQ(U(updateListKey(_T("ACAD"), 19, _T("Tallyver"))), "acad*19*tallyver:");
  EXPECT_EQ(U(updateListKey(_T("ACADLT"), 19, _T("Tallyver"))), "acadlt*19*tallyver:");
#endif
}

struct ListRow {
  const char* name;
  std::vector<const char*> lines;
  bool isList;
  bool found;
  const char* version;
};
void PrintTo(const ListRow& r, std::ostream* out) {
  *out << r.name;
}

#ifdef TALLYVER_R16
#define KEY(kind) kind "*tallyver:"
#else
#define KEY(kind) kind "*19*tallyver:"
#endif

// clang-format off
const ListRow kListRows[] = {
    {"KeyAtLineStart", {KEY("acad") " 4.6"}, true, true, "4.6"},
    {"OtherHostsFirst", {KEY("acadlt") "4.4", "acad*18*tallyver:4.2", KEY("acad") "4.7\r"}, true, true, "4.7"},
    // The version is what follows the key, wherever the key stands.
    {"KeyInsideTheLine", {"latest " KEY("acad") " 4.8 "}, true, true, "4.8"},
    {"KeyInAnyCase", {KEY("ACAD") "4.6"}, true, true, "4.6"},
    {"EmptyVersion", {KEY("acad")}, true, true, ""},
    // The full product's key never matches the LT line (nor the other way round).
    {"LtLineOnly", {KEY("acadlt") "4.9"}, true, false, ""},
    {"NoLineForThisHost", {"acad*18*tallyver:4.2", "acad*19*other:1.0"}, true, false, ""},
    {"HtmlPage", {"<html>", "<body>Welcome to our site</body>", "</html>"}, false, false, ""},
    {"EmptyBody", {}, false, false, ""},
#ifdef TALLYVER_R16
    {"TwoMatchingLines", {KEY("acad") "4.6", KEY("acad") "4.7"}, true, true, "4.7"},
    {"VersionKeepsItsCase", {KEY("acad") "4.6-Beta"}, true, true, "4.6-Beta"},
#else
    {"TwoMatchingLines", {KEY("acad") "4.6", KEY("acad") "4.7"}, true, true, "4.6"},
    {"VersionKeepsItsCase", {KEY("acad") "4.6-Beta"}, true, true, "4.6-beta"},
#endif
};
// clang-format on

class UpdateListReadingRows : public ::testing::TestWithParam<ListRow> {};

TEST_P(UpdateListReadingRows, FindsTheVersionOfThisHost) {
  const ListRow& r = GetParam();
  CStringArray lines;
  for (const char* l : r.lines) lines.Add(T(l));
  UpdateListReading reading = readUpdateList(lines, T(KEY("acad")));
  EXPECT_EQ(reading.isList, r.isList);
  EXPECT_EQ(reading.found, r.found);
  EXPECT_EQ(U(reading.version), r.version);
}
INSTANTIATE_TEST_SUITE_P(Lists, UpdateListReadingRows, ::testing::ValuesIn(kListRows),
                         [](const ::testing::TestParamInfo<ListRow>& info) {
                           return std::string(info.param.name);
                         });
}  // namespace
