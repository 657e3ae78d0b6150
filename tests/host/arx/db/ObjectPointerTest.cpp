// Smart object pointers: what an open reports and holds, that every object is closed when the
// pointer's scope ends, and the hand-over of objects by acquire and release.
#include "HostDrawingFixture.h"
#include "dbcircle.h"
#include "dbline.h"
#include "dbobjptr.h"
#include <memory>

namespace {

// What the row opens; NoObject leaves the id null.
enum class Target { Line, ErasedLine, Circle, NoObject };
// Whether another pointer already holds the object open, and in which mode.
enum class HeldBefore { Nothing, ForRead, ForWrite };

// expected is the openStatus the line pointer must report.
struct OpenRow {
  const char* name;
  Target target;
  HeldBefore held;
  AcDb::OpenMode mode;
  bool openErased;
  Acad::ErrorStatus expected;
};
void PrintTo(const OpenRow& r, std::ostream* os) {
  *os << r.name;
}

class ObjectPointer : public HostDrawingTest {
 protected:
  AcDbObjectId addLine() { return add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }
  AcDbObjectId addCircle() { return add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1)); }
  void erase(AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->erase();
    obj->close();
  }
  // Whether nothing holds the object open: only then does an open for write succeed.
  static Acad::ErrorStatus openForWriteAndClose(AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    // openErased is true, so an erased line still opens when nothing holds it.
    Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForWrite, true);
    // A failed open may leave obj null, so only an opened object is closed.
    if (obj) obj->close();
    return es;
  }
};

class ObjectPointerOpen : public ObjectPointer, public ::testing::WithParamInterface<OpenRow> {};

TEST_P(ObjectPointerOpen, ReportsTheStatusHoldsOnlyWhatOpenedAndClosesAtScopeEnd) {
  const OpenRow& row = GetParam();
  AcDbObjectId id;
  switch (row.target) {
    case Target::Line:
      id = addLine();
      break;
    case Target::ErasedLine:
      id = addLine();
      erase(id);
      break;
    case Target::Circle:
      id = addCircle();
      break;
    case Target::NoObject:
      break;
  }
  {
    // Held in a unique_ptr so the earlier open is optional yet lasts to the end of the block, past
    // the line pointer's own open.
    std::unique_ptr<AcDbObjectPointer<AcDbObject>> before;
    if (row.held != HeldBefore::Nothing)
      before = std::make_unique<AcDbObjectPointer<AcDbObject>>(
          id, row.held == HeldBefore::ForRead ? AcDb::kForRead : AcDb::kForWrite, true);
    // Typed as AcDbLine, so the circle row fails the class check after the circle is opened.
    AcDbObjectPointer<AcDbLine> line(id, row.mode, row.openErased);
    EXPECT_EQ(line.openStatus(), row.expected);
    if (row.expected == Acad::eOk) {
      ASSERT_NE(line.object(), nullptr);
      EXPECT_EQ(line->objectId(), id);
      // A read open must not be write enabled; a write open must be.
      EXPECT_EQ(line->isWriteEnabled(), row.mode == AcDb::kForWrite);
    } else {
      EXPECT_EQ(line.object(), nullptr);
    }
  }
  // Once both pointers have left scope, a write open succeeds only if each one closed what it
  // opened, including the circle that was not a line.
  if (!id.isNull()) {
    EXPECT_EQ(openForWriteAndClose(id), Acad::eOk);
  }
}

// clang-format off
const OpenRow kOpens[] = {
  {"read",               Target::Line,       HeldBefore::Nothing,  AcDb::kForRead,  false, Acad::eOk},
  {"write",              Target::Line,       HeldBefore::Nothing,  AcDb::kForWrite, false, Acad::eOk},
  {"erased",             Target::ErasedLine, HeldBefore::Nothing,  AcDb::kForRead,  false, Acad::eWasErased},
  {"erasedWhenAsked",    Target::ErasedLine, HeldBefore::Nothing,  AcDb::kForWrite, true,  Acad::eOk},
  // The circle is opened and found to be no line: it must not stay open.
  {"wrongClass",         Target::Circle,     HeldBefore::Nothing,  AcDb::kForWrite, false, Acad::eNotThatKindOfClass},
  {"nullId",             Target::NoObject,   HeldBefore::Nothing,  AcDb::kForRead,  false, Acad::eNullObjectId},
  {"readTwice",          Target::Line,       HeldBefore::ForRead,  AcDb::kForRead,  false, Acad::eOk},
  {"writeWhileRead",     Target::Line,       HeldBefore::ForRead,  AcDb::kForWrite, false, Acad::eWasOpenForRead},
  {"readWhileWrite",     Target::Line,       HeldBefore::ForWrite, AcDb::kForRead,  false, Acad::eWasOpenForWrite},
  {"writeTwice",         Target::Line,       HeldBefore::ForWrite, AcDb::kForWrite, false, Acad::eWasOpenForWrite},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, ObjectPointerOpen, ::testing::ValuesIn(kOpens),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening the second line through a pointer that holds the first must close the first, which then
// opens for write again while the second stays held.
TEST_F(ObjectPointer, OpeningAnotherObjectClosesTheOneHeld) {
  AcDbObjectId first = addLine(), second = addLine();
  AcDbEntityPointer entity(first, AcDb::kForWrite);
  ASSERT_EQ(entity.open(second, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(openForWriteAndClose(first), Acad::eOk);
  EXPECT_EQ(openForWriteAndClose(second), Acad::eWasOpenForWrite);
  // A failed open leaves nothing held and the earlier object closed.
  EXPECT_EQ(entity.open(AcDbObjectId(), AcDb::kForWrite), Acad::eNullObjectId);
  EXPECT_EQ(entity.object(), nullptr);
  EXPECT_EQ(openForWriteAndClose(second), Acad::eOk);
}

TEST_F(ObjectPointer, CloseEndsTheOpenEarlyOnce) {
  AcDbObjectId id = addLine();
  AcDbEntityPointer entity(id, AcDb::kForWrite);
  // After close the pointer holds nothing and reports eNullObjectPointer, and a second close
  // reports the same.
  EXPECT_EQ(entity.close(), Acad::eOk);
  EXPECT_EQ(entity.object(), nullptr);
  EXPECT_EQ(entity.openStatus(), Acad::eNullObjectPointer);
  EXPECT_EQ(openForWriteAndClose(id), Acad::eOk);
  EXPECT_EQ(entity.close(), Acad::eNullObjectPointer);
}

TEST_F(ObjectPointer, AcquireTakesAnOpenObjectAndClosesItAtScopeEnd) {
  AcDbObjectId first = addLine(), second = addLine();
  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, second, AcDb::kForWrite), Acad::eOk);
  {
    AcDbEntityPointer entity(first, AcDb::kForWrite);
    // acquire closes the first line, takes the caller's open object and sets the caller's pointer
    // to null, so only the smart pointer closes it.
    ASSERT_EQ(entity.acquire(opened), Acad::eOk);
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(entity->objectId(), second);
    EXPECT_EQ(openForWriteAndClose(first), Acad::eOk);
    // Nothing to take: the object held stays.
    AcDbEntity* none = nullptr;
    EXPECT_EQ(entity.acquire(none), Acad::eNullObjectPointer);
    EXPECT_EQ(entity->objectId(), second);
  }
  // Leaving the scope closed the acquired line.
  EXPECT_EQ(openForWriteAndClose(second), Acad::eOk);
}

TEST_F(ObjectPointer, ReleaseHandsTheObjectOverStillOpen) {
  AcDbObjectId id = addLine();
  AcDbEntity* handed = nullptr;
  {
    AcDbEntityPointer entity(id, AcDb::kForWrite);
    // release hands the object out still open for write and empties the pointer; a second release
    // finds nothing and sets its out argument to null.
    ASSERT_EQ(entity.release(handed), Acad::eOk);
    EXPECT_EQ(entity.object(), nullptr);
    EXPECT_EQ(entity.openStatus(), Acad::eNullObjectPointer);
    AcDbEntity* again = handed;
    EXPECT_EQ(entity.release(again), Acad::eNullObjectPointer);
    EXPECT_EQ(again, nullptr);
  }
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->objectId(), id);
  // The handed object stays open for write until its new holder closes it.
  EXPECT_EQ(openForWriteAndClose(id), Acad::eWasOpenForWrite);
  handed->close();
  EXPECT_EQ(openForWriteAndClose(id), Acad::eOk);
}

TEST_F(ObjectPointer, CreatedObjectIsClosedOnceAddedAndDeletedOtherwise) {
  AcDbObjectId id;
  {
    AcDbObjectPointer<AcDbLine> line;
    // create makes a new line, not yet in any database, held by the pointer.
    ASSERT_EQ(line.create(), Acad::eOk);
    line->setEndPoint(AcGePoint3d(4, 0, 0));
    // Declared after line, so space is destroyed first: model space closes before the line pointer
    // ends.
    AcDbBlockTableRecordPointer space(ACDB_MODEL_SPACE, db(), AcDb::kForWrite);
    ASSERT_EQ(space.openStatus(), Acad::eOk);
    // Once appended, the line belongs to the drawing; the pointer closes it at scope end instead
    // of deleting it, so it opens for write afterwards.
    ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
  }
  EXPECT_EQ(openForWriteAndClose(id), Acad::eOk);
  // Never added: the sanitizer build reports a leak if the pointer keeps it.
  AcDbObjectPointer<AcDbCircle> circle;
  // The circle is never added, so when the test ends the pointer must delete it.
  EXPECT_EQ(circle.create(), Acad::eOk);
}

// One lookup by name in the block table: record is the name asked for, and erased says whether
// Door is erased first.
struct RecordByNameRow {
  const char* name;
  const ACHAR* record;
  bool erased;
  bool openErased;
  Acad::ErrorStatus expected;
};
void PrintTo(const RecordByNameRow& r, std::ostream* os) {
  *os << r.name;
}

class RecordPointerByName : public ObjectPointer, public ::testing::WithParamInterface<RecordByNameRow> {};

TEST_P(RecordPointerByName, OpensTheRecordOfThatNameAndClosesTheTable) {
  const RecordByNameRow& row = GetParam();
  AcDbObjectId door = addBlockRecord(db(), _T("Door"));
  if (row.erased) erase(door);
  {
    // "DOOR" finds the record added as "Door", so names match without case; an erased record is
    // found only with openErased, and a null name gives eInvalidInput.
    AcDbBlockTableRecordPointer record(row.record, db(), AcDb::kForWrite, row.openErased);
    EXPECT_EQ(record.openStatus(), row.expected);
    if (row.expected == Acad::eOk) {
      ASSERT_NE(record.object(), nullptr);
      EXPECT_EQ(record->objectId(), door);
    }
    // The record pointer opened the block table for its lookup; a write open of the table that
    // succeeds here shows the table was closed again, whether the record was found or not.
    AcDbBlockTablePointer table(db(), AcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Acad::eOk);
  }
  EXPECT_EQ(openForWriteAndClose(door), Acad::eOk);
}

// clang-format off
const RecordByNameRow kByName[] = {
  {"found",           _T("DOOR"),   false, false, Acad::eOk},
  {"unknown",         _T("Window"), false, false, Acad::eKeyNotFound},
  {"erased",          _T("Door"),   true,  false, Acad::eKeyNotFound},
  {"erasedWhenAsked", _T("Door"),   true,  true,  Acad::eOk},
  {"noName",          nullptr,      false, false, Acad::eInvalidInput},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, RecordPointerByName, ::testing::ValuesIn(kByName),
                         [](const auto& info) { return std::string(info.param.name); });

// With a null database, both the table pointer and the record pointer report eNullObjectPointer;
// the same record pointer then opens "walls" in the fixture's drawing and finds "Walls".
TEST_F(ObjectPointer, TablesAndRecordsNeedADatabase) {
  AcDbLayerTablePointer layers(static_cast<AcDbDatabase*>(nullptr));
  EXPECT_EQ(layers.openStatus(), Acad::eNullObjectPointer);
  AcDbObjectId walls = addLayer(_T("Walls"));
  AcDbLayerTableRecordPointer layer(_T("Walls"), nullptr);
  EXPECT_EQ(layer.openStatus(), Acad::eNullObjectPointer);
  ASSERT_EQ(layer.open(_T("walls"), db()), Acad::eOk);
  EXPECT_EQ(layer->objectId(), walls);
}

}  // namespace
