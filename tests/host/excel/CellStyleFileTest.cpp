// Cell styles, comments and texts in the files the stand-in Excel saves: each border line
// Excel offers, fonts, fills, alignment, comments and texts with control characters are
// written as a package spells them and read back as they were set.
#include <gtest/gtest.h>
#include "TempPath.h"
#include "xlsxfile.h"
#include <map>
#include <regex>
#include <zip.h>

namespace {

// One case of the border test: the line style and weight put on a cell, then the pair expected
// after writing and reading the file. The two pairs differ only where the package cannot keep the
// combination as it was set.
struct BorderRow {
  int lineStyle, weight;      // as set through automation
  int readStyle, readWeight;  // as read back (styles without a weight of their own keep one)
};
// gtest finds this overload by argument-dependent lookup, so a failing parameter is named by its
// style and weight instead of a dump of the struct's bytes.
void PrintTo(const BorderRow& r, std::ostream* os) {
  *os << r.lineStyle << "/" << r.weight;
}

// Builds the smallest book the writer is given here: a single sheet named Sheet1, which the tests
// later edit or rename.
xl::Book oneSheet() {
  xl::Book book;
  book.sheets.push_back(std::make_shared<xl::Sheet>());
  book.sheets[0]->name = "Sheet1";
  return book;
}

// The parts of a package by name.
using PartTexts = std::map<std::string, std::string>;

// Reads every entry of the zip at path into a map from entry name to contents. A file that will
// not open gives an empty map, so a later lookup finds an empty part instead of failing here. An
// entry that cannot be stat'ed or opened is skipped.
PartTexts partsOf(const std::string& path) {
  PartTexts parts;
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!z) return parts;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !f) continue;
    // The buffer is sized from the entry's uncompressed size and filled by a single read. It is
    // built with an explicit length so a part can hold NUL bytes.
    std::string data(static_cast<size_t>(st.size), '\0');
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    parts[st.name] = data;
  }
  // zip_discard closes an archive opened read-only without writing anything back.
  zip_discard(z);
  return parts;
}

// Writes book to an .xlsx in a new scratch directory, optionally captures the package's raw parts,
// and reads the file into a fresh Book. A failed write or read is a non-fatal failure that carries
// the library's error text.
xl::Book roundTrip(const xl::Book& book, PartTexts* parts = nullptr) {
  ScopedTempDir dir("xl-styles");
  const std::string path = dir.path() + "/styles.xlsx";
  std::string error;
  EXPECT_TRUE(xl::writeXlsx(path, book, error)) << error;
  // The parts are taken before the read, so a test can check the bytes the writer produced and not
  // only what the reader makes of them.
  if (parts) *parts = partsOf(path);
  xl::Book back;
  EXPECT_TRUE(xl::readXlsx(path, back, error)) << error;
  return back;
}

// What XML 1.0 forbids in a part: a control character other than tab, line feed and carriage
// return, written as itself or as a character reference.
std::string forbiddenIn(const std::string& part) {
  // Raw bytes below 0x20 other than tab, line feed and carriage return are reported by their
  // value. The cast keeps a signed char from turning UTF-8 lead and continuation bytes, which are
  // all 0x80 or above, into negative values.
  for (char c : part)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
      return "character " + std::to_string(static_cast<int>(c));
  // Matches decimal and lowercase-x hex character references. The first group keeps the digits,
  // with the leading x for hex.
  static const std::regex reference("&#(x[0-9A-Fa-f]+|[0-9]+);");
  for (auto it = std::sregex_iterator(part.begin(), part.end(), reference); it != std::sregex_iterator();
       ++it) {
    std::string digits = (*it)[1];
    // For example &#x0B; gives the digits "x0B", which parse as hex 11 and are reported. &#10;
    // gives 10, which is allowed.
    unsigned long cp = digits[0] == 'x' ? std::stoul(digits.substr(1), nullptr, 16) : std::stoul(digits);
    if (cp < 0x20 && cp != 9 && cp != 10 && cp != 13) return it->str();
  }
  // An empty result means the part holds no forbidden control character in either form.
  return std::string();
}

class BorderLines : public testing::TestWithParam<BorderRow> {};

TEST_P(BorderLines, ComeBackAsThePackageSpellsThem) {
  const BorderRow& r = GetParam();
  xl::Book book = oneSheet();
  // Only border index 9 of cell (2,2) is set. Color index 10 is set too, so the read also shows
  // that the color travels with the line.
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
  // Index 7 was never set, so the writer must not add borders to edges the cell did not have.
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
  // Cell (1,1) carries the font settings and a text value.
  xl::CellFormat& font = sheet.at(1, 1).editFormat();
  font.bold = font.italic = true;
  font.fontName = "Arial";
  font.fontSize = 14;
  font.fontColor = 0x00FF00;
  sheet.at(1, 1).value = xl::CellValue::text_("title");
  // Fill and alignment go on a separate cell with no value. This shows that a formatted empty cell
  // is still written, and that its font stays at the defaults.
  xl::CellFormat& fill = sheet.at(2, 1).editFormat();
  fill.colorIndex = 6;
  fill.horizontalAlignment = -4108;
  fill.verticalAlignment = -4160;
  fill.wrapText = true;
  // The line feed inside the comment must survive the round trip unchanged.
  sheet.at(3, 3).setComment("a note\non two lines");
  // A single merged area, compared as a whole after reading.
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
  // The extra parentheses stop the commas in the brace list from splitting the macro's arguments.
  EXPECT_TRUE(read.merges[0] == (xl::Area{5, 1, 6, 3}));
  EXPECT_EQ(back.properties["Category"], "Estimates");
  EXPECT_EQ(back.properties["Company"], "Norvane");
}

// One text case: the string put in a cell and the exact spelling its escaped form must take inside
// the shared strings part.
struct TextRow {
  const char* name;
  std::string text;    // as set
  std::string inPart;  // as the shared strings part holds it
};
void PrintTo(const TextRow& r, std::ostream* os) {
  *os << r.name;
}

class PackageTexts : public testing::TestWithParam<TextRow> {};

TEST_P(PackageTexts, AreWrittenAsExcelEscapesThemAndReadBack) {
  xl::Book book = oneSheet();
  book.sheets[0]->at(1, 1).value = xl::CellValue::text_(GetParam().text);
  PartTexts parts;
  xl::Book back = roundTrip(book, &parts);
  const std::string& shared = parts["xl/sharedStrings.xml"];
  // The expected spelling is searched between a '>' and the closing </t>. It must therefore be the
  // whole text of an element, not a piece of a longer one.
  EXPECT_NE(shared.find(">" + GetParam().inPart + "</t>"), std::string::npos) << shared;
  // Beyond the expected spelling, nothing in the shared strings part may hold a forbidden control
  // character, either raw or as a reference.
  EXPECT_EQ(forbiddenIn(shared), "");
  ASSERT_NE(back.sheets[0]->find(1, 1), nullptr);
  EXPECT_EQ(back.sheets[0]->find(1, 1)->value.text, GetParam().text);
}

// clang-format off
const TextRow kTexts[] = {
    {"Bell", "ring\a", "ring_x0007_"},
    {"VerticalTabAndEscape", "\v\x1B", "_x000B__x001B_"},
    {"CarriageReturn", "one\r\ntwo", "one_x000D_\ntwo"},
    {"TabAndLineFeedAsThemselves", "a\tb\nc", "a\tb\nc"},
    {"AnEscapeWrittenLiterally", "_x0041_ and _x00e9_", "_x005F_x0041_ and _x005F_x00e9_"},
    {"UnderscoresThatEscapeNothing", "_x12_ _xZZZZ_ a_b", "_x12_ _xZZZZ_ a_b"},
    {"NonCharacter", "\xEF\xBF\xBF", "_xFFFF_"},
    {"ReplacementCharacterAsItself", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Texts, PackageTexts, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextRow>& i) { return std::string(i.param.name); });

// Every text a package keeps beside the cells' own: none may leave a part that another
// program refuses.
TEST(CellStyleFile, ControlCharactersOfEveryTextComeBackFromAValidPackage) {
  // The text mixes a bell, a vertical tab and a literal escape-shaped _x0041_. Every part must
  // escape the control characters and must also protect the literal sequence from being decoded on
  // read.
  const std::string text = "bell\a tab\v _x0041_";
  xl::Book book = oneSheet();
  xl::Sheet& sheet = *book.sheets[0];
  // The sheet name itself holds a control character. The defined name below quotes it in its
  // reference.
  sheet.name = "Sheet\a";
  sheet.at(1, 1).setComment(text);
  sheet.at(2, 1).value = xl::CellValue::number_(1);
  sheet.at(2, 1).editFormat().numberFormat = "0.0\"\a\"";
  sheet.at(2, 1).editFormat().fontName = "Font\a";
  book.properties["Title"] = text;
  book.properties["Company"] = text;
  // The defined name is escape-shaped too, so reading must not turn it into another name.
  book.names.push_back(xl::DefinedName{"_x0041_", -1, "'Sheet\a'!$A$1", false});
  PartTexts parts;
  xl::Book back = roundTrip(book, &parts);
  // Every part is checked, not only shared strings, because the sheet name, number format, font
  // name, properties and defined name may each be written to a different part.
  for (auto& [name, part] : parts) EXPECT_EQ(forbiddenIn(part), "") << name;
  EXPECT_EQ(back.sheets[0]->name, "Sheet\a");
  ASSERT_NE(back.sheets[0]->find(1, 1), nullptr);
  EXPECT_EQ(back.sheets[0]->find(1, 1)->comment(), text);
  ASSERT_NE(back.sheets[0]->find(2, 1), nullptr);
  EXPECT_EQ(back.sheets[0]->find(2, 1)->format().numberFormat, "0.0\"\a\"");
  EXPECT_EQ(back.sheets[0]->find(2, 1)->format().fontName, "Font\a");
  EXPECT_EQ(back.properties["Title"], text);
  EXPECT_EQ(back.properties["Company"], text);
  ASSERT_EQ(back.names.size(), 1u);
  EXPECT_EQ(back.names[0].name, "_x0041_");
  EXPECT_EQ(back.names[0].refersTo, "'Sheet\a'!$A$1");
}

}  // namespace
