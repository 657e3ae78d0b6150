// The services offered to the evaluation plug-in: the timestamp's extended data, the table-edit
// state, batch messages and the current drawing's name.
#include "HostFixture.h"
#include "TallyverServices.h"
#include "TableEditState.h"
#include "ScopedState.h"

namespace {
#ifdef TALLYVER_R16
// Under TALLYVER_R16 the services take narrow strings and char application names; otherwise they
// take wide ones, so every test builds its arguments through these aliases.
typedef CStringA ServiceString;
typedef char AppChar;
#else
typedef CString ServiceString;
typedef wchar_t AppChar;
#endif

// Each test starts with one text entity in model space, opened for read in SetUp and held in
// object; TearDown closes it only while object is not null, so a test that closes it itself must
// also set it to null.
class EvalServices : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    textId = addToModelSpace(new AcDbText(AcGePoint3d(), _T("t")));
    // If this open fails the test stops with object still null, and TearDown then skips the close.
    ASSERT_EQ(acdbOpenObject(object, textId, AcDb::kForRead), Acad::eOk);
  }
  void TearDown() override {
    if (object) object->close();
    HostFixture::TearDown();
  }
  // The groups of the application's data as "code:text" items.
  std::vector<std::string> groups(const ACHAR* app) {
    std::vector<std::string> out;
    // The chain returned for app belongs to the caller, so it is released after the walk. Every
    // group is read as a string, which holds for the 1001, 1000 and 1002 groups these tests write.
    // No data gives an empty vector.
    resbuf* rb = object->xData(app);
    for (resbuf* r = rb; r; r = r->rbnext)
      out.push_back(std::to_string(r->restype) + ":" + U(r->resval.rstring));
    acutRelRb(rb);
    return out;
  }
  // The services take a non-const pointer, so the name's buffer is passed with its const cast
  // away; m_app keeps owning it.
  AppChar* app() { return const_cast<AppChar*>(m_app.GetString()); }
  AcDbObjectId textId;
  AcDbObject* object = nullptr;
  // Data is read back under kTimestampAppName, and the tests expect this same text in its 1001
  // group.
  CStringT<AppChar> m_app = CStringT<AppChar>("A7C3E10F58D24b7e93A1C64F0E28B95D");
};
}  // namespace

// Before the first write the name is not in the RegApp table; afterwards it is, and the data is
// exactly the 1001 name and one 1000 string.
TEST_F(EvalServices, SetXdataRegistersTheApplicationAndWritesOneString) {
  AcDbRegAppTable* apps = nullptr;
  ASSERT_EQ(db->getRegAppTable(apps, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(apps->has(kTimestampAppName));
  apps->close();
  EXPECT_EQ(setXdata(object, app(), ServiceString("first"), 0), 1);
  EXPECT_EQ(groups(kTimestampAppName),
            (std::vector<std::string>{"1001:A7C3E10F58D24b7e93A1C64F0E28B95D", "1000:first"}));
  ASSERT_EQ(db->getRegAppTable(apps, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(apps->has(kTimestampAppName));
  apps->close();
}

// With a last argument of 0 the string replaces the earlier one; with 1 it is added after the last
// group. getXdata still gives "second", which is the first 1000 group.
TEST_F(EvalServices, SecondWriteReplacesAndAppendFollowsTheLastGroup) {
  setXdata(object, app(), ServiceString("first"), 0);
  setXdata(object, app(), ServiceString("second"), 0);
  EXPECT_EQ(groups(kTimestampAppName),
            (std::vector<std::string>{"1001:A7C3E10F58D24b7e93A1C64F0E28B95D", "1000:second"}));
  setXdata(object, app(), ServiceString("third"), 1);
  EXPECT_EQ(groups(kTimestampAppName).back(), "1000:third");
  ServiceString value;
  EXPECT_EQ(getXdata(object, app(), value), 1);
  EXPECT_EQ(U(CString(value)), "second");
}

TEST_F(EvalServices, ReadersSkipBracedGroupsAndReportMissingData) {
  ServiceString value("untouched");
  // A null object returns 0 and leaves value alone. An object with no data of the application also
  // returns 0, but it empties value.
  EXPECT_EQ(getXdata(nullptr, app(), value), 0);
  EXPECT_EQ(U(CString(value)), "untouched");
  EXPECT_EQ(getXdata(object, app(), value), 0);
  EXPECT_EQ(U(CString(value)), "") << "no data of the application empties the value";

  acdbRegApp(kTimestampAppName);
  // The 1002 braces enclose a nested list, so the reader skips the 1000 inside them and returns
  // the one after them.
  resbuf* rb = acutBuildList(1001, kTimestampAppName, 1002, _T("{"), 1000, _T("inside"), 1002, _T("}"), 1000,
                             _T("outside"), RTNONE);
  // setXData needs write access, so the object opened for read is upgraded first.
  object->upgradeOpen();
  ASSERT_EQ(object->setXData(rb), Acad::eOk);
  acutRelRb(rb);
  EXPECT_EQ(getXdata(object, app(), value), 1);
  EXPECT_EQ(U(CString(value)), "outside");

  // When the only 1000 group is inside braces, the result is 0 and the value passed in stays.
  rb = acutBuildList(1001, kTimestampAppName, 1002, _T("{"), 1000, _T("inside"), 1002, _T("}"), RTNONE);
  object->setXData(rb);
  acutRelRb(rb);
  value = ServiceString("kept");
  EXPECT_EQ(getXdata(object, app(), value), 0);
  EXPECT_EQ(U(CString(value)), "kept") << "data without a free 1000 group leaves the value";
}

TEST_F(EvalServices, WritesAreRefusedWithoutObjectOrApplication) {
  AppChar empty[] = {0};
  // A null object, a null name and an empty name each return 0, and no data is written.
  EXPECT_EQ(setXdata(nullptr, app(), ServiceString("x"), 0), 0);
  EXPECT_EQ(setXdata(object, nullptr, ServiceString("x"), 0), 0);
  EXPECT_EQ(setXdata(object, empty, ServiceString("x"), 0), 0);
  EXPECT_TRUE(groups(kTimestampAppName).empty());
}

// A field of another drawing (read on the side, not the working one) keeps its stamp: the
// application goes into that drawing's table, and the working drawing gains nothing.
TEST_F(EvalServices, SideDatabaseObjectRegistersInItsOwnDatabase) {
  AcDbDatabase side;
  ASSERT_NE(&side, acdbHostApplicationServices()->workingDatabase());
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, side.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* text = new AcDbText(AcGePoint3d(), _T("side"));
  AcDbObjectId sideId;
  ASSERT_EQ(space->appendAcDbEntity(sideId, text), Acad::eOk);
  space->close();
  text->close();

  AcDbObject* sideObject = nullptr;
  ASSERT_EQ(acdbOpenObject(sideObject, sideId, AcDb::kForRead), Acad::eOk);
  // The name is registered in the database that holds the object, not in the working one.
  EXPECT_EQ(setXdata(sideObject, app(), ServiceString("stamp"), 0), 1);
  ServiceString value;
  EXPECT_EQ(getXdata(sideObject, app(), value), 1);
  EXPECT_EQ(U(CString(value)), "stamp");
  sideObject->close();

  // Only the side database gains the name; the working database stays without it.
  for (AcDbDatabase* d : {&side, db}) {
    AcDbRegAppTable* apps = nullptr;
    ASSERT_EQ(d->getRegAppTable(apps, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(apps->has(kTimestampAppName), d == &side);
    apps->close();
  }
}

// A field not yet added to a drawing will join the working one: that drawing learns the name.
TEST_F(EvalServices, ObjectOutsideAnyDatabaseRegistersInTheWorkingOne) {
  // This object belongs to no database, so the name goes into the working database.
  AcDbText loose(AcGePoint3d(), _T("loose"));
  EXPECT_EQ(setXdata(&loose, app(), ServiceString("stamp"), 0), 1);
  AcDbRegAppTable* apps = nullptr;
  ASSERT_EQ(db->getRegAppTable(apps, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(apps->has(kTimestampAppName));
  apps->close();
}

// A write the object refuses reports 0, not the success of valid arguments.
TEST_F(EvalServices, RefusedWriteReportsFailure) {
  AcDbObject* secondReader = nullptr;
  ASSERT_EQ(acdbOpenObject(secondReader, textId, AcDb::kForRead), Acad::eOk);
  // While a second reader holds the object, upgrading it fails, so setXdata returns 0 and writes
  // nothing.
  EXPECT_EQ(setXdata(object, app(), ServiceString("stamp"), 0), 0) << "a second reader blocks the upgrade";
  secondReader->close();
  EXPECT_TRUE(groups(kTimestampAppName).empty());
}

#ifndef TALLYVER_R16
TEST_F(EvalServices, MessagesTableStateAndDrawingName) {
  EXPECT_EQ(SendMessageFromDbxToArx(100), 0);
  EXPECT_EQ(SendMessageFromDbxToArx(101), 0);
  EXPECT_EQ(SendMessageFromDbxToArx(102), 0);
  {
    // The table id is set only inside this block and restored after it; getCurrentSelectedObjectId
    // reports the id in force.
    ScopedValue<Adesk::IntDbId> table(g_currentTableId, 1234);
    EXPECT_EQ(getCurrentSelectedObjectId(), 1234);
  }
  EXPECT_EQ(U(CString(getCurrentDrawingFileName())), U(CString(doc->fileName())));
  // The fixture's object is closed and nulled before the documents close, so TearDown does not
  // close it again.
  object->close();
  object = nullptr;
  standin::closeAllDocuments();
  // With no document the name pointer is still not null; the text is empty.
  ASSERT_NE(getCurrentDrawingFileName(), nullptr);
  EXPECT_EQ(U(CString(getCurrentDrawingFileName())), "") << "no current document gives an empty name";
}
#endif
