// Cell styles and comments in the files the stand-in Excel saves: each border line Excel
// offers, fonts, fills, alignment and comments are written as a package spells them and read
// back as they were set.
#include <gtest/gtest.h>
#include "TempPath.h"
#include "xlsxfile.h"

namespace {

struct BorderRow {
  int lineStyle, weight;      // as set through automation
  int readStyle, readWeight;  // as read back (styles without a weight of their own keep one)
};
void PrintTo(const BorderRow& r, std::ostream* os) {
  *os << r.lineStyle << "/" << r.weight;
}

xl::Book oneSheet() {
  xl::Book book;
  book.sheets.push_back(std::make_shared<xl::Sheet>());
  book.sheets[0]->name = "Sheet1";
  return book;
}

xl::Book roundTrip(const xl::Book& book) {
  ScopedTempDir dir("xl-styles");
  const std::string path = dir.path() + "/styles.xlsx";
  std::string error;
  EXPECT_TRUE(xl::writeXlsx(path, book, error)) << error;
  xl::Book back;
  EXPECT_TRUE(xl::readXlsx(path, back, error)) << error;
  return back;
}

class BorderLines : public testing::TestWithParam<BorderRow> {};

TEST_P(BorderLines, ComeBackAsThePackageSpellsThem) {
  const BorderRow& r = GetParam();
  xl::Book book = oneSheet();
  xl::BorderFormat& b = book.sheets[0]->at(2, 2).editFormat().borders[9];
  b.lineStyle = r.lineStyle;
  b.weight = r.weight;
  b.colorIndex = 10;
  xl::Book back = roundTrip(book);
  ASSERT_EQ(back.sheets.size(), 1u);
  const xl::Cell* cell = back.sheets[0]->find(2, 2);
  ASSERT_NE(cell, nullptr);
  auto it = cell->format().borders.find(9);
  ASSERT_NE(it, cell->format().borders.end());
  EXPECT_EQ(it->second.lineStyle, r.readStyle);
  EXPECT_EQ(it->second.weight, r.readWeight);
  EXPECT_EQ(it->second.colorIndex, 10);
  EXPECT_TRUE(cell->format().borders.find(7) == cell->format().borders.end());
}

// clang-format off
const BorderRow kBorders[] = {
    {1, 1, 1, 1}, {1, 2, 1, 2}, {1, -4138, 1, -4138}, {1, 4, 1, 4},
    {-4115, 2, -4115, 2}, {-4115, -4138, -4115, -4138},
    {4, 2, 4, 2}, {4, -4138, 4, -4138}, {5, 2, 5, 2}, {5, -4138, 5, -4138},
    {-4118, 2, -4118, 2},
    {-4119, 4, -4119, 4}, {-4119, 2, -4119, 4},  // a double line is always thick
    {13, -4138, 13, -4138},
    {-4115, 1, -4115, 2},                        // a dashed hairline is a thin dash
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Styles, BorderLines, testing::ValuesIn(kBorders));

TEST(CellStyleFile, FontsFillsAlignmentAndCommentsComeBack) {
  xl::Book book = oneSheet();
  xl::Sheet& sheet = *book.sheets[0];
  xl::CellFormat& font = sheet.at(1, 1).editFormat();
  font.bold = font.italic = true;
  font.fontName = "Arial";
  font.fontSize = 14;
  font.fontColor = 0x00FF00;
  sheet.at(1, 1).value = xl::CellValue::text_("title");
  xl::CellFormat& fill = sheet.at(2, 1).editFormat();
  fill.colorIndex = 6;
  fill.horizontalAlignment = -4108;
  fill.verticalAlignment = -4160;
  fill.wrapText = true;
  sheet.at(3, 3).setComment("a note\non two lines");
  sheet.merges.push_back(xl::Area{5, 1, 6, 3});
  book.properties["Category"] = "Estimates";
  book.properties["Company"] = "Norvane";

  xl::Book back = roundTrip(book);
  const xl::Sheet& read = *back.sheets[0];
  ASSERT_NE(read.find(1, 1), nullptr);
  const xl::CellFormat& f = read.find(1, 1)->format();
  EXPECT_TRUE(f.bold && f.italic);
  EXPECT_EQ(f.fontName, "Arial");
  EXPECT_EQ(f.fontSize, 14);
  EXPECT_EQ(f.fontColor, 0x00FF00);
  ASSERT_NE(read.find(2, 1), nullptr);  // formatted, though empty
  const xl::CellFormat& g = read.find(2, 1)->format();
  EXPECT_EQ(g.colorIndex, 6);
  EXPECT_EQ(g.horizontalAlignment, -4108);
  EXPECT_EQ(g.verticalAlignment, -4160);
  EXPECT_TRUE(g.wrapText);
  EXPECT_FALSE(g.bold);
  EXPECT_EQ(g.fontName, "");  // the workbook's own font
  ASSERT_NE(read.find(3, 3), nullptr);
  EXPECT_EQ(read.find(3, 3)->comment(), "a note\non two lines");
  ASSERT_EQ(read.merges.size(), 1u);
  EXPECT_TRUE(read.merges[0] == (xl::Area{5, 1, 6, 3}));
  EXPECT_EQ(back.properties["Category"], "Estimates");
  EXPECT_EQ(back.properties["Company"], "Norvane");
}

}  // namespace
