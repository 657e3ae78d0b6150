// Table cell fields: the handle and cell forms, letter case, missing handles, objects that are
// no table, and references the parser refuses.
#include "AsdkTableCellEvaluator.h"
#include "HostFixture.h"
#include "Handles.h"
#include "RecordingResult.h"
#include "TableBuilder.h"
#include <string>
#include "standin_dbtext.h"

namespace {

// Each test gets a table of 3 rows and 2 columns whose cells hold their own names, plus a line
// that is no table; both are kept as handle strings.
class TableCellTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Cell texts go row by row: "a1", "b1" fill the first row, "a3", "b3" the last.
    table = U(handleOf(addToModelSpace(newTable(3, 2, AcGePoint3d(), {"a1", "b1", "a2", "b2", "a3", "b3"}))));
    line = U(handleOf(addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)))));
  }
  // Compiles and evaluates the argument text; the status, and the text on success.
  int run(const std::string& argument, std::string& text) {
    // The field belongs to no drawing; only the evaluator's recorded statuses and values are read.
    AcDbField field(T(("%<\\TableCell " + argument + ">%").c_str()));
    RecordingResult result;
    if (evaluator.compile(&field, db, &result) != Acad::eOk) return result.statuses.back();
    evaluator.evaluate(&field, 0, db, &result);
    // text is only written when the evaluator handed back a value, so it keeps the caller's
    // contents otherwise.
    if (!result.values.empty()) {
      text = U(standin::valueString(result.values.back()));
    }
    return result.statuses.back();
  }
  AsdkTableCellEvaluator evaluator;
  std::string table, line;
};

TEST_F(TableCellTest, ReadsTheCellTheCodeNames) {
  struct Row {
    std::string argument;
    int status;
    const char* text;
  };
  // Outside release 16 the keyword and column letter are matched in any case, the handle may be in
  // single or double angle brackets or bare, and a handle of a line or of no object gives the
  // invalid code.
  const Row rows[] = {
#ifndef TALLYVER_R16
      {"Table(<" + table + ">).$B$3", kEvalSuccess, "b3"},
      {"table(<" + table + ">).$a$1", kEvalSuccess, "a1"},
      {"TABLE(<<" + table + ">>).$A$2", kEvalSuccess, "a2"},
      {"Table(" + table + ").$B$1", kEvalSuccess, "b1"},
      {"Table(<" + line + ">).$A$1", kEvalInvalidCode, ""},
      {"Table(<FFFFF>).$A$1", kEvalInvalidCode, ""},
#else
      // Release 16 wrote handles without brackets and reads nothing else.
      {"Table(" + table + ").$B$3", kEvalSuccess, "b3"},
      {"table(" + table + ").$a$1", kEvalSuccess, "a1"},
      {"Table(<" + table + ">).$B$3", kEvalInvalidCode, ""},
      {"Table(" + line + ").$A$1", kEvalInvalidCode, ""},
      {"Table(FFFFF).$A$1", kEvalInvalidCode, ""},
#endif
      {"Cell(" + table + ").$A$1", kEvalInvalidCode, ""},
      {"Table().$A$1", kEvalInvalidCode, ""},
      // The letter directly followed by the row, or no "$" at all.
      {"Table(" + table + ").$A1", kEvalInvalidCode, ""},
      {"Table(" + table + ").A1", kEvalInvalidCode, ""},
      {"Table(" + table + ").$A$0", kEvalInvalidCode, ""},
      {"Table(" + table + ").$A$x", kEvalInvalidCode, ""},
  };
  // SCOPED_TRACE names the argument in any failure, since all rows share one test.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.argument);
    std::string text;
    EXPECT_EQ(run(row.argument, text), row.status);
    // Text is compared only for successful rows; failures are checked by status alone.
    if (row.status == kEvalSuccess) {
      EXPECT_EQ(text, row.text);
    }
  }
}

TEST_F(TableCellTest, CellOutsideTheTableShowsNothing) {
  // Starting from "unset" proves the evaluator really wrote an empty text for a cell outside the
  // 3-by-2 table.
  std::string text = "unset";
  EXPECT_EQ(run("Table(" + table + ").$C$9", text), kEvalSuccess);
  EXPECT_EQ(text, "");
}

TEST_F(TableCellTest, ErasedTableIsNotRead) {
  AcDbObjectId id;
  // Turns the stored handle text back into an object id so the table can be opened and erased.
  ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(T(table.c_str()))), Acad::eOk);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
  object->erase();
  object->close();
  std::string text;
  // The handle still names the object, but an erased table must give the invalid code.
  EXPECT_EQ(run("Table(" + table + ").$A$1", text), kEvalInvalidCode);
}

}  // namespace
