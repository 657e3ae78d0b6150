// The current text height and style, a style's properties and a multiline style's name, read
// from a drawing with styles of its own; a failed read changes nothing it was given.
#include "HostFixture.h"
#include "HostText.h"
#include "dbgroup.h"
#include "dbsymtbstd.h"
#include "r16/TextStyleUtils.h"

namespace {

class TextStyles : public HostFixture {
 protected:
  // The drawing's TEXTSIZE is 3.5. TITLE has a fixed height of 5, and THIN has 1e-7, which counts
  // as no fixed height in the rows below.
  void SetUp() override {
    HostFixture::SetUp();
    ASSERT_EQ(db->setTextsize(3.5), Acad::eOk);
    title = addStyle(_T("TITLE"), _T("romans.shx"), 5, 0.8, 0.2);
    thin = addStyle(_T("THIN"), _T("simplex.shx"), 1e-7, 1, 0);
  }
  AcDbObjectId addStyle(const ACHAR* name, const ACHAR* font, double height, double width, double oblique) {
    AcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbTextStyleTableRecord();
    style->setName(name);
    style->setFileName(font);
    style->setTextSize(height);
    style->setXScale(width);
    style->setObliquingAngle(oblique);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, style), Acad::eOk);
    style->close();
    table->close();
    return id;
  }
  // Gives a null id when the table cannot be opened or the name is missing.
  AcDbObjectId styleNamed(const ACHAR* name) {
    AcDbTextStyleTable* table = nullptr;
    AcDbObjectId id;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
  }
  // Gives a null id when the multiline style dictionary cannot be opened or has no "Standard"
  // entry.
  AcDbObjectId standardMlineStyle() {
    AcDbDictionary* styles = nullptr;
    AcDbObjectId id;
    if (db->getMLStyleDictionary(styles, AcDb::kForRead) != Acad::eOk) return id;
    styles->getAt(_T("Standard"), id);
    styles->close();
    return id;
  }
  AcDbObjectId title, thin;
};

struct CurrentRow {
  const char* name;
  const ACHAR* style;  // made current
  bool heldOpen;       // the current style open for write elsewhere
  bool passDatabase;   // else the working drawing
  double height;
  const char* styleName;
};
void PrintTo(const CurrentRow& row, std::ostream* os) {
  *os << row.name;
}
class CurrentTextStyle : public TextStyles, public ::testing::WithParamInterface<CurrentRow> {};

// The height is the current style's own when it counts, else the drawing's TEXTSIZE. THIN's 1e-7
// falls back to 3.5. When the style is held open elsewhere, the height falls back to 3.5 and the
// name is empty. The held object is closed only after both reads.
TEST_P(CurrentTextStyle, HeightAndName) {
  const CurrentRow& row = GetParam();
  const AcDbObjectId style = styleNamed(row.style);
  ASSERT_EQ(db->setTextstyle(style), Acad::eOk);
  AcDbObject* held = nullptr;
  if (row.heldOpen) {
    ASSERT_EQ(acdbOpenObject(held, style, AcDb::kForWrite), Acad::eOk);
  }
  AcDbDatabase* given = row.passDatabase ? db : nullptr;
  EXPECT_DOUBLE_EQ(getCurrentTextHeight(given), row.height);
  EXPECT_EQ(U(getCurrentTextStyleName(given)), row.styleName);
  if (held) held->close();
}

// clang-format off
const CurrentRow kCurrentRows[] = {
    {"no fixed height: TEXTSIZE", _T("Standard"), false, true, 3.5, "Standard"},
    {"the style's fixed height", _T("TITLE"), false, true, 5, "TITLE"},
    {"the working drawing", _T("TITLE"), false, false, 5, "TITLE"},
    {"a height too small to count", _T("THIN"), false, true, 3.5, "THIN"},
    {"a style that cannot be opened", _T("TITLE"), true, true, 3.5, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Styles, CurrentTextStyle, ::testing::ValuesIn(kCurrentRows));

// One style lookup. The expected font and numbers are the sentinel values wherever the call must
// leave its outputs alone.
struct PropertiesRow {
  const char* name;
  const ACHAR* style;
  bool heldOpen;  // TITLE open for write elsewhere
  Acad::ErrorStatus status;
  const char* font;
  double height, width, oblique;
};
void PrintTo(const PropertiesRow& row, std::ostream* os) {
  *os << row.name;
}
class StyleProperties : public TextStyles, public ::testing::WithParamInterface<PropertiesRow> {};

// The sentinel values ("unchanged" and -1) show that every failure, whether missing, null or held
// open, writes none of the four outputs. The lookup ignores case, and Standard reads as "txt" with
// height 0 and width 1.
TEST_P(StyleProperties, ReadOrLeftAsGiven) {
  const PropertiesRow& row = GetParam();
  AcDbObject* held = nullptr;
  if (row.heldOpen) {
    ASSERT_EQ(acdbOpenObject(held, title, AcDb::kForWrite), Acad::eOk);
  }
  CString font = _T("unchanged");
  double height = -1, width = -1, oblique = -1;
  EXPECT_EQ(getTextStyleProperties(row.style, font, height, width, oblique), row.status);
  if (held) held->close();
  EXPECT_EQ(U(font), row.font);
  EXPECT_DOUBLE_EQ(height, row.height);
  EXPECT_DOUBLE_EQ(width, row.width);
  EXPECT_DOUBLE_EQ(oblique, row.oblique);
}

// clang-format off
const PropertiesRow kPropertiesRows[] = {
    {"a style of the drawing", _T("TITLE"), false, Acad::eOk, "romans.shx", 5, 0.8, 0.2},
    {"names match without case", _T("title"), false, Acad::eOk, "romans.shx", 5, 0.8, 0.2},
    {"the standard style", _T("Standard"), false, Acad::eOk, "txt", 0, 1, 0},
    {"a missing style", _T("NOSUCH"), false, Acad::eKeyNotFound, "unchanged", -1, -1, -1},
    {"no name", nullptr, false, Acad::eInvalidInput, "unchanged", -1, -1, -1},
    {"a style held open elsewhere", _T("TITLE"), true, Acad::eWasOpenForWrite, "unchanged", -1, -1, -1},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Styles, StyleProperties, ::testing::ValuesIn(kPropertiesRows));

struct MlineRow {
  const char* name;
  // The kind of id to pass: the Standard multiline style, a null id, a text style, or a multiline
  // style that was added and then erased.
  enum Id { kStandard, kNull, kTextStyle, kErased } id;
  Acad::ErrorStatus status;
  const char* styleName;
};
void PrintTo(const MlineRow& row, std::ostream* os) {
  *os << row.name;
}
class MlineStyleName : public TextStyles, public ::testing::WithParamInterface<MlineRow> {};

TEST_P(MlineStyleName, NameOrNothing) {
  const MlineRow& row = GetParam();
  AcDbObjectId id;
  switch (row.id) {
    case MlineRow::kStandard:
      id = standardMlineStyle();
      break;
    case MlineRow::kTextStyle:
      id = title;
      break;
    // DASHED is added and then erased, so its id stays non-null but refers to an erased object.
    case MlineRow::kErased: {
      AcDbDictionary* styles = nullptr;
      ASSERT_EQ(db->getMLStyleDictionary(styles, AcDb::kForWrite), Acad::eOk);
      auto* dashed = new AcDbMlineStyle();
      dashed->setName(_T("DASHED"));
      ASSERT_EQ(styles->setAt(_T("DASHED"), dashed, id), Acad::eOk);
      styles->close();
      dashed->erase();
      dashed->close();
      break;
    }
    case MlineRow::kNull:
      break;
  }
  CString name = _T("earlier");
  // Unlike getTextStyleProperties, a failure here empties name rather than leaving "earlier" in
  // place.
  EXPECT_EQ(getMlineStyleName(id, name), row.status);
  EXPECT_EQ(U(name), row.styleName);
}

// clang-format off
const MlineRow kMlineRows[] = {
    {"the standard style", MlineRow::kStandard, Acad::eOk, "Standard"},
    {"a null id", MlineRow::kNull, Acad::eInvalidInput, ""},
    {"a text style, not a multiline style", MlineRow::kTextStyle, Acad::eInvalidInput, ""},
    {"an erased style", MlineRow::kErased, Acad::eInvalidInput, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Ids, MlineStyleName, ::testing::ValuesIn(kMlineRows));

}  // namespace
