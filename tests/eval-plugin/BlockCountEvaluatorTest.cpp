// Block count fields over one drawing: names and layers with case, tags and property names
// without, each operator at and around the tolerance, dynamic blocks through their anonymous
// representations, window and space together and alone, nesting on and off, tables and
// unloaded or overlaid references never counted. Release 16 counts in the current space only.
#include "AsdkBlockCountEvaluator.h"
#include "BlockDrawing.h"
#include "HostDrawingFixture.h"
#include "RecordingResult.h"
#include "standin_dbtext.h"

namespace {

struct CountRow {
  const char* code;  // the argument text; {MS} and {PS} stand for the spaces' handles
  int count;
  int countR16;  // current space only, no window
};
void PrintTo(const CountRow& r, std::ostream* os) {
  *os << r.code;
}

class BlockCount : public HostDrawingTest {
 protected:
  void SetUp() override {
    HostDrawingTest::SetUp();
    drawing = std::make_unique<CBlockDrawing>(db());
  }
  void TearDown() override {
    drawing.reset();
    HostDrawingTest::TearDown();
  }
  CString expand(const char* text) {
    CString code = T(text);
    CString ms = standin::handleText(db()->modelSpaceId().handle()),
            ps = standin::handleText(db()->paperSpaceId().handle());
    code.Replace(_T("{MS}"), ms);
    code.Replace(_T("{PS}"), ps);
    code.Replace(_T("{ms}"), ms.MakeLower());
    return code;
  }
  // Evaluates the field as the host does; the count, or -1 without a value.
  int evaluate(const CString& argument, int* status = nullptr) {
    AcDbField field(_T("%<\\AcBlockCount ") + argument + _T(">%"));
    RecordingResult result;
    if (evaluator.compile(&field, db(), &result) == Acad::eOk) evaluator.evaluate(&field, 0, db(), &result);
    if (status && !result.statuses.empty()) *status = result.statuses.back();
    Adesk::Int32 count = -1;
    if (!result.values.empty()) {
      EXPECT_TRUE(result.values.back().get(count));
    }
    return count;
  }
  std::unique_ptr<CBlockDrawing> drawing;
  AsdkBlockCountEvaluator evaluator;
};

class Counts : public BlockCount, public ::testing::WithParamInterface<CountRow> {};

TEST_P(Counts, CountsAsTheCodeReads) {
  const CountRow& row = GetParam();
#ifdef TALLYVER_R16
  EXPECT_EQ(evaluate(expand(row.code)), row.countR16);
#else
  EXPECT_EQ(evaluate(expand(row.code)), row.count);
#endif
}

// clang-format off
const CountRow kNames[] = {
    {R"("DOOR")", 6, 3},                      // both spaces and the two inside TABLEBLK
    {R"("door")", 0, 0},                      // names keep their case
    {R"("DOOR;BOX")", 10, 6},
    {R"("DOOR;BOX)", 10, 6},                  // no closing quote
    {R"("DOOR" \layer "L1")", 4, 2},
    {R"("DOOR" \layer "l1")", 0, 0},          // layers keep their case
    {R"("DOOR" \layer "L1;L2")", 5, 3},
    {R"("Window1")", 1, 1},                   // a name that starts like an option
    {R"("Layer2")", 1, 1},
    {R"("layer2")", 0, 0},
    {R"("XR")", 1, 1},                        // a loaded external reference counts
    {R"("XU;XO")", 0, 0},                     // unloaded and overlaid ones never
    {R"("*T1")", 0, 0},                       // a table inserts its own block: never counted
};
INSTANTIATE_TEST_SUITE_P(Names, Counts, ::testing::ValuesIn(kNames));

const CountRow kAttributes[] = {
    {R"("DOOR" \tag "size" \op ">=" \value "10")", 4, 1},  // 10, 10, 20, 10 inside; 9.5 and text not
    {R"("DOOR" \tag "SIZE" \op "<" \value "10")", 2, 2},   // 9.5, and "Wide" reads as 0
    {R"("DOOR" \tag "SIZE" \op ">" \value "10")", 1, 0},
    {R"("DOOR" \tag "SIZE" \op "<=" \value "10")", 5, 3},
    {R"("DOOR" \tag "SIZE" \value "wide")", 1, 1},         // no op: texts without case
    {R"("DOOR" \tag "SIZE" \op "=" \value "WIDE")", 1, 1},
    {R"("DOOR" \tag "SIZE" \op "!=" \value "wide")", 5, 2},
    {R"("DOOR" \tag "COLOR" \value "")", 0, 0},            // no such attribute
};
INSTANTIATE_TEST_SUITE_P(Attributes, Counts, ::testing::ValuesIn(kAttributes));

const CountRow kDynamic[] = {
    {R"("CHAIR")", 4, 4},                                   // the block and its two representations
    {R"("CHAIR" \tag "width" \op ">=" \value "20")", 3, 3},
    {R"("CHAIR" \tag "WIDTH" \value "20")", 2, 2},          // a real written with %g
    {R"("CHAIR" \tag "label" \value "STD")", 4, 4},         // defaults count too
    {R"("CHAIR" \tag "Legs" \op ">" \value "3")", 4, 4},
    {R"("CHAIR" \tag "Serial" \value "100")", 4, 4},
    {R"("CHAIR" \tag "Base" \value "1")", 0, 0},            // a point property is passed over
    {R"("*U2;*U3")", 0, 0},                                 // representations count only as CHAIR
};
INSTANTIATE_TEST_SUITE_P(Dynamic, Counts, ::testing::ValuesIn(kDynamic));

const CountRow kNesting[] = {
    // DOOR's six, TABLEBLK's four references add two each, ROOM adds the one TABLEBLK it holds.
    {R"("DOOR" \nested)", 15, 10},
    {R"("DOOR" \nested \layer "L1")", 4, 2},                // the outer references are on 0
    {R"("TABLEBLK" \nested)", 5, 4},
    {R"("TABLEBLK")", 4, 3},
    {R"("DOOR" \nested \Space({MS}) \Window(-1000,-1000,0:1000,1000,0))", 10, 10},
};
INSTANTIATE_TEST_SUITE_P(Nesting, Counts, ::testing::ValuesIn(kNesting));

const CountRow kWindows[] = {
    {R"("BOX" \Space({MS}) \Window(-1,-1,0:5,5,0))", 1, 3},
    {R"("BOX" \Space({MS}) \Window(5,5,0:-1,-1,0))", 1, 3},      // corners in any order
    {R"("BOX" \Space({MS}) \Window(-1,-1,7:5,5,9))", 1, 3},      // Z is not looked at
    {R"("BOX" \Space({ms}) \Window(-1,-1,0:5,5,0))", 1, 3},      // handle without case
    {R"("BOX" \Space({MS}) \Window(0,0,0:2,1,0))", 1, 3},        // borders included
    {R"("BOX" \Space({MS}) \Window(-1,-1,0:1.5,5,0))", 0, 3},    // partly outside
    {R"("BOX" \Space({MS}) \Window(-100,-100,0:100,100,0))", 3, 3},
    {R"("BOX" \Space({PS}) \Window(-1,-1,0:5,5,0))", 1, 3},
    {R"("BOX" \Window(-1,-1,0:5,5,0))", 4, 3},                   // window alone filters nothing
    {R"("BOX" \Space({MS}))", 4, 3},                              // nor space alone
    {R"("BOX" \Space({MS}) \Window(-1,-1:5,5,0))", 4, 3},        // a corner of two numbers
    {R"("BOX" \Space({MS}) \Window(-1,-1,0))", 4, 3},            // one corner
    {R"("DOOR" \layer "L1" \Space({PS}) \Window(-50,-50,0:50,50,0))", 1, 2},
};
INSTANTIATE_TEST_SUITE_P(Windows, Counts, ::testing::ValuesIn(kWindows));
// clang-format on

// Blanks and quotes alone count nothing; a code without any argument is refused by the frame.
TEST_F(BlockCount, EmptyNamesCountNothingWithSuccess) {
  int status = 0;
  EXPECT_EQ(evaluate(_T("  \"  "), &status), 0);
  EXPECT_EQ(status, kEvalSuccess);
  EXPECT_EQ(evaluate(_T(" \"\" "), &status), 0);
  EXPECT_EQ(status, kEvalSuccess);
  EXPECT_EQ(evaluate(_T(""), &status), -1);
  EXPECT_EQ(status, kEvalInvalidCode);
}

TEST_F(BlockCount, ErasedReferencesDoNotCount) {
  AcDbEntity* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, drawing->d1, AcDb::kForWrite), Acad::eOk);
  ref->erase();
  ref->close();
  CStringArray names, none;
  names.Add(_T("DOOR"));
  EXPECT_EQ(countBlockReferences(names, none, CString(), CString(), CString(), nullptr, nullptr, false, db()),
            5);
}

TEST_F(BlockCount, NamesAreReadOnlyBeforeTheOptions) {
  CBlockCountQuery query;
  ASSERT_TRUE(parseBlockCountCode(
      _T("\"Window1;op2;Space3\" \\layer \"A;;B\" \\tag \"T\" \\op \">=\" \\value \"7\" \\nested"), query));
  ASSERT_EQ(query.names.GetSize(), 3);
  EXPECT_EQ(query.names[0], _T("Window1"));
  EXPECT_EQ(query.names[2], _T("Space3"));
  ASSERT_EQ(query.layers.GetSize(), 2);
  EXPECT_EQ(query.layers[1], _T("B"));
  EXPECT_EQ(query.tag, _T("T"));
  EXPECT_EQ(query.op, _T(">="));
  EXPECT_EQ(query.value, _T("7"));
  EXPECT_TRUE(query.nested);
  EXPECT_FALSE(query.hasWindow);
}

// Inside quotes \" is a double quote and \n a line break; other backslashes stand for themselves.
TEST_F(BlockCount, QuotedValuesReadAsThePageWritesThem) {
  CBlockCountQuery footInch, backslash, lineBreak;
  ASSERT_TRUE(
      parseBlockCountCode(_T("\"A\" \\op \"=\" \\tag \"L\" \\value \"3'-0\\\"\" \\nested"), footInch));
  EXPECT_EQ(footInch.value, _T("3'-0\""));
  EXPECT_TRUE(footInch.nested);
  ASSERT_TRUE(parseBlockCountCode(_T("\"A\" \\tag \"C\" \\value \"A\\B\" \\layer \"0\""), backslash));
  EXPECT_EQ(backslash.value, _T("A\\B"));
  ASSERT_EQ(backslash.layers.GetSize(), 1);
  ASSERT_TRUE(parseBlockCountCode(_T("\"A\" \\tag \"C\" \\value \"x\\nested\""), lineBreak));
  EXPECT_EQ(lineBreak.value, _T("x\nested"));
  EXPECT_FALSE(lineBreak.nested);
}

TEST_F(BlockCount, WindowCornersKeepTheirPrecision) {
  CBlockCountQuery query;
  ASSERT_TRUE(
      parseBlockCountCode(_T("\"A\" \\Space(1F) \\Window(1234567.8,-0.125,3:( 1234567.9 , 2 , 1 ))"), query));
  ASSERT_TRUE(query.hasWindow);
  EXPECT_EQ(query.space, _T("1F"));
  EXPECT_DOUBLE_EQ(query.window.minPoint().x, 1234567.8);
  EXPECT_DOUBLE_EQ(query.window.maxPoint().x, 1234567.9);
  EXPECT_DOUBLE_EQ(query.window.minPoint().y, -0.125);
  EXPECT_DOUBLE_EQ(query.window.maxPoint().z, 3);
}

struct CompareRow {
  const char* op;
  const char* text;
  const char* value;
  bool result;
};
void PrintTo(const CompareRow& r, std::ostream* os) {
  *os << r.text << " " << r.op << " " << r.value;
}
class Compare : public ::testing::TestWithParam<CompareRow> {};
TEST_P(Compare, AttributeValue) {
  const CompareRow& row = GetParam();
  EXPECT_EQ(compareAttributeValue(T(row.text), T(row.value), T(row.op)), row.result);
}
// The tolerance is the host's point tolerance, 1e-10.
// clang-format off
const CompareRow kCompare[] = {
    {">=", "10", "10", true},
    {">=", "9.99999999999", "10", true},   // within the tolerance
    {">=", "9.9999999", "10", false},
    {">=", "9.5", "10", false},
    {"<=", "10.00000000001", "10", true},
    {"<=", "10.1", "10", false},
    {">", "10", "10", false},
    {">", "10.00000000001", "10", false},  // not beyond the tolerance
    {">", "10.001", "10", true},
    {"<", "9.99999999999", "10", false},
    {"<", "9.999", "10", true},
    {"!=", "Ten", "TEN", false},
    {"!=", "ten", "nine", true},
    {"=", "Ten", "tEN", true},
    {"", "10", "10.0", false},             // equality compares texts
    {"~", "a", "A", true},                 // an unknown op compares for equality
    {"GT", "11", "10", false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Operators, Compare, ::testing::ValuesIn(kCompare));

TEST(BlockCountWindow, PointInsideIncludesBordersAndIgnoresZ) {
  AcDbExtents window(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0));
  EXPECT_TRUE(isExtentsInsideWindow(AcGePoint3d(0, 0, 99), window));
  EXPECT_TRUE(isExtentsInsideWindow(AcGePoint3d(2, 1, -5), window));
  EXPECT_FALSE(isExtentsInsideWindow(AcGePoint3d(2.0000001, 1, 0), window));
  EXPECT_FALSE(isExtentsInsideWindow(AcGePoint3d(1, -0.1, 0), window));
}

TEST_F(BlockCount, NestedCountOfOneOuterReference) {
  AcDbObjectIdArray list;
  AcDbBlockTableRecord* door = nullptr;
  ASSERT_EQ(acdbOpenObject(door, drawing->door, AcDb::kForRead), Acad::eOk);
  door->getBlockReferenceIds(list, false);
  door->close();
  EXPECT_EQ(countNestedReferences(drawing->tableBlock, drawing->d1, list), 2);
  EXPECT_EQ(countNestedReferences(drawing->tableBlock, drawing->i1, list), 1);
  EXPECT_EQ(countNestedReferences(drawing->box, drawing->d1, list), 0);
  EXPECT_EQ(getObjectHandleText(drawing->d1), CString(standin::handleText(drawing->d1.handle())));
  EXPECT_EQ(getObjectHandleText(AcDbObjectId()), CString());
}

}  // namespace
