// Dynamic blocks in the stand-in: equal values share one anonymous representation, values
// back at the defaults return to the block itself, and the view of a reference reads typed
// values by property.
#include "HostDrawingFixture.h"
#include "dbblkref.h"
#include "dbdynblk.h"
#include "dbline.h"
#include "standin_dynblock.h"
#include "TempPath.h"
#include "standin_array.h"

namespace {

// The block CHAIR holds one line and defines two properties: Width as a real with default 10 and
// Legs as a 16-bit integer with default 4.
class DynamicBlock : public HostDrawingTest {
 protected:
  void SetUp() override {
    HostDrawingTest::SetUp();
    block = addBlockRecord(db(), _T("CHAIR"), {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
    define(_T("Width"), AcDb::kDwgReal, _T("10"));
    define(_T("Legs"), AcDb::kDwgInt16, _T("4"));
  }
  // Defining a property again under an existing name gives it the new type and default, which the
  // redefinition test relies on.
  void define(const ACHAR* name, int type, const ACHAR* value) {
    standin::DynProperty p;
    p.name = name;
    p.type = type;
    p.value = value;
    ASSERT_EQ(standin::defineDynProperty(block, p), Acad::eOk);
  }
  AcDbObjectId insert(const ACHAR* width) { return insertInto(db(), block, width); }
  // The width is set under "width" although the property is defined as "Width", so setDynValues is
  // expected to match names without regard to case.
  static AcDbObjectId insertInto(AcDbDatabase* in, AcDbObjectId chair, const ACHAR* width) {
    AcDbObjectId id = appendTo(in->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(0, 0, 0), chair));
    standin::DynProperty p;
    p.name = _T("width");
    p.value = width;
    EXPECT_EQ(standin::setDynValues(id, {p}), Acad::eOk);
    return id;
  }
  AcDbObjectId block;
};

TEST_F(DynamicBlock, EqualValuesShareOneRepresentation) {
  // "20" and "20.0" are the same real and share one anonymous record, while "30" gets another.
  // "10" equals the default, so the block itself is inserted and no record is made, leaving two
  // representations.
  AcDbDynBlockReference a(insert(_T("20"))), b(insert(_T("20.0"))), c(insert(_T("30"))), d(insert(_T("10")));
  EXPECT_TRUE(AcDbDynBlockReference::isDynamicBlock(block));
  EXPECT_FALSE(AcDbDynBlockReference::isDynamicBlock(a.anonymousBlockTableRecord()));
  EXPECT_EQ(a.anonymousBlockTableRecord(), b.anonymousBlockTableRecord());
  EXPECT_NE(a.anonymousBlockTableRecord(), c.anonymousBlockTableRecord());
  EXPECT_TRUE(d.anonymousBlockTableRecord().isNull());  // defaults insert the block itself
  EXPECT_EQ(d.dynamicBlockTableRecord(), block);
  AcDbObjectIdArray reps;
  AcDbDynBlockTableRecord(block).getAnonymousBlockIds(reps);
  EXPECT_EQ(reps.length(), 2);
}

TEST_F(DynamicBlock, ReferenceShowsTypedValues) {
  AcDbObjectId id = insert(_T("12.5"));
  AcDbDynBlockReferencePropertyArray properties;
  AcDbDynBlockReference(id).getBlockProperties(properties);
  // Properties come in definition order, Width then Legs, each holding its value in the resval
  // field of its type.
  ASSERT_EQ(properties.length(), 2);
  EXPECT_EQ(properties[0].propertyType(), AcDb::kDwgReal);
  EXPECT_DOUBLE_EQ(properties[0].value().resval.rreal, 12.5);
  EXPECT_EQ(properties[1].propertyType(), AcDb::kDwgInt16);
  EXPECT_EQ(properties[1].value().resval.rint, 4);
  // Back to the default: the reference inserts the dynamic block again.
  standin::DynProperty p;
  p.name = _T("Width");
  p.value = _T("10");
  ASSERT_EQ(standin::setDynValues(id, {p}), Acad::eOk);
  EXPECT_TRUE(AcDbDynBlockReference(id).anonymousBlockTableRecord().isNull());
  p.name = _T("Height");
  // A name that was never defined is refused with eInvalidInput.
  EXPECT_EQ(standin::setDynValues(id, {p}), Acad::eInvalidInput);
}

// Values find their representation again in the drawing read back from its file, and by the
// property's new type once it is defined again.
TEST_F(DynamicBlock, ValuesFindTheirRepresentationAfterReadingAndRedefining) {
  AcDbObjectId twenty = AcDbDynBlockReference(insert(_T("20"))).anonymousBlockTableRecord();
  ScopedTempDir temp("dynblock");
  const CString path = T((temp.path() + "/chairs.dwg").c_str());
  ASSERT_EQ(db()->saveAs(path), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(path), Acad::eOk);
  AcDbObjectId chair, twentyRead;
  ASSERT_EQ(read.getAcDbObjectId(chair, false, block.handle()), Acad::eOk);
  // The block and its "20" representation are found in the read drawing by the handles they had
  // when saved.
  ASSERT_EQ(read.getAcDbObjectId(twentyRead, false, twenty.handle()), Acad::eOk);
  EXPECT_EQ(AcDbDynBlockReference(insertInto(&read, chair, _T("20.0"))).anonymousBlockTableRecord(),
            twentyRead);

  // As text, "20.0" is another value than "20".
  define(_T("Width"), AcDb::kDwgText, _T("10"));
  // Once Width is text, "20.0" no longer equals "20" and gets a new record, while "20" still finds
  // the old one, so the count stays at two.
  AcDbObjectId text = AcDbDynBlockReference(insert(_T("20.0"))).anonymousBlockTableRecord();
  EXPECT_NE(text, twenty);
  EXPECT_EQ(AcDbDynBlockReference(insert(_T("20"))).anonymousBlockTableRecord(), twenty);
  AcDbObjectIdArray reps;
  AcDbDynBlockTableRecord(block).getAnonymousBlockIds(reps);
  EXPECT_EQ(reps.length(), 2);
}

// Assigning a new value to the copy must leave the original's string intact, and a further copy of
// the original still holds "std" as text.
TEST_F(DynamicBlock, TextValuesCopyWithTheirOwnString) {
  AcDbEvalVariant text(_T("std"));
  AcDbEvalVariant copy(text);
  copy = AcDbEvalVariant(_T("other"));
  AcDbEvalVariant again = text;
  EXPECT_EQ(CString(again.resval.rstring), _T("std"));
  EXPECT_EQ(again.getType(), AcDb::kDwgText);
}

}  // namespace
