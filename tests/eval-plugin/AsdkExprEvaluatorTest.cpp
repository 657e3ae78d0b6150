// The formula evaluator: result kinds, stored data, the context table from the owner chain or
// from the picked table, other tables by handle, nested fields through ACAD_FIELD.
#include "AsdkExprEvaluator.h"

#include "AsdkEvaluatorLoader.h"
#include "FakeServices.h"
#include "HostFixture.h"
#include "RecordingResult.h"
#include "TableBuilder.h"
#include <memory>
#include "standin_dbtext.h"

namespace {

// Results of free fields (no owner, nothing picked): the kind and value handed to the host.
struct ResultCase {
  const char* code;
  AcValue::DataType type;
  double number;     // for kLong and kDouble
  const char* text;  // for kString
};

const ResultCase kResultCases[] = {
    {"%<\\TvExpr (1+2)>%", AcValue::kLong, 3, ""},
    {"%<\\TvExpr (10/4)>%", AcValue::kDouble, 2.5, ""},
    {"%<\\TvExpr (2.0000001)>%", AcValue::kLong, 2, ""},
    {"%<\\TvExpr (-2.0000001)>%", AcValue::kLong, -2, ""},
    {"%<\\TvExpr (-0.5)>%", AcValue::kDouble, -0.5, ""},
    {"%<\\tvexpr (123456.78+0)>%", AcValue::kDouble, 123456.78, ""},
    // Past the long range the number stays a double rather than being cut to the limit.
    {"%<\\TvExpr (3000000000)>%", AcValue::kDouble, 3000000000.0, ""},
    {"%<\\TvExpr (-3000000000.5)>%", AcValue::kDouble, -3000000000.5, ""},
    {"%<\\TvExpr ('abc')>%", AcValue::kString, 0, "abc"},
    {"%<\\TvExpr ('12')>%", AcValue::kLong, 12, ""},
    {"%<\\TvExpr ('')>%", AcValue::kLong, 0, ""},
    {"%<\\TvExpr (1<2)>%", AcValue::kString, 0, "TRUE"},
    {"%<\\TvExpr (1+)>%", AcValue::kString, 0, "Stack is empty, can not perform [+]"},
    // No table: a cell reference stays a text.
    {"%<\\TvExpr (A1)>%", AcValue::kString, 0, "A1"},
    {"%<\\TvExpr (ACAD_FIELD('plain'))>%", AcValue::kString, 0, "plain"},
};

class ExprEvaluatorTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    FakeServices::get().reset();
    acdbGetFieldEngine()->registerEvaluatorLoader(&loader);
  }
  void TearDown() override {
    acdbGetFieldEngine()->unregisterEvaluatorLoader(&loader);
    FakeServices::get().reset();
    HostFixture::TearDown();
  }

  // Compiles and evaluates a field outside the drawing, as a preview does.
  RecordingResult evaluateFree(const CString& code) {
    AcDbField field(code);
    RecordingResult result;
    EXPECT_EQ(evaluator.compile(&field, db, &result), Acad::eOk);
    evaluator.evaluate(&field, AcDbField::kPreview, db, &result);
    return result;
  }

  AcDbObjectId addTable(int rows, int columns, const std::vector<const char*>& texts) {
    return addToModelSpace(newTable(rows, columns, AcGePoint3d(), texts));
  }

  AcDbObjectId setCellField(const AcDbObjectId& tableId, int row, int column, const CString& code) {
    AcDbTable* t = nullptr;
    EXPECT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(code);
    AcDbObjectId id;
    EXPECT_EQ(t->setField(row, column, 0, field, id), Acad::eOk);
    field->close();
    t->close();
    return id;
  }

  void evaluateAll() { acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kDemand, db); }

  std::string cellText(const AcDbObjectId& tableId, int row, int column) {
    AcDbTable* t = nullptr;
    EXPECT_EQ(acdbOpenObject(t, tableId, AcDb::kForRead), Acad::eOk);
    AcString s;
    t->textString(row, column, AcValue::kFormatOptionNone, s);
    t->close();
    return U(s.kACharPtr());
  }

  std::string fieldValue(const AcDbObjectId& fieldId) {
    AcDbField* f = nullptr;
    EXPECT_EQ(acdbOpenObject(f, fieldId, AcDb::kForRead), Acad::eOk);
    CString text = standin::fieldValueText(f);
    f->close();
    return U(text);
  }

  // The code as the formula page hides it inside ACAD_FIELD: a U+001F after every character.
  static CString hidden(const CString& code) {
    CString out;
    for (int i = 0; i < code.GetLength(); ++i) {
      out += code[i];
      out += static_cast<TCHAR>(0x1F);
    }
    return out;
  }

  AsdkEvaluatorLoader loader;
  AsdkExprEvaluator evaluator;
};

TEST_F(ExprEvaluatorTest, ResultTextBecomesLongDoubleOrText) {
  for (const ResultCase& c : kResultCases) {
    SCOPED_TRACE(c.code);
    RecordingResult result = evaluateFree(T(c.code));
    ASSERT_EQ(result.statuses.back(), kEvalSuccess);
    ASSERT_EQ(result.values.size(), 1u);
    const AcValue& v = result.values.front();
    ASSERT_EQ(v.dataType(), c.type);
    if (c.type == AcValue::kString) {
      EXPECT_EQ(U(standin::valueString(v)), c.text);
    } else {
      EXPECT_DOUBLE_EQ(static_cast<double>(v), c.number);
    }
  }
}

TEST_F(ExprEvaluatorTest, MissingOrNonTextDataReportsNoValue) {
  AcDbField field(_T("%<\\TvExpr (1+2)>%"));
  RecordingResult missing;
  evaluator.evaluate(&field, 0, db, &missing);
  EXPECT_EQ(missing.statuses, std::vector<int>{kEvalOtherError});
  EXPECT_TRUE(missing.values.empty());

  AcValue number(static_cast<Adesk::Int32>(3));
  field.setData(_T("TvExpr Data"), &number);
  RecordingResult notText;
  evaluator.evaluate(&field, 0, db, &notText);
  EXPECT_EQ(notText.statuses, std::vector<int>{kEvalInvalidCode});
  EXPECT_TRUE(notText.values.empty());
}

TEST_F(ExprEvaluatorTest, LoaderMakesTheFormulaKind) {
  AcFdFieldEvaluator* e = loader.getEvaluator(_T("TVEXPR"));
  ASSERT_NE(e, nullptr);
  EXPECT_NE(dynamic_cast<AsdkExprEvaluator*>(e), nullptr);
}

TEST_F(ExprEvaluatorTest, CellFieldsReadTheirOwnTable) {
  AcDbObjectId tableId = addTable(4, 2, {"1", "x", "2", "", "3.5", "", "", ""});
  AcDbObjectId other = addTable(2, 2, {"10", "20", "30", "40"});
  setCellField(tableId, 0, 1, _T("%<\\TvExpr (SUM(A1:A3))>%"));
  setCellField(tableId, 1, 1, _T("%<\\TvExpr (A2*$A$1+B1) \\f \"%lu2%pr2\">%"));
  setCellField(tableId, 3, 0,
               CString(_T("%<\\TvExpr (")) + standin::handleText(other.handle()) + _T("!B2-A1)>%"));
  setCellField(tableId, 3, 1,
               CString(_T("%<\\TvExpr (SUM(")) + standin::handleText(other.handle()) + _T("!A1:B2))>%"));
  setCellField(other, 0, 0, _T("%<\\TvExpr (A2+B2)>%"));
  evaluateAll();
  EXPECT_EQ(cellText(tableId, 0, 1), "6.5000");  // a double as the host shows it unformatted
  EXPECT_EQ(cellText(tableId, 3, 0), "39");
  EXPECT_EQ(cellText(other, 0, 0), "70");
  // A second pass sees the values the first one wrote.
  evaluateAll();
  EXPECT_EQ(cellText(tableId, 1, 1), "8.50");
  EXPECT_EQ(cellText(tableId, 3, 1), "160");
}

// A field may also be owned by its table itself rather than kept in the table's block: its
// cells are that table's.
TEST_F(ExprEvaluatorTest, AFieldOwnedByItsTableReadsThatTable) {
  AcDbObjectId tableId = addTable(3, 1, {"4", "5", "6"});
  addTable(3, 1, {"40", "50", "60"});
  AcDbTable* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, tableId, AcDb::kForWrite), Acad::eOk);
  auto* field = new AcDbField(_T("%<\\TvExpr (SUM(A1:A3))>%"));
  AcDbObjectId fieldId;
  ASSERT_EQ(t->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  field->close();
  t->close();
  evaluateAll();
  EXPECT_EQ(fieldValue(fieldId), "15");
}

TEST_F(ExprEvaluatorTest, PickedTableCountsOnlyForFieldsWithoutOwner) {
  AcDbObjectId tableId = addTable(3, 1, {"4", "5", "6"});
  FakeServices::get().selectedTableId = tableId.asOldId();
  RecordingResult preview = evaluateFree(_T("%<\\TvExpr (SUM(A1:A3))>%"));
  ASSERT_EQ(preview.values.size(), 1u);
  EXPECT_EQ(preview.values.front().dataType(), AcValue::kLong);
  EXPECT_EQ(static_cast<double>(preview.values.front()), 15);

  // A text's field leads to model space, which is no table block: no cells, table or not.
  auto* text = new AcDbMText();
  AcDbObjectId textId = addToModelSpace(text);
  AcDbMText* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, textId, AcDb::kForWrite), Acad::eOk);
  auto* field = new AcDbField(_T("%<\\TvExpr (A1)>%"));
  AcDbObjectId fieldId;
  ASSERT_EQ(m->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  field->close();
  m->close();
  evaluateAll();
  EXPECT_EQ(fieldValue(fieldId), "A1");

  // An id that names nothing is no table either.
  FakeServices::get().selectedTableId = 0x7fffffff;
  RecordingResult none = evaluateFree(_T("%<\\TvExpr (A1)>%"));
  ASSERT_EQ(none.values.size(), 1u);
  EXPECT_EQ(U(standin::valueString(none.values.front())), "A1");
}

// Owners made in memory to lead round in a circle (a drawing file with them is refused): the
// walk up from the field stops where it has been before, with no table found.
TEST_F(ExprEvaluatorTest, OwnersLeadingRoundInACircleGiveNoTable) {
  auto* text = new AcDbMText();
  AcDbObjectId textId = addToModelSpace(text);
  AcDbMText* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, textId, AcDb::kForWrite), Acad::eOk);
  auto* field = new AcDbField(_T("%<\\TvExpr (A1)>%"));
  AcDbObjectId fieldId;
  ASSERT_EQ(m->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  field->close();
  AcDbObjectId dictionaryId = m->extensionDictionary();
  m->close();
  AcDbObject* dictionary = nullptr;
  ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite), Acad::eOk);
  dictionary->setOwnerId(fieldId);
  dictionary->close();
  EXPECT_FALSE(fieldId.isEffectivelyErased());
  evaluateAll();
  EXPECT_EQ(fieldValue(fieldId), "A1");
}

TEST_F(ExprEvaluatorTest, NestedFieldsGiveTheirValues) {
  AcDbObjectId noteId = addToModelSpace(new AcDbText(AcGePoint3d(), _T("Hello")));
  AcDbObjectId tableId = addTable(3, 2, {});
  CString handle = standin::handleText(tableId.handle());
  CString rows = _T("%<\\AcObjProp Object(%<\\_ObjHandle ") + handle + _T(">%).Rows>%");
  CString note = _T("%<\\AcObjProp Object(%<\\_ObjHandle ") + standin::handleText(noteId.handle()) +
                 _T(">%).TextString>%");
  struct Case {
    CString code;
    std::string shown;
  } cases[] = {
      {_T("%<\\TvExpr (ACAD_FIELD('") + hidden(rows) + _T("')+1)>%"), "4"},
      {_T("%<\\TvExpr (UCASE(ACAD_FIELD('") + hidden(note) + _T("')))>%"), "HELLO"},
      // A code the host has no evaluator for, or one that fails, shows as ####.
      {_T("%<\\TvExpr (ACAD_FIELD('") + hidden(_T("%<\\NoSuchKind x>%")) + _T("'))>%"), "####"},
      {_T("%<\\TvExpr (ACAD_FIELD('") + hidden(_T("%<\\AcObjProp Object(%<\\_ObjHandle FFFFF>%).Rows>%")) +
           _T("'))>%"),
       "####"},
      // Written directly, the nested code is a child whose value the formula sees.
      {_T("%<\\TvExpr (") + rows + _T("*2)>%"), "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.code));
    AcDbObjectId cell = setCellField(tableId, 0, 0, c.code);
    evaluateAll();
    EXPECT_EQ(fieldValue(cell), c.shown);
  }
}

}  // namespace
