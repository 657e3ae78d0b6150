// Symbol tables: records found by name without regard to case, also after a rename, an erasure
// or a read from file, and anonymous blocks numbered with the first number free.
#include "HostDrawingFixture.h"
#include "TempPath.h"
#include <functional>
#include "standin_dbtext.h"

namespace {

class SymbolTable : public HostDrawingTest {
 protected:
  AcDbObjectId find(AcDbDatabase* in, const ACHAR* name, bool erased = false) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(in->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    table->getAt(name, id, erased);
    table->close();
    return id;
  }
  CString nameOf(AcDbObjectId id) {
    ReadOpen<AcDbBlockTableRecord> record(id);
    return standin::recordName(record.get());
  }
  void change(AcDbObjectId id, const std::function<void(AcDbBlockTableRecord*)>& how) {
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite, true), Acad::eOk);
    how(record);
    record->close();
  }
};

TEST_F(SymbolTable, NamesAreFoundAfterRenamesErasuresAndReading) {
  AcDbObjectId door = addBlockRecord(db(), _T("Door"));
  AcDbObjectId gate = addBlockRecord(db(), _T("GATE"));
  EXPECT_EQ(find(db(), _T("DOOR")), door);
  EXPECT_EQ(find(db(), _T("gate")), gate);
  change(door, [](AcDbBlockTableRecord* r) { r->setName(_T("Portal")); });
  EXPECT_TRUE(find(db(), _T("door")).isNull());
  EXPECT_EQ(find(db(), _T("PORTAL")), door);
  change(gate, [](AcDbBlockTableRecord* r) { r->erase(); });
  EXPECT_TRUE(find(db(), _T("GATE")).isNull());
  EXPECT_EQ(find(db(), _T("GATE"), true), gate);
  // A new record may take the erased one's name; the live one is found first.
  AcDbObjectId second = addBlockRecord(db(), _T("Gate"));
  EXPECT_EQ(find(db(), _T("gate")), second);

  ScopedTempDir temp("symbols");
  const CString path = T((temp.path() + "/symbols.dwg").c_str());
  ASSERT_EQ(db()->saveAs(path), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(path), Acad::eOk);
  EXPECT_EQ(find(&read, _T("portal")).handle(), door.handle());
  EXPECT_EQ(find(&read, _T("GATE")).handle(), second.handle());
}

TEST_F(SymbolTable, AnonymousBlocksTakeTheFirstNumberFree) {
  AcDbObjectId u1 = addBlockRecord(db(), _T("*U")), u2 = addBlockRecord(db(), _T("*u"));
  AcDbObjectId x1 = addBlockRecord(db(), _T("*X")), u3 = addBlockRecord(db(), _T("*U"));
  EXPECT_EQ(nameOf(u1), _T("*U1"));
  EXPECT_EQ(nameOf(u2), _T("*U2"));
  EXPECT_EQ(nameOf(x1), _T("*X1"));
  EXPECT_EQ(nameOf(u3), _T("*U3"));
  // An erased block gives its number back; so does a renamed one.
  change(u2, [](AcDbBlockTableRecord* r) { r->erase(); });
  EXPECT_EQ(nameOf(addBlockRecord(db(), _T("*U"))), _T("*U2"));
  change(u1, [](AcDbBlockTableRecord* r) { r->setName(_T("KEPT")); });
  EXPECT_EQ(nameOf(addBlockRecord(db(), _T("*U"))), _T("*U1"));
  EXPECT_EQ(nameOf(addBlockRecord(db(), _T("*U"))), _T("*U4"));
  // A block named with a number ahead is skipped.
  addBlockRecord(db(), _T("*U5"));
  EXPECT_EQ(nameOf(addBlockRecord(db(), _T("*U"))), _T("*U6"));
}

}  // namespace
