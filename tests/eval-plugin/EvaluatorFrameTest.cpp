// The evaluator frame: what compile stores, what evaluate reports, the common start.
#include "AsdkFieldEvaluatorBase.h"
#include "RecordingResult.h"
#include "tchar_test.h"
#include "standin_dbaccess.h"
#include <memory>
#include "standin_dbtext.h"

namespace {

// A kind that echoes its code text, or answers a fixed status.
class EchoEvaluator : public AsdkFieldEvaluatorBase {
 public:
  // Tests below read the compiled text under "Echo Data", the key that fieldDataKey builds from
  // this name.
  const ACHAR* GetEvaluatorName() const override { return _T("Echo"); }
  // Records the database the frame passed. ReadCodeText's failure is returned before forcedStatus
  // is checked, so a forced answer only applies once stored text exists.
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override {
    seenDb = db;
    CString text;
    int status = ReadCodeText(field, text);
    if (status != kEvalSuccess) return status;
    // A nonzero forcedStatus plays the kind's own failure after the common start.
    if (forcedStatus) return forcedStatus;
    value.set(text.GetString());
    return kEvalSuccess;
  }
  AcDbDatabase* seenDb = nullptr;
  int forcedStatus = 0;
};

class EvaluatorFrame : public ::testing::Test {
 protected:
  // The returned field is in no database, and the unique_ptr deletes it when the test ends.
  std::unique_ptr<AcDbField> field(const char* code) { return std::make_unique<AcDbField>(T(code)); }
  EchoEvaluator evaluator;
  RecordingResult result;
};

TEST_F(EvaluatorFrame, DataKeysAreIdAndData) {
  EXPECT_EQ(U(fieldDataKey(_T("AcArea"))), "AcArea Data");
  EXPECT_EQ(U(fieldDataKey(_T("AcDefinedObj"))), "AcDefinedObj Data");
}

// Compile strips the %<\Echo … >% envelope and the \f "…" format option. Only the argument text
// "Object(<1F>)" is stored, as a string, and no status is reported.
TEST_F(EvaluatorFrame, CompileStoresArgumentTextWithoutEnvelopeOrFormat) {
  auto f = field("%<\\Echo Object(<1F>) \\f \"%lu2\">%");
  EXPECT_EQ(evaluator.compile(f.get(), nullptr, &result), Acad::eOk);
  EXPECT_TRUE(result.statuses.empty());
  AcValue data;
  ASSERT_EQ(f->getData(_T("Echo Data"), &data), Acad::eOk);
  ASSERT_EQ(data.dataType(), AcValue::kString);
  EXPECT_EQ(U(standin::valueString(data)), "Object(<1F>)");
}

// A nested field is replaced by the value it was given: with child 0's result set to "42", "a
// %<\Other x>% b" compiles to "a 42 b".
TEST_F(EvaluatorFrame, CompileTakesChildrenAsTheirValues) {
  auto f = field("%<\\Echo a %<\\Other x>% b>%");
  AcValue childValue(_T("42"));
  standin::DbAccess::setResult(standin::fieldChild(f.get(), 0), &childValue, kEvalSuccess, 0, nullptr);
  ASSERT_EQ(evaluator.compile(f.get(), nullptr, &result), Acad::eOk);
  AcValue data;
  f->getData(_T("Echo Data"), &data);
  EXPECT_EQ(U(standin::valueString(data)), "a 42 b");
}

// Compiling an empty argument reports kEvalInvalidCode and stores nothing. A later evaluate then
// finds no data, reports kEvalOtherError instead of the invalid-code status, and hands over no
// value.
TEST_F(EvaluatorFrame, EmptyCodeIsNeverStoredAndThenFailsWithOtherError) {
  auto f = field("%<\\Echo>%");
  EXPECT_EQ(evaluator.compile(f.get(), nullptr, &result), Acad::eInvalidInput);
  EXPECT_EQ(result.statuses, std::vector<int>{kEvalInvalidCode});
  AcValue data;
  EXPECT_NE(f->getData(_T("Echo Data"), &data), Acad::eOk);

  RecordingResult second;
  EXPECT_EQ(evaluator.evaluate(f.get(), 0, nullptr, &second), Acad::eInvalidInput);
  EXPECT_EQ(second.statuses, std::vector<int>{kEvalOtherError});
  EXPECT_TRUE(second.values.empty());
}

// A null field makes both calls return eInvalidInput without touching the result object.
TEST_F(EvaluatorFrame, NullFieldReportsNothing) {
  EXPECT_EQ(evaluator.compile(nullptr, nullptr, &result), Acad::eInvalidInput);
  EXPECT_EQ(evaluator.evaluate(nullptr, 0, nullptr, &result), Acad::eInvalidInput);
  EXPECT_TRUE(result.statuses.empty());
  EXPECT_TRUE(result.values.empty());
}

struct StatusRow {
  const char* name;
  bool storeText;    // compile first
  // Puts the double 2.5 under the key, so the key holds data that is not text.
  bool storeNumber;  // put a number under the key instead
  int forcedStatus;  // the kind's own answer after the common start (0: success)
  int status;        // reported
  // Whether evaluate passes a value to the result, which also decides between eOk and
  // eInvalidInput.
  bool valueHanded;
};
// gtest prints each parameter by its row name in test names and failure messages.
void PrintTo(const StatusRow& r, std::ostream* os) {
  *os << r.name;
}

class EvaluateStatuses : public EvaluatorFrame, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(EvaluateStatuses, ReportsStatusAndHandsValueOnlyOnSuccess) {
  const StatusRow& row = GetParam();
  auto f = field("%<\\Echo hello>%");
  if (row.storeText) evaluator.compile(f.get(), nullptr, &result);
  if (row.storeNumber) {
    AcValue number(2.5);
    f->setData(_T("Echo Data"), &number);
  }
  evaluator.forcedStatus = row.forcedStatus;
  RecordingResult r;
  Acad::ErrorStatus es = evaluator.evaluate(f.get(), 0, nullptr, &r);
  EXPECT_EQ(r.statuses, std::vector<int>{row.status});
  // Exactly one error code of 0 is reported in every case, failures included.
  EXPECT_EQ(r.errorCodes, std::vector<int>{0});
  EXPECT_EQ(r.values.size(), row.valueHanded ? 1u : 0u);
  EXPECT_EQ(es, row.valueHanded ? Acad::eOk : Acad::eInvalidInput);
  if (row.valueHanded) {
    // The value handed over is the stored argument text, "hello".
    EXPECT_EQ(U(CString(static_cast<const ACHAR*>(r.values[0]))), "hello");
  }
}

// clang-format off
const StatusRow kStatusRows[] = {
  {"stored text",        true,  false, 0,                kEvalSuccess,     true},
  {"no data",            false, false, 0,                kEvalOtherError,  false},
  {"data not text",      false, true,  0,                kEvalInvalidCode, false},
  {"kind finds bad code",true,  false, kEvalInvalidCode, kEvalInvalidCode, false},
  {"kind fails",         true,  false, kEvalOtherError,  kEvalOtherError,  false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Frame, EvaluateStatuses, ::testing::ValuesIn(kStatusRows));

// With text stored, evaluate returns whatever the result answers when it is handed the value, here
// eNotApplicable. The reported status is still kEvalSuccess.
TEST_F(EvaluatorFrame, EvaluateReturnsWhatTheResultAnswersForTheValue) {
  auto f = field("%<\\Echo hello>%");
  evaluator.compile(f.get(), nullptr, &result);
  RecordingResult r;
  r.valueAnswer = Acad::eNotApplicable;
  EXPECT_EQ(evaluator.evaluate(f.get(), 0, nullptr, &r), Acad::eNotApplicable);
  EXPECT_EQ(r.statuses, std::vector<int>{kEvalSuccess});
}

// The field is embedded in an MText in db's model space, so it belongs to db. A null database
// argument makes the frame pass db, and a non-null one is passed on as given.
TEST_F(EvaluatorFrame, NullDatabaseStandsForTheFieldsOwn) {
  AcDbDatabase db;
  auto* text = new AcDbMText();
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  // Once appended, the entity belongs to the block table record and is only closed, never deleted.
  space->appendAcDbEntity(text);
  space->close();
  auto* f = new AcDbField(_T("%<\\Echo hello>%"));
  AcDbObjectId fieldId;
  ASSERT_EQ(text->setField(_T("TEXT"), f, fieldId), Acad::eOk);
  text->close();
  evaluator.compile(f, nullptr, &result);
  evaluator.evaluate(f, 0, nullptr, &result);
  EXPECT_EQ(evaluator.seenDb, &db);

  AcDbDatabase other;
  evaluator.evaluate(f, 0, &other, &result);
  EXPECT_EQ(evaluator.seenDb, &other);
  // The field stays open after setField until this close.
  f->close();
}

}  // namespace
