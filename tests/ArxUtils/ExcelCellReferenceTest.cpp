// The $C$R reference parsers and the column letters, as both plug-ins use them.
#include "tchar_test.h"
#include "CellReference.h"
#include "ExcelUtils.h"

namespace {

// Checks the $column$row reference parsers of two classes against the same rows, so CCellReference
// and ExcelUtils must agree. Each row gives the text, the 0 or 1 result, and the row and column
// read, with columns counted from 1 so that A is 1. ParseRangeStart runs on every cell row and
// must leave the same row and column as ParseCellAddress, even when parsing fails. Column letters
// are checked against known values and by a round trip through the parser for every column up to
// ZZ.
struct ParseRow {
  const char* text;
  int result;
  int row;
  int column;
};

void PrintTo(const ParseRow& r, std::ostream* os) {
  *os << '"' << r.text << '"';
}

class ParseCellAddress : public testing::TestWithParam<ParseRow> {};
class ParseRangeEnd : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseCellAddress, ReadsTheReferenceAtTheFirstDollar) {
  const ParseRow& r = GetParam();
  int row = -1, column = -1;
  // Row and column are only compared on success; texts that end after the letters read 0 as their
  // row.
  EXPECT_EQ(CCellReference::ParseCellAddress(T(r.text), row, column), r.result);
  if (r.result) {
    EXPECT_EQ(row, r.row);
    EXPECT_EQ(column, r.column);
  }
  int row2 = -1, column2 = -1;
  // ParseRangeStart reads the same text and must match both the result and the out values,
  // whatever the outcome.
  EXPECT_EQ(ExcelUtils::ParseRangeStart(T(r.text), row2, column2), r.result);
  EXPECT_EQ(row2, row);
  EXPECT_EQ(column2, column);
}

// clang-format off
const ParseRow kCellRows[] = {
    {"$B$3", 1, 3, 2},
    {"$B$3:$D$7", 1, 3, 2},
    {"$AB$12", 1, 12, 28},
    {"$ZZ$1048576", 1, 1048576, 702},
    {"Sheet1!$C$5", 1, 5, 3},        // reads from the first "$"
    {"$AB", 1, 0, 28},               // two letters and nothing after them
    {"$A", 1, 0, 1},
    {"$AB$", 1, 0, 28},
    {"$b$3", 1, 3, 2},               // lower case reads as upper case
    {"$B$x", 1, 0, 2},               // a row that is no number reads as 0
    {"$B$3abc", 1, 3, 2},
    {"$AAA$1", 1, 0, 27},            // three letters: beyond what the form holds
    {"B3", 0, 0, 0},
    {"", 0, 0, 0},
    {"$", 0, 0, 0},
    {"$3$B", 0, 0, 0},
    {"$A1", 0, 0, 0},
    {"$A-", 0, 0, 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(References, ParseCellAddress, testing::ValuesIn(kCellRows));

TEST_P(ParseRangeEnd, ReadsTheReferenceAfterTheColon) {
  const ParseRow& r = GetParam();
  int row = -1, column = -1;
  // Reads the reference after the colon. A text with no colon, or with no "$" right after it,
  // fails.
  EXPECT_EQ(ExcelUtils::ParseRangeEnd(T(r.text), row, column), r.result);
  if (r.result) {
    EXPECT_EQ(row, r.row);
    EXPECT_EQ(column, r.column);
  }
}

// clang-format off
const ParseRow kEndRows[] = {
    {"$B$3:$D$7", 1, 7, 4},
    {"$B$3:$AB$12,$F$2", 1, 12, 28},
    {"$B$3:$ZZ", 1, 0, 702},
    {"$B$3", 0, 0, 0},               // no colon
    {"$B$3:D7", 0, 0, 0},            // no "$" after the colon
    {"$B$3:$7$D", 0, 0, 0},
    {"", 0, 0, 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(References, ParseRangeEnd, testing::ValuesIn(kEndRows));

TEST(ColumnLetters, KnownColumns) {
  // Zero and negative columns give "A", and 27 is the first two-letter column; for example, 53 = 2
  // × 26 + 1 gives "BA".
  const std::pair<int, const char*> rows[] = {{-5, "A"},  {0, "A"},   {1, "A"},    {26, "Z"},   {27, "AA"},
                                              {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (auto& [column, letters] : rows) {
    SCOPED_TRACE(column);
    EXPECT_EQ(U(ExcelUtils::ColumnToLetters(column)), letters);
  }
}

TEST(ColumnLetters, EveryColumnUpToZZReadsBackThroughTheParser) {
  for (int column = 1; column <= 702; ++column) {
    SCOPED_TRACE(column);
    CString letters = CCellReference::ColumnToLetters(column);
    // Columns 1 to 26 take one letter and columns 27 to 702 take two.
    ASSERT_EQ(letters.GetLength(), column <= 26 ? 1 : 2);
    CString reference;
    // The column number doubles as the row number, so a parser that swapped row and column would
    // be caught.
    reference.Format(_T("$%s$%d"), letters.GetString(), column);
    int row = 0, parsed = 0;
    ASSERT_EQ(CCellReference::ParseCellAddress(reference, row, parsed), 1);
    EXPECT_EQ(parsed, column);
    EXPECT_EQ(row, column);
  }
}

}  // namespace
