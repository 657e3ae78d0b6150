// The table cell page: cell references, the cell picked in the drawing (object snaps, spaces,
// overlapping tables, the current viewport's view direction, misses) and a field loaded back,
// in the form of each release.
#include "FieldDialogFixture.h"
#include "AsdkTableCellFieldOptionDialog.h"
#include "ArxUtils.h"
#include "TableCellField.h"
#include "aced.h"
#include "dbents.h"
#include "dbtable.h"
#include "resource.h"
#include "standin_dbtext.h"

namespace {

const char kIndexMessage[] = "The row index and column index should be a positive number.";

struct ReferenceRow {
  int row, column;  // from 1
  const char* reference;
};
void PrintTo(const ReferenceRow& r, std::ostream* os) {
  *os << "row " << r.row << " column " << r.column;
}
// The refusals read their messages from the plug-in's string table, in the resource chain.
class CellReferenceFormatTest : public ::testing::TestWithParam<ReferenceRow> {
 protected:
  void SetUp() override { pluginResources(); }
};

TEST_P(CellReferenceFormatTest, ReferenceOrMessage) {
  const ReferenceRow& r = GetParam();
  clearMessageBoxLog();
  EXPECT_EQ(U(formatCellReference(r.row, r.column)), r.reference);
  if (*r.reference) {
    EXPECT_TRUE(messageBoxLog().empty());
  } else {
    ASSERT_EQ(messageBoxLog().size(), 1u);
    EXPECT_EQ(messageBoxLog()[0].text, kIndexMessage);
    EXPECT_EQ(messageBoxLog()[0].type & 0xF, static_cast<UINT>(MB_OK));
  }
}

// clang-format off
const ReferenceRow kReferenceRows[] = {
    {1,   1,   "$A$1"},
    {3,   2,   "$B$3"},
    {12,  26,  "$Z$12"},
    {1,   27,  "$AA$1"},
    {7,   52,  "$AZ$7"},
    {1,   53,  "$BA$1"},
    {100, 702, "$ZZ$100"},
    {0,   1,   ""},
    {1,   0,   ""},
    {-2,  -2,  ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cells, CellReferenceFormatTest, ::testing::ValuesIn(kReferenceRows));

// Two letters end at ZZ: a further column has no reference that reads back, and no table
// reference is made around it.
class CellReferencePastZZ : public ::testing::Test {
 protected:
  void SetUp() override { pluginResources(); }
};
TEST_F(CellReferencePastZZ, IsRefusedWithAMessage) {
  clearMessageBoxLog();
  EXPECT_EQ(U(formatCellReference(1, 703)), "");
  EXPECT_EQ(U(tableCellReference(_T("2F0"), 0, 1000)), "");
  ASSERT_EQ(messageBoxLog().size(), 2u);
  EXPECT_EQ(messageBoxLog()[0].text, "Column 703 lies beyond ZZ, the last column a cell reference can name.");
  EXPECT_EQ(messageBoxLog()[1].text,
            "Column 1001 lies beyond ZZ, the last column a cell reference can name.");
}

TEST(TableCellCodeTest, ReferenceOfTableAndCodeAroundIt) {
#ifdef TALLYVER_R16
  EXPECT_EQ(U(tableCellReference(_T("2F0"), 2, 1)), "Table(2F0).$B$3");
#else
  EXPECT_EQ(U(tableCellReference(_T("2F0"), 2, 1)), "Table(<2F0>).$B$3");
#endif
  EXPECT_EQ(U(buildTableCellCode(_T("Table(<2F0>).$B$3"))), "%<\\TableCell Table(<2F0>).$B$3>%");
  EXPECT_EQ(U(buildTableCellCode(_T(""))), "%<\\TableCell >%");
}

// A table cell evaluator that shows a cell text with multiline-text codes in it.
class CellEvaluator : public AcFdFieldEvaluator {
 public:
  const ACHAR* evaluatorId() const override { return _T("TableCell"); }
  Acad::ErrorStatus evaluate(AcDbField*, int, AcDbDatabase*, AcFdFieldResult* result) override {
    AcValue value(_T("{\\LTotal\\l}"));
    return result->setFieldValue(&value);
  }
};

// The page inside the Field dialog. Tables have rows 8 high and columns 20 wide, running down
// and right from their corner.
class TableCellPage : public FieldDialogTestBase, public AcFdFieldEvaluatorLoader {
 protected:
  void SetUp() override {
    FieldDialogTestBase::SetUp();
    acdbGetFieldEngine()->registerEvaluatorLoader(this);
    getIntSysVar(_T("OSMODE"), &m_savedOsmode);
    setShortSysVar(_T("OSMODE"), 37);
  }
  void TearDown() override {
    setShortSysVar(_T("OSMODE"), static_cast<short>(m_savedOsmode));
    acdbGetFieldEngine()->unregisterEvaluatorLoader(this);
    FieldDialogTestBase::TearDown();
  }
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    return CString(id).CompareNoCase(_T("TableCell")) == 0 ? &evaluator : nullptr;
  }
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }

  // Four rows and three columns; each cell's text names the cell ("B3"), with multiline-text
  // codes around it that the preview drops.
  AcDbObjectId addTable(const AcGePoint3d& corner, AcDbObjectId space = AcDbObjectId()) {
    auto* table = new AcDbTable();
    table->setSize(4, 3);
    table->setPosition(corner);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 3; ++column) {
        CString text;
        text.Format(_T("{\\L%c%d\\l}"), static_cast<TCHAR>(_T('A') + column), row + 1);
        table->setTextString(row, column, text);
      }
    return add(table, space);
  }
  AsdkTableCellFieldOptionDialog* show(CAcFdUiFieldDialog& d) {
    EXPECT_TRUE(d.SelectField(72339, 72345));
    return static_cast<AsdkTableCellFieldOptionDialog*>(hook.PageOf(72339));
  }
  static std::string text(CWnd* page, int id) {
    CString t;
    page->GetDlgItem(id)->GetWindowText(t);
    return U(t);
  }
  static std::string referenceTo(AcDbObjectId table, const char* cell) {
#ifdef TALLYVER_R16
    return "Table(" + U(standin::handleText(table.handle())) + ")." + cell;
#else
    return "Table(<" + U(standin::handleText(table.handle())) + ">)." + cell;
#endif
  }
  // Answers the point prompts in order, noting OSMODE while each is pending.
  void answerPoints(const std::vector<const char*>& points) {
    m_points.assign(points.begin(), points.end());
    standin::setInputProvider([this](CString& line) {
      if (m_points.empty()) return false;
      int osmode = -1;
      getIntSysVar(_T("OSMODE"), &osmode);
      osmodeDuringPicks.push_back(osmode);
      line = T(m_points.front());
      m_points.erase(m_points.begin());
      return true;
    });
  }
  struct Shown {
    std::string reference, preview, code;
  };
  // Picks at each point in turn and tells what the page shows after the last.
  Shown pick(const std::vector<const char*>& points) {
    answerPoints(points);
    Shown shown;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkTableCellFieldOptionDialog* page = show(d);
      for (size_t i = 0; i < points.size(); ++i) ASSERT_EQ(userClick(page, IDC_TABLE_CELL), "");
      shown = {text(page, IDC_CELL_REFERENCE), text(page, IDC_PREVIEW), U(d.GetFieldCode())};
    });
    return shown;
  }
  static int osmode() {
    int value = -1;
    getIntSysVar(_T("OSMODE"), &value);
    return value;
  }

  CellEvaluator evaluator;
  std::vector<int> osmodeDuringPicks;

 private:
  int m_savedOsmode = 0;
  std::vector<const char*> m_points;
};

#ifdef TALLYVER_R16
const int kOsmodeWhilePicking = 37;  // release 16 leaves object snaps alone
#else
const int kOsmodeWhilePicking = 0;
#endif

TEST_F(TableCellPage, PickedCellGivesReferenceCodeAndPreview) {
  const AcDbObjectId table = addTable(AcGePoint3d(0, 50, 0));
  const Shown shown = pick({"25,30"});
  EXPECT_EQ(shown.reference, referenceTo(table, "$B$3"));
  EXPECT_EQ(shown.code, "%<\\TableCell " + referenceTo(table, "$B$3") + ">%");
  EXPECT_EQ(shown.preview, "B3");
  EXPECT_NE(printed().find("Select table cell:"), std::string::npos);
  EXPECT_EQ(osmodeDuringPicks, std::vector<int>{kOsmodeWhilePicking});
  EXPECT_EQ(osmode(), 37);
}

TEST_F(TableCellPage, CancelledPickLeavesThePageAndRestoresSnaps) {
  const AcDbObjectId table = addTable(AcGePoint3d(0, 50, 0));
  const Shown shown = pick({"5,46", "*CANCEL*"});
  EXPECT_EQ(shown.reference, referenceTo(table, "$A$1"));
  EXPECT_EQ(shown.preview, "A1");
  EXPECT_EQ(osmodeDuringPicks, (std::vector<int>{kOsmodeWhilePicking, kOsmodeWhilePicking}));
  EXPECT_EQ(osmode(), 37);
}

TEST_F(TableCellPage, MissClearsReferenceAndPreview) {
  addTable(AcGePoint3d(0, 50, 0));
  const Shown shown = pick({"25,30", "100,100"});
  EXPECT_EQ(shown.reference, "");
  EXPECT_EQ(shown.preview, "");
  EXPECT_EQ(shown.code, "%<\\TableCell >%");
}

TEST_F(TableCellPage, OverlappingTablesGiveTheFirstInSelectionOrder) {
  const AcDbObjectId first = addTable(AcGePoint3d(0, 50, 0));
  addTable(AcGePoint3d(10, 50, 0));
  // 25,46 lies in column B of the first table and column A of the second.
  EXPECT_EQ(pick({"25,46"}).reference, referenceTo(first, "$B$1"));
}

TEST_F(TableCellPage, TableOfAnotherSpaceIsNotFound) {
  const AcDbObjectId paperTable = addTable(AcGePoint3d(0, 50, 0), db()->paperSpaceId());
  EXPECT_EQ(pick({"25,30"}).reference, "");
  // In paper space the same pick finds it.
  db()->setTilemode(false);
  EXPECT_EQ(pick({"25,30"}).reference, referenceTo(paperTable, "$B$3"));
}

TEST_F(TableCellPage, HitFollowsTheCurrentViewportsViewDirection) {
  db()->setTilemode(false);
  // A table 10 above the picked plane: looking down Z the pick lands in column A, looking
  // along (1,0,1) it lands 10 further right, in column B.
  const AcDbObjectId table = addTable(AcGePoint3d(0, 50, 10), db()->paperSpaceId());
  EXPECT_EQ(pick({"15,46"}).reference, referenceTo(table, "$A$1"));
  auto* viewport = new AcDbViewport();
  viewport->setViewDirection(AcGeVector3d(1, 0, 1));
  const AcDbObjectId viewportId = add(viewport, db()->paperSpaceId());
  AcDbViewport* current = nullptr;
  ASSERT_EQ(acdbOpenObject(current, viewportId, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acedSetCurrentVPort(current), Acad::eOk);
  current->close();
  EXPECT_EQ(pick({"15,46"}).reference, referenceTo(table, "$B$1"));
}

TEST_F(TableCellPage, LoadFieldByWhatTheFieldHolds) {
  struct Row {
    const char* name;
    bool field, hasData, textData;
    int status;
    const char* reference;  // "" for the page left as it was
    const char* preview;
  } rows[] = {
      {"NoField", false, false, false, 0, "Table(<1F>).$A$1", "before"},
      {"NoData", true, false, false, 1, "Table(<1F>).$A$1", "before"},
      {"NumberData", true, true, false, 16, "Table(<1F>).$A$1", "before"},
      {"TextData", true, true, true, 1, "Table(<2F0>).$C$4", "Total"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AcDbField field(_T("%<\\TableCell Table(<2F0>).$C$4>%"));
    field.evaluate(AcDbField::kDemand, db());
    if (row.hasData) {
      AcValue data = row.textData ? AcValue(_T("Table(<2F0>).$C$4")) : AcValue(4.0);
      field.setData(_T("TableCell Data"), &data);
    }
    int status = -1;
    Shown shown;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkTableCellFieldOptionDialog* page = show(d);
      page->SetReference(_T("Table(<1F>).$A$1"));
      page->GetDlgItem(IDC_PREVIEW)->SetWindowText(_T("before"));
      status = page->LoadField(row.field ? &field : nullptr);
      shown = {text(page, IDC_CELL_REFERENCE), text(page, IDC_PREVIEW), U(d.GetFieldCode())};
    });
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(shown.reference, row.reference);
    EXPECT_EQ(shown.preview, row.preview);
    EXPECT_EQ(shown.code, std::string("%<\\TableCell ") + row.reference + ">%");
  }
}

TEST_F(TableCellPage, EditedFieldOpensOnItsCell) {
  AcDbField field(_T("%<\\TableCell Table(<2F0>).$B$3>%"));
  field.evaluate(AcDbField::kDemand, db());
  AcValue data(_T("Table(<2F0>).$B$3"));
  field.setData(_T("TableCell Data"), &data);
  Shown shown;
  run(
      [&](CAcFdUiFieldDialog& d) {
        CWnd* page = hook.PageOf(72339);
        ASSERT_EQ(d.GetOptionDialog(), page);
        shown = {text(page, IDC_CELL_REFERENCE), text(page, IDC_PREVIEW), U(d.GetFieldCode())};
      },
      &field);
  EXPECT_EQ(shown.reference, "Table(<2F0>).$B$3");
  EXPECT_EQ(shown.preview, "Total");
  EXPECT_EQ(shown.code, "%<\\TableCell Table(<2F0>).$B$3>%");
}

// With no table anywhere in the drawing a pick cannot name a cell: the edited field's cell stays.
TEST_F(TableCellPage, PickWithoutAnyTableLeavesThePage) {
  AcDbField field(_T("%<\\TableCell Table(<2F0>).$B$3>%"));
  field.evaluate(AcDbField::kDemand, db());
  AcValue data(_T("Table(<2F0>).$B$3"));
  field.setData(_T("TableCell Data"), &data);
  answerPoints({"25,30"});
  Shown shown;
  run(
      [&](CAcFdUiFieldDialog& d) {
        CWnd* page = hook.PageOf(72339);
        ASSERT_EQ(userClick(page, IDC_TABLE_CELL), "");
        shown = {text(page, IDC_CELL_REFERENCE), text(page, IDC_PREVIEW), U(d.GetFieldCode())};
      },
      &field);
  EXPECT_EQ(shown.reference, "Table(<2F0>).$B$3");
  EXPECT_EQ(shown.preview, "Total");
  EXPECT_EQ(shown.code, "%<\\TableCell Table(<2F0>).$B$3>%");
  EXPECT_EQ(osmode(), 37);
}

}  // namespace
