// Reference texts of the release-16 Excel routines and the unique identifiers they make.
#include "tchar_test.h"
#include "ExcelUtils.h"
#include <regex>
#include <set>

namespace {

struct CornerRow {
  const char* reference;
  const char* first;
  const char* last;
};
void PrintTo(const CornerRow& r, std::ostream* os) {
  *os << '"' << r.reference << '"';
}

class RangeCorners : public testing::TestWithParam<CornerRow> {};

TEST_P(RangeCorners, AreTheTextsAroundTheFirstColon) {
  const CornerRow& r = GetParam();
  EXPECT_EQ(U(ExcelUtils::GetRangeFirstCell(T(r.reference))), r.first);
  EXPECT_EQ(U(ExcelUtils::GetRangeLastCell(T(r.reference))), r.last);
}

// clang-format off
const CornerRow kCorners[] = {
    {"$B$3:$D$7", "$B$3", "$D$7"},
    {"$AB$12:$AC$1048576", "$AB$12", "$AC$1048576"},
    {"$B$3", "", ""},              // no colon
    {":$D$7", "", ""},             // the colon first
    {"", "", ""},
    {"$A$1:$B$2:$C$3", "$A$1", "$B$2:$C$3"},  // only the first colon divides
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Texts, RangeCorners, testing::ValuesIn(kCorners));

struct ValidRow {
  const char* reference;
  int valid;
};
void PrintTo(const ValidRow& r, std::ostream* os) {
  *os << '"' << r.reference << '"';
}

class ReferenceValidity : public testing::TestWithParam<ValidRow> {};

TEST_P(ReferenceValidity, NeedsEveryCornerInsideTheSheet) {
  EXPECT_EQ(ExcelUtils::IsValidReference(T(GetParam().reference)), GetParam().valid);
}

// clang-format off
const ValidRow kValidity[] = {
    {"$B$3", 1}, {"$AB$12", 1}, {"$B$3:$D$7", 1}, {"Sheet1!$B$3", 1},
    {"B3", 0},                // no "$"
    {"$AB", 0},               // no row
    {"$B$0", 0},
    {"$B$3:$D$0", 0},         // the end outside the sheet
    {"$B$0:$D$7", 0},         // the start outside the sheet
    {"", 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Texts, ReferenceValidity, testing::ValuesIn(kValidity));

struct ColumnRow {
  const char* text;
  int number;
};
void PrintTo(const ColumnRow& r, std::ostream* os) {
  *os << '"' << r.text << '"';
}

class ColumnNumbers : public testing::TestWithParam<ColumnRow> {};

TEST_P(ColumnNumbers, ReadLettersOrDigits) {
  EXPECT_EQ(ExcelUtils::ColumnLettersToNumber(T(GetParam().text)), GetParam().number);
}

// clang-format off
const ColumnRow kColumns[] = {
    {"", 0}, {"A", 1}, {"Z", 26}, {"AA", 27}, {"AZ", 52}, {"BA", 53}, {"ZZ", 702},
    {"AAA", 703}, {"XFD", 16384},
    {"b", 2},        // lower case reads as upper
    {"B3", 2},       // the letters before a row
    {"12", 12}, {"0", 0}, {"$B", 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Texts, ColumnNumbers, testing::ValuesIn(kColumns));

TEST(UniqueId, IsTheGuidsFieldsInHexadecimalWithoutLeadingZeros) {
  const std::regex dashed(
      "[1-9A-F][0-9A-F]{0,7}-(0|[1-9A-F][0-9A-F]{0,3})-(0|[1-9A-F][0-9A-F]{0,3})-[0-9A-F]{2,4}-"
      "[0-9A-F]{6,12}");
  const std::regex plain("[0-9A-F]{11,32}");
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string withDashes = U(makeUniqueId(1)), without = U(makeUniqueId(0));
    EXPECT_TRUE(std::regex_match(withDashes, dashed)) << withDashes;
    EXPECT_TRUE(std::regex_match(without, plain)) << without;
    seen.insert(withDashes);
    seen.insert(without);
  }
  EXPECT_EQ(seen.size(), 40u);
}

}  // namespace
