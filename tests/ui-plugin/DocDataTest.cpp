// Per-document data: every document that becomes current gets one database reactor, which notes
// the first table modified while a table-editing command runs; a closed document's reactor, and
// at unload every reactor, is taken off its database and deleted.
#include "HostFixture.h"
#include "ScopedState.h"
#include "AsdkDataBaseReactor.h"
#include "DocData.h"
#include "TableEditState.h"
#include "dbapserv.h"
#include "TableBuilder.h"

namespace {
class DocDataTest : public HostFixture {
 protected:
  void TearDown() override {
    g_currentTableId = 0;
    g_tableEditTracking = 0;
    HostFixture::TearDown();
  }
  AcDbObjectId addTable(AcDbDatabase* target) {
    AcDbDatabase* saved = db;
    db = target;
    AcDbObjectId id = addToModelSpace(newTable(2, 2));
    db = saved;
    return id;
  }
  // The table id a table-editing command would note after the table was modified.
  long notedTableId(AcDbObjectId tableId) {
    g_currentTableId = 0;
    g_tableEditTracking = 1;
    AcDbTable* table = nullptr;
    EXPECT_EQ(acdbOpenObject(table, tableId, AcDb::kForWrite), Acad::eOk);
    if (table) table->close();
    g_tableEditTracking = 0;
    return g_currentTableId;
  }
  AsdkDataBaseReactor* reactorOf(AcApDocument* d) {
    auto it = g_docDataManager.map().find(d);
    return it == g_docDataManager.map().end() ? nullptr : it->second.m_pDbReactor;
  }
};
}  // namespace

#ifndef TALLYVER_R16
TEST_F(DocDataTest, EachDocumentThatBecomesCurrentGetsOneReactor) {
  AsdkDataBaseReactor* first = reactorOf(doc);
  ASSERT_NE(first, nullptr);
  AcDbObjectId table = addTable(db);
  EXPECT_EQ(notedTableId(table), static_cast<long>(table.asOldId()));

  AcApDocument* other = standin::newDocument();
  ASSERT_NE(reactorOf(other), nullptr);
  EXPECT_NE(reactorOf(other), first);
  acDocManager->setCurDocument(doc);
  EXPECT_EQ(reactorOf(doc), first) << "current a second time: still the one reactor";
  AcDbObjectId otherTable = addTable(other->database());
  EXPECT_EQ(notedTableId(otherTable), static_cast<long>(otherTable.asOldId()));
}

TEST_F(DocDataTest, ClosingADocumentReleasesOnlyItsOwnReactor) {
  AsdkDataBaseReactor* first = reactorOf(doc);
  AcApDocument* other = standin::newDocument();
  acDocManager->setCurDocument(doc);
  standin::closeDocument(other);
  EXPECT_EQ(g_docDataManager.map().count(other), 0u);
  EXPECT_EQ(reactorOf(doc), first);
  AcDbObjectId table = addTable(db);
  EXPECT_EQ(notedTableId(table), static_cast<long>(table.asOldId()));
}

// A working database other than the document's (a drawing read on the side) never gets the
// reactor: the document's close removes it from the document's database only.
TEST_F(DocDataTest, ReactorGoesOnTheDocumentsOwnDatabase) {
  releaseDatabaseReactors();
  AcDbDatabase side(true);
  {
    ScopedWorkingDatabase working(&side);
    attachDatabaseReactorToCurrentDocument();
  }
  AsdkDataBaseReactor* reactor = reactorOf(doc);
  ASSERT_NE(reactor, nullptr);
  EXPECT_TRUE(db->hasReactor(reactor));
  EXPECT_FALSE(side.hasReactor(reactor));
}

TEST_F(DocDataTest, UnloadTakesEveryReactorOffItsDatabase) {
  standin::newDocument();
  acDocManager->setCurDocument(doc);
  AcDbObjectId table = addTable(db);
  releaseDatabaseReactors();
  EXPECT_TRUE(g_docDataManager.map().empty());
  EXPECT_EQ(notedTableId(table), 0) << "no reactor left to note the table";
}
#else
TEST_F(DocDataTest, Release16GivesDocumentsNoReactor) {
  standin::newDocument();
  EXPECT_EQ(reactorOf(doc), nullptr);
  EXPECT_EQ(reactorOf(acDocManager->curDocument()), nullptr);
}
#endif
