// The formula page and the insert field code dialog: the code built from the formula and the
// format, the functions offered, cell references picked in the drawing with and without an
// owner table, nested field codes, evaluation messages and a field loaded back.
#include "FieldDialogFixture.h"
#include "Handles.h"

#include "AsdkFormulaOptionDialog.h"
#include "FormulaField.h"
#include "TableEditState.h"
#include "acedads.h"
#include "dbents.h"
#include "dbline.h"
#include "dbtable.h"
#include "gemat3d.h"
#include "resource.h"
#include <algorithm>
#include "standin_dbtext.h"

namespace {

// One parameter row: the formula as typed, the format part handed in beside it, and the whole
// field code the page is expected to build from the two.
struct CodeRow {
  const char* formula;
  const char* format;
  const char* code;
};
// Google Test calls this to print a failing row as its formula and format instead of as raw bytes.
void PrintTo(const CodeRow& r, std::ostream* os) {
  *os << "'" << r.formula << "' with '" << r.format << "'";
}
class FormulaCodeTest : public ::testing::TestWithParam<CodeRow> {};

TEST_P(FormulaCodeTest, CodeFromFormulaAndFormat) {
  EXPECT_EQ(U(buildFormulaCode(T(GetParam().formula), T(GetParam().format))), GetParam().code);
}

// clang-format off
const CodeRow kCodeRows[] = {
    {"=A1+B1",          "",         "%<\\TvExpr (A1+B1)>%"},
    {"",                "",         "%<\\TvExpr ()>%"},
    {"  = =SUM(A1:A3)  ", "%lu2%pr2", "%<\\TvExpr (SUM(A1:A3)) \\f \"%lu2%pr2\">%"},
    {"A1=B1",           "",         "%<\\TvExpr (A1=B1)>%"},  // only leading '=' goes
    {"\tA1 ",           "%lu2",     "%<\\TvExpr (\tA1) \\f \"%lu2\">%"},  // only blanks are trimmed inside
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Formulas, FormulaCodeTest, ::testing::ValuesIn(kCodeRows));

// Only the outer pair goes: "(A1*2)" gives "A1*2", and a lone "(" gives an empty formula rather
// than a stray parenthesis.
TEST(FormulaDataTest, StoredDataLosesItsParentheses) {
  EXPECT_EQ(U(formulaFromData(_T("(A1*2)"))), "A1*2");
  EXPECT_EQ(U(formulaFromData(_T("()"))), "");
  EXPECT_EQ(U(formulaFromData(_T("("))), "");
}

// The names are sorted here, so this checks only which names are offered; the list's own order is
// checked on the open page.
TEST(FormulaFunctionListTest, OffersTheNineteenVisibleNames) {
  CStringArray names;
  listFormulaFunctions(&names);
  std::vector<std::string> sorted;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) sorted.push_back(U(names[i]));
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"ACAD_FIELD", "COS", "IF", "LCASE", "LEFT", "LOG", "MAX", "MID",
                                              "MIN", "RIGHT", "ROUND", "ROUNDDOWN", "ROUNDUP", "SIN", "SQRT",
                                              "SUBSTITUTE", "SUM", "TAN", "UCASE"}));
}

// An empty reference means the pick is refused, and the test then expects one message box.
struct CellRow {
  const char* table;
  const char* owner;
  int row, column;  // from 0
  const char* reference;
};
void PrintTo(const CellRow& r, std::ostream* os) {
  *os << r.table << " (owner " << r.owner << ") " << r.row << "," << r.column;
}
class CellReferenceTest : public ::testing::TestWithParam<CellRow> {};

TEST_P(CellReferenceTest, ReferenceOfPickedCell) {
  const CellRow& r = GetParam();
  clearMessageBoxLog();
  // Columns count in letters as A..Z, then AA..: column 27 is 26 + 1, so "AB", and row 1 is "2",
  // giving "AB2"; 25 is Z, 51 is AZ and 52 is BA.
  EXPECT_EQ(U(cellReference(T(r.table), T(r.owner), r.row, r.column)), r.reference);
  // Only an index below 1 tells the user.
  EXPECT_EQ(messageBoxLog().size(), *r.reference ? 0u : 1u);
}

// clang-format off
const CellRow kCellRows[] = {
    {"1F", "1F", 0,  0,  "A1"},
    {"1F", "1f", 1,  27, "AB2"},      // owner handles match without case
    {"1F", "",   1,  27, "1F!AB2"},   // no owner table
    {"2A", "1F", 11, 25, "2A!Z12"},
    {"1F", "1F", 2,  26, "AA3"},
    {"1F", "1F", 0,  51, "AZ1"},
    {"1F", "1F", 0,  52, "BA1"},
    {"1F", "1F", -1, 0,  ""},
    {"1F", "",   0,  -1, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cells, CellReferenceTest, ::testing::ValuesIn(kCellRows));

// Problem 0 means the nested code is accepted; any other value is the string id of the message
// shown.
struct NestRow {
  const char* code;
  UINT problem;
};
void PrintTo(const NestRow& r, std::ostream* os) {
  *os << r.code;
}
class NestedCodeCheckTest : public ::testing::TestWithParam<NestRow> {};

TEST_P(NestedCodeCheckTest, CodeIsAcceptedOrRefused) {
  EXPECT_EQ(nestedFieldCodeProblem(T(GetParam().code)), GetParam().problem);
}

// clang-format off
const NestRow kNestRows[] = {
    {"",                                   IDS_INVALID_NESTED_CODE},
    {"1+2",                                IDS_INVALID_NESTED_CODE},
    {"%<\\TvExpr (1+2)>%",                 IDS_CANNOT_NEST_FORMULA},
    {"%<\\tvEXPR (1+2)>%",                 IDS_CANNOT_NEST_FORMULA},  // any letter case
    {"Sum: %<\\TVEXPR (A1)>% m",           IDS_CANNOT_NEST_FORMULA},
    {"%<\\AcVar Date>%",                   0},
    {"Area %<\\AcArea Object(<1F>)>% m2",  0},                        // a field among other text
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Codes, NestedCodeCheckTest, ::testing::ValuesIn(kNestRows));

// The formula page inside the Field dialog on a drawing with two tables and a line, and a
// formula evaluator that answers by the formula: text for quotes, failure for "bad", else 42.
class FormulaEvaluator : public AcFdFieldEvaluator {
 public:
  const ACHAR* evaluatorId() const override { return _T("TvExpr"); }
  // Each call bumps the counter, so a test can tell whether the page or the Field dialog evaluated
  // the code at all.
  Acad::ErrorStatus evaluate(AcDbField* field, int, AcDbDatabase*, AcFdFieldResult* result) override {
    ++evaluations;
    const CString code = standin::fieldCode(field, AcDbField::kStripOptions);
    // "bad" is looked for anywhere in the stripped code, so the formula "bad" inside "%<\\TvExpr
    // (bad)>%" fails.
    if (code.Find(_T("bad")) >= 0) return result->setEvaluationStatus(AcDbField::kInvalidCode);
    AcValue value = code.Find(_T('\'')) >= 0 ? AcValue(_T("text")) : AcValue(42.0);
    return result->setFieldValue(&value);
  }
  // Tests reset this before each row, because one fixture evaluator serves every run of the
  // dialog.
  int evaluations = 0;
};

// The fixture is also the evaluator loader, so while it is registered the field engine gets the
// TvExpr evaluator from it.
class FormulaPage : public FieldDialogTestBase, public AcFdFieldEvaluatorLoader {
 protected:
  // Order matters: the base drawing comes first, then the loader, then the two tables and the line
  // that picks and nested codes name.
  void SetUp() override {
    FieldDialogTestBase::SetUp();
    acdbGetFieldEngine()->registerEvaluatorLoader(this);
    owner = addTable(AcGePoint3d(0, 50, 0));
    other = addTable(AcGePoint3d(100, 50, 0));
    line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
    // The table edit globals are shared by the whole process, so they are zeroed at both ends of
    // each test so no state carries over.
    g_currentTableId = 0;
    g_tableEditTracking = 0;
  }
  void TearDown() override {
    g_currentTableId = 0;
    g_tableEditTracking = 0;
    // Set back to identity because the pick rows shift the UCS, and a shifted UCS would move the
    // points later tests pick.
    acedSetCurrentUCS(AcGeMatrix3d());
    // Unregistered before the base tears the drawing down, so the engine holds no pointer to this
    // fixture afterwards.
    acdbGetFieldEngine()->unregisterEvaluatorLoader(this);
    FieldDialogTestBase::TearDown();
  }
  // Ids match without case; every other evaluator id gets nullptr.
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    return CString(id).CompareNoCase(_T("TvExpr")) == 0 ? &evaluator : nullptr;
  }
  // The field is ignored: the evaluator is chosen by its id alone.
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }

  // Two rows of height 8 and two columns of width 20 below and right of the corner.
  AcDbObjectId addTable(const AcGePoint3d& corner) {
    auto* table = new AcDbTable();
    table->setSize(2, 2);
    table->setPosition(corner);
    return add(table);
  }
  // Sub-selecting cell 0,0 marks this table as current. The open page shows it as the owner table.
  // The close releases the write open before the dialog reads it.
  void subSelect(AcDbObjectId id) {
    AcDbTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, id, AcDb::kForWrite), Acad::eOk);
    table->setSubSelection(0, 0, 0, 0);
    table->close();
  }
  // 72346 is the TvExpr kind, so the page returned is the formula page the hook built for it.
  AsdkFormulaOptionDialog* show(CAcFdUiFieldDialog& d) {
    EXPECT_TRUE(d.SelectField(72346, 72345));
    return static_cast<AsdkFormulaOptionDialog*>(hook.PageOf(72346));
  }
  static std::string text(CWnd* page, int id) {
    CString t;
    page->GetDlgItem(id)->GetWindowText(t);
    return U(t);
  }
  // Types the formula, puts the caret at the position and moves the focus away.
  static void typeAt(CWnd* page, const char* formula, int caret) {
    // A fatal assertion in this helper returns only from the helper, so the calling lambda carries
    // on after a failed step.
    ASSERT_EQ(userSetText(page, IDC_FORMULA, T(formula)), "");
    ASSERT_EQ(userPlaceCaret(page, IDC_FORMULA, caret), "");
  }

  // Owned by the fixture and handed to the engine by address, so it lives exactly as long as the
  // registration.
  FormulaEvaluator evaluator;
  AcDbObjectId owner, other, line;
};

// Expected on opening: 19 sorted functions, the sub-selected table as owner, the first units item
// with precision disabled, and an empty formula code.
TEST_F(FormulaPage, OpensWithFunctionsUnitsAndTheSubSelectedTable) {
  subSelect(other);
  std::vector<std::string> functions;
  std::string ownerText, code;
  int units = -1;
  BOOL precisionEnabled = TRUE;
  // The lambda runs while the dialog is open; results are copied out and checked after it closes.
  run([&](CAcFdUiFieldDialog& d) {
    AsdkFormulaOptionDialog* page = show(d);
    auto* list = static_cast<CListBox*>(page->GetDlgItem(IDC_FUNCTION_LIST));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString name;
      list->GetText(i, name);
      functions.push_back(U(name));
    }
    ownerText = text(page, IDC_OWNER_TABLE);
    units = static_cast<CListBox*>(page->GetDlgItem(IDC_FORMULA_UNITS))->GetCurSel();
    precisionEnabled = page->GetDlgItem(IDC_FORMULA_PRECISION)->IsWindowEnabled();
    code = U(page->BuildFieldCode());
  });
  EXPECT_EQ(functions.size(), 19u);
  EXPECT_TRUE(std::is_sorted(functions.begin(), functions.end()));
  EXPECT_EQ(ownerText, U(handleOf(other)));
  EXPECT_EQ(units, 0);
  EXPECT_FALSE(precisionEnabled);
  EXPECT_EQ(code, "%<\\TvExpr ()>%");
}

// Caret 3 in "=A1+B1" stands after "=A1": SUM goes in there and the caret ends after it at 3 + 3 =
// 6. The code drops the leading '=', and Decimal with the fourth precision item adds "%lu2%pr2".
TEST_F(FormulaPage, FunctionGoesToTheInsertionPointTakenWhenTheFocusLeft) {
  std::string formula, code;
  int start = -1, end = -1;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkFormulaOptionDialog* page = show(d);
    typeAt(page, "=A1+B1", 3);
    ASSERT_EQ(userDoubleClick(page, IDC_FUNCTION_LIST, _T("SUM")), "");
    formula = text(page, IDC_FORMULA);
    static_cast<CEdit*>(page->GetDlgItem(IDC_FORMULA))->GetSel(start, end);
    ASSERT_EQ(userSelect(page, IDC_FORMULA_UNITS, _T("Decimal")), "");
    ASSERT_EQ(userSelectIndex(page, IDC_FORMULA_PRECISION, 3), "");
    code = U(d.GetFieldCode());
  });
  EXPECT_EQ(formula, "=A1SUM+B1");
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 6);
  EXPECT_EQ(code, "%<\\TvExpr (A1SUM+B1) \\f \"%lu2%pr2\">%");
}

struct PickRow {
  const char* name;
  bool subSelectOwner;
  double ucsShiftX;  // the UCS origin moved along X: the picked point is in UCS coordinates
  const char* point;
  const char* inserted;  // {owner}, {other}: handles
};
void PrintTo(const PickRow& r, std::ostream* os) {
  *os << r.name;
}
class FormulaCellPickTest : public FormulaPage, public ::testing::WithParamInterface<PickRow> {};

// Tables are 40 wide and 16 high below their corners: 25,38 falls in column 1 (20..40) and row 1
// (42..34) of the owner, so B2; 60,46 lies in the gap between x 40 and 100.
TEST_P(FormulaCellPickTest, PickedCellIsInserted) {
  const PickRow& r = GetParam();
  if (r.subSelectOwner) subSelect(owner);
  AcGeMatrix3d ucs;
  ucs.setToTranslation(AcGeVector3d(r.ucsShiftX, 0, 0));
  acedSetCurrentUCS(ucs);
  std::string formula;
  // Queued before the dialog runs, this is the reply to the cell prompt; "*CANCEL*" cancels it.
  answer({r.point});
  run([&](CAcFdUiFieldDialog& d) {
    AsdkFormulaOptionDialog* page = show(d);
    typeAt(page, "1+", 2);
    // The reference goes in at caret 2, after "1+", and the prompt printed for the pick is checked
    // below.
    ASSERT_EQ(userClick(page, IDC_CELL), "");
    formula = text(page, IDC_FORMULA);
  });
  CString expected = T(r.inserted);
  // Handles are put in only now, since they differ from one run of SetUp to the next.
  expected.Replace(_T("{owner}"), standin::handleText(owner.handle()));
  expected.Replace(_T("{other}"), standin::handleText(other.handle()));
  EXPECT_EQ(formula, U(expected));
  EXPECT_NE(printed().find("Select table cell:"), std::string::npos);
}

// clang-format off
const PickRow kPickRows[] = {
    {"OwnerCell",          true,  0,   "25,38",   "1+B2"},
    {"OtherTableCell",     true,  0,   "105,46",  "1+{other}!A1"},
    {"NoOwnerTable",       false, 0,   "5,46",    "1+{owner}!A1"},
    {"UcsPointToWorld",    true,  100, "5,38",    "1+{other}!A2"},  // UCS 5,38 is world 105,38
    {"MissesEveryTable",   true,  0,   "60,46",   "1+"},
    {"Cancelled",          true,  0,   "*CANCEL*", "1+"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Picks, FormulaCellPickTest, ::testing::ValuesIn(kPickRows),
                         [](const ::testing::TestParamInfo<PickRow>& i) {
                           // Test names come from the row names, so each row name must stay unique
                           // and a valid identifier.
                           return std::string(i.param.name);
                         });

TEST_F(FormulaPage, NestedCodeIsCheckedAndCarriedWithHandles) {
  std::vector<std::string> messages;
  std::string formula, afterCancel;
  // This nested code names the line by its numeric object id, the form the page is to turn into a
  // handle.
  const CString idCode = CString(_T("%<\\AcObjProp Object(%<\\_ObjId ")) +
                         CString(std::to_string(line.asOldId()).c_str()) + _T(">%).Length>%");
  int dialogs = 0;
  // This runs for each nested dialog. Its first opening tries two refused codes and then an
  // accepted one; its second opening is cancelled.
  nested = [&](CDialog& dlg) {
    ASSERT_EQ(templateIdOf(&dlg), IDD_INSERT_FIELD_CODE);
    // The counter is compared before it is bumped, so the check is true on the second opening.
    if (dialogs++ == 1) {
      EXPECT_EQ(userClick(&dlg, IDCANCEL), "");
      return;
    }
    // One refused code has no field code at all and one nests the formula kind itself; each must
    // keep the dialog open.
    for (const ACHAR* refused : {_T("1+2"), _T("%<\\TVexpr (1)>%")}) {
      EXPECT_EQ(userSetText(&dlg, IDC_NESTED_FIELD_CODE, refused), "");
      EXPECT_EQ(userClick(&dlg, IDOK), "");
      EXPECT_FALSE(dialogEnded(dlg));
    }
    // Blanks around the code are trimmed before it is checked, so the padded code is still
    // accepted.
    EXPECT_EQ(userSetText(&dlg, IDC_NESTED_FIELD_CODE, _T("  ") + idCode + _T(" ")), "");
    EXPECT_EQ(userClick(&dlg, IDOK), "");
  };
  run([&](CAcFdUiFieldDialog& d) {
    AsdkFormulaOptionDialog* page = show(d);
    typeAt(page, "2*", 2);
    ASSERT_EQ(userDoubleClick(page, IDC_FUNCTION_LIST, _T("ACAD_FIELD")), "");
    formula = text(page, IDC_FORMULA);
    ASSERT_EQ(userDoubleClick(page, IDC_FUNCTION_LIST, _T("ACAD_FIELD")), "");
    afterCancel = text(page, IDC_FORMULA);
  });
  // Each refused OK leaves one box, in the order the codes were tried.
  for (const MessageBoxRecord& box : messageBoxLog()) messages.push_back(box.caption + ": " + box.text);
  EXPECT_EQ(messages, (std::vector<std::string>{"Tallyver: Invalid field code.",
                                                "Tallyver: Cannot insert the TvExpr field."}));
  const CString withHandle =
      _T("%<\\AcObjProp Object(%<\\_ObjHandle ") + standin::handleText(line.handle()) + _T(">%).Length>%");
  EXPECT_EQ(formula, "2*" + U(convertNestedFieldCode(withHandle)));
  // A cancelled nested dialog inserts nothing, so the formula stays as after the first insert.
  EXPECT_EQ(afterCancel, formula);
}

TEST_F(FormulaPage, NestedObjectIdsBecomeHandlesBetweenSeparators) {
  const long long id = static_cast<long long>(line.asOldId());
  const std::string handle = U(handleOf(line));
  // A code copied from another drawing names an object of that drawing, none of this one.
  AcDbDatabase otherDrawing;
  const long long foreign =
      static_cast<long long>(appendTo(otherDrawing.modelSpaceId(), new AcDbLine()).asOldId());
  // Adds a 0x1f character between each pair of characters and wraps the result in
  // ACAD_FIELD('...'): "ab" becomes ACAD_FIELD('a', 0x1f, 'b').
  auto spread = [](const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) out += (i ? "\x1f" : "") + s.substr(i, 1);
    return "ACAD_FIELD('" + out + "')";
  };
  struct Row {
    std::string code, carried;
  } rows[] = {
      {"%<\\AcObjProp Object(%<\\_ObjId " + std::to_string(id) + ">%).Length>%",
       "%<\\AcObjProp Object(%<\\_ObjHandle " + handle + ">%).Length>%"},
      // A number past 32 bits is another id, not this one cut short; a code of an earlier
      // session names nothing at all. Either stays as it is, never followed.
      {"%<\\AcObjProp Object(%<\\_ObjId " + std::to_string(id + (1LL << 32)) + ">%).Length>%",
       "%<\\AcObjProp Object(%<\\_ObjId " + std::to_string(id + (1LL << 32)) + ">%).Length>%"},
      {"%<\\AcObjProp Object(%<\\_ObjId 2130239832>%).Length>%",
       "%<\\AcObjProp Object(%<\\_ObjId 2130239832>%).Length>%"},
      {"%<\\AcObjProp Object(%<\\_ObjId " + std::to_string(foreign) + ">%).Length>%",
       "%<\\AcObjProp Object(%<\\_ObjId " + std::to_string(foreign) + ">%).Length>%"},
      {"%<\\AcVar Date>%", "%<\\AcVar Date>%"},
      // Ids are turned only in object property codes.
      {"%<\\AcVar Date>% %<\\_ObjId " + std::to_string(id) + ">%",
       "%<\\AcVar Date>% %<\\_ObjId " + std::to_string(id) + ">%"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(U(convertNestedFieldCode(T(row.code.c_str()))), spread(row.carried));
  }
}

// Rows show a number formatted by the chosen units and precision, a text value that clears the
// format, and a failure whose status number appears in the preview.
TEST_F(FormulaPage, EvaluateShowsValueTextOrFailure) {
  struct Row {
    const char* formula;
    const char* preview;
    int units;  // selected after the evaluation
  } rows[] = {
      {"A1*2", "42.00", 2},
      {"'x'", "text", 0},  // a text value leaves no number format
      {"bad", "Failed to evaluate the field: 16.", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    std::string preview, dialogCode;
    int units = -1;
    BOOL precision = TRUE;
    // Each row opens a new dialog, so no units or formula carry over from the row before.
    run([&](CAcFdUiFieldDialog& d) {
      AsdkFormulaOptionDialog* page = show(d);
      ASSERT_EQ(userSelect(page, IDC_FORMULA_UNITS, _T("Decimal")), "");
      ASSERT_EQ(userSelectIndex(page, IDC_FORMULA_PRECISION, 3), "");
      ASSERT_EQ(userSetText(page, IDC_FORMULA, T(row.formula)), "");
      ASSERT_EQ(userClick(page, IDC_EVALUATE), "");
      preview = text(page, IDC_FORMULA_PREVIEW);
      units = static_cast<CListBox*>(page->GetDlgItem(IDC_FORMULA_UNITS))->GetCurSel();
      precision = page->GetDlgItem(IDC_FORMULA_PRECISION)->IsWindowEnabled();
      dialogCode = U(d.GetFieldCode());
    });
    EXPECT_EQ(preview, row.preview);
    EXPECT_EQ(units, row.units);
    // Precision is enabled exactly when a units item other than "(none)" stays selected.
    EXPECT_EQ(precision != FALSE, row.units != 0);
    EXPECT_EQ(dialogCode, row.units ? "%<\\TvExpr (" + std::string(row.formula) + ") \\f \"%lu2%pr2\">%"
                                    : "%<\\TvExpr (" + std::string(row.formula) + ")>%");
  }
}

// With table edit tracking on, evaluating first asks for the owner table: picking the line gives
// an error box, cancelling evaluates nothing, and picking the other table makes it current and
// evaluates.
TEST_F(FormulaPage, EvaluateDuringTableEditAsksForTheOwnerTable) {
  g_tableEditTracking = 1;
  struct Row {
    const char* pick;
    int evaluations;
    const char* message;  // the second box, after the request
  } rows[] = {
      {"#{line}", 0, "Invalid table: eNotThatKindOfClass."},
      {"*CANCEL*", 0, ""},
      {"#{other}", 1, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pick);
    // Reset for each row so that the check on the current table sees only this row's pick.
    g_currentTableId = 0;
    evaluator.evaluations = 0;
    clearMessageBoxLog();
    CString pick = T(row.pick);
    pick.Replace(_T("{line}"), standin::handleText(line.handle()));
    pick.Replace(_T("{other}"), standin::handleText(other.handle()));
    answer({U(pick).c_str()});
    run([&](CAcFdUiFieldDialog& d) {
      AsdkFormulaOptionDialog* page = show(d);
      ASSERT_EQ(userSetText(page, IDC_FORMULA, _T("A1")), "");
      ASSERT_EQ(userClick(page, IDC_EVALUATE), "");
      if (row.evaluations) {
        EXPECT_EQ(g_currentTableId, other.asOldId());
      }
    });
    // The Field dialog evaluates the code it is handed as well.
    EXPECT_EQ(evaluator.evaluations > 0, row.evaluations > 0);
    // The request for the owner table is always the first box, whatever the pick.
    ASSERT_GE(messageBoxLog().size(), 1u);
    EXPECT_EQ(messageBoxLog()[0].text,
              "Cannot get the owner table of the field. Please select the owner table.");
    EXPECT_EQ(messageBoxLog().size() > 1 ? messageBoxLog()[1].text : "", row.message);
  }
}

TEST_F(FormulaPage, LoadedFieldFillsTheFormulaAndFormat) {
  struct Row {
    const char* name;
    bool hasData;
    bool textData;
    int status;
    const char* formula;
  } rows[] = {
      {"Formula", true, true, 1, "A1*2"},
      {"NoData", false, true, 64, ""},
      {"NumberData", true, false, 16, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AcDbField field(_T("%<\\TvExpr (A1*2) \\f \"%lu2%pr2\">%"));
    // Evaluating on demand goes through the fixture's evaluator before the page loads the field.
    field.evaluate(AcDbField::kDemand, db());
    if (row.hasData) {
      AcValue data = row.textData ? AcValue(_T("(A1*2)")) : AcValue(2.0);
      field.setData(_T("TvExpr Data"), &data);
    }
    int status = 0, units = -1, precisionData = -1;
    std::string formula, code, preview;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkFormulaOptionDialog* page = show(d);
      // Cleared first, so the empty code expected on a failed load shows that LoadField wrote no
      // code.
      d.SetFieldCode(_T(""));
      status = page->LoadField(&field);
      formula = text(page, IDC_FORMULA);
      units = static_cast<CListBox*>(page->GetDlgItem(IDC_FORMULA_UNITS))->GetCurSel();
      auto* precision = static_cast<CComboBox*>(page->GetDlgItem(IDC_FORMULA_PRECISION));
      // GetCurSel gives -1 when nothing is selected, and precisionData then keeps its -1.
      if (precision->GetCurSel() >= 0)
        precisionData = static_cast<int>(precision->GetItemData(precision->GetCurSel()));
      code = U(d.GetFieldCode());
      preview = text(page, IDC_FORMULA_PREVIEW);
    });
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(formula, row.formula);
    if (row.status == 1) {
      EXPECT_EQ(units, 2);
      EXPECT_EQ(precisionData, 2);
      EXPECT_EQ(code, "%<\\TvExpr (A1*2) \\f \"%lu2%pr2\">%");
      EXPECT_EQ(preview, "42.00");
    } else {
      EXPECT_EQ(units, 0);  // controls unchanged
      EXPECT_EQ(code, "");
    }
  }
}

// A field loaded and built again without a change keeps its format, "Current units" included.
TEST_F(FormulaPage, LoadedFormatIsBuiltAgain) {
  // The formats include "%lu6" for current units and an empty format, which must come back with no
  // \f part at all.
  for (const char* format : {"%lu2%pr2", "%lu6", "%lu4%pr3", "%lu3", "%lu1%pr0", ""}) {
    SCOPED_TRACE(format);
    std::string code = "%<\\TvExpr (A1*2)";
    if (*format) code += std::string(" \\f \"") + format + "\"";
    code += ">%";
    AcDbField field(T(code.c_str()));
    field.evaluate(AcDbField::kDemand, db());
    AcValue data(_T("(A1*2)"));
    field.setData(_T("TvExpr Data"), &data);
    std::string built;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkFormulaOptionDialog* page = show(d);
      ASSERT_EQ(page->LoadField(&field), 1);
      built = U(page->BuildFieldCode());
    });
    EXPECT_EQ(built, code);
  }
}

}  // namespace
