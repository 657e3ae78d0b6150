// Block helpers: attribute tags of a block, the block records by kind, runtime class names.
#include "HostFixture.h"
#include "ArxUtils.h"
#include "SymbolRecords.h"
#include "dbattdef.h"
#include "dbline.h"
#include "standin_wintables.h"

namespace {

class BlockHelpers : public HostFixture {
 protected:
  // Makes an attribute definition with the given tag. Pass constant = true for one that
  // getAttributeDefinitionTags must skip.
  AcDbAttributeDefinition* attdef(const TCHAR* tag, bool constant = false) {
    auto* a = new AcDbAttributeDefinition(AcGePoint3d(), _T("x"), tag, _T("?"));
    a->setConstant(constant);
    return a;
  }
  // The names in list order, so the tests check the order as well as the contents.
  std::vector<std::string> names(const SdStrObjIdList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.length(); ++i) {
      CString n;
      AcDbObjectId id;
      list.getAtIndex(i, n, id);
      out.push_back(U(n));
    }
    return out;
  }
};

TEST_F(BlockHelpers, TagsOfNonConstantAttributesInEntityOrder) {
  addBlockRecord(db, _T("Title"),
                 {attdef(_T("DRAWN")), new AcDbLine(), attdef(_T("LOGO"), true), attdef(_T("DATE"))});
  CStringArray tags;
  EXPECT_EQ(getAttributeDefinitionTags(&tags, _T("Title")), Acad::eOk);
  ASSERT_EQ(tags.GetSize(), 2);
  EXPECT_EQ(U(tags[0]), "DRAWN");
  EXPECT_EQ(U(tags[1]), "DATE");
  // A successful lookup prints nothing.
  EXPECT_EQ(output, "");
}

TEST_F(BlockHelpers, TagsOfAMissingBlockArePrinted) {
  CStringArray tags;
  EXPECT_EQ(getAttributeDefinitionTags(&tags, _T("Nothing")), Acad::eKeyNotFound);
  EXPECT_EQ(tags.GetSize(), 0);
  // The message begins at the start of the output with a newline, then the error name.
  EXPECT_EQ(output.rfind("\nARX ERROR: eKeyNotFound. ", 0), 0u) << output;
}

TEST_F(BlockHelpers, RecordIdsByKind) {
  AcDbObjectId door = addBlockRecord(db, _T("Door"));
  addBlockRecord(db, _T("*U2"));
  AcDbObjectId xref = addBlockRecord(db, _T("Site"));
  AcDbObjectId overlay = addBlockRecord(db, _T("Survey"));
  AcDbBlockTableRecord* rec = nullptr;
  // A path name makes Site an external reference. Survey gets a path too and is also overlaid.
  ASSERT_EQ(acdbOpenObject(rec, xref, AcDb::kForWrite), Acad::eOk);
  rec->setPathName(_T("/drawings/site.dwg"));
  rec->close();
  ASSERT_EQ(acdbOpenObject(rec, overlay, AcDb::kForWrite), Acad::eOk);
  rec->setPathName(_T("/drawings/survey.dwg"));
  rec->setOverlaid(true);
  rec->close();

  struct Row {
    bool layouts, xrefs, anonymous;
    std::vector<std::string> expected;
  };
  // clang-format off
  const Row rows[] = {
    {false, false, false, {"*Model_Space", "*Paper_Space", "*U2", "Door", "Site", "Survey"}},
    {true,  false, false, {"*U2", "Door", "Site", "Survey"}},
    {true,  true,  false, {"*U2", "Door"}},
    {true,  true,  true,  {"Door"}},
    {false, false, true,  {"*Model_Space", "*Paper_Space", "Door", "Site", "Survey"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Each true flag removes one kind: layouts removes *Model_Space and *Paper_Space, xrefs
    // removes Site and Survey, and anonymous removes *U2. Every row expects ascending name order.
    SCOPED_TRACE(testing::Message() << row.layouts << row.xrefs << row.anonymous);
    SdStrObjIdList list;
    EXPECT_EQ(getBlockTableRecordIds(list, row.layouts, row.xrefs, row.anonymous, db), Acad::eOk);
    EXPECT_EQ(names(list), row.expected);
  }
  SdStrObjIdList list;
  getBlockTableRecordIds(list, true, true, true, db);
  AcDbObjectId id;
  // getObjId finds a record by name in the list and gives back the id it was stored with.
  ASSERT_TRUE(list.getObjId(_T("Door"), id));
  EXPECT_EQ(id, door);

  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  // While the block table is open for write, the call fails with eInvalidInput. The table is
  // closed afterwards so the fixture can tear down.
  EXPECT_EQ(getBlockTableRecordIds(list, true, true, true, db), Acad::eInvalidInput);
  table->close();
}

// An object whose class never registered with the runtime.
class Unregistered : public AcRxObject {
 public:
  // With no runtime class, getClassName falls back to "*Unknown*" and shows one message box.
  AcRxClass* isA() const override { return nullptr; }
};

TEST_F(BlockHelpers, ClassNames) {
  // The log is cleared before and after, so only this test's message boxes are counted and none
  // are left for later tests.
  standin::clearMessageBoxLog();
  AcDbLine line;
  EXPECT_EQ(U(getClassName(&line)), "AcDbLine");
  EXPECT_TRUE(standin::messageBoxLog().empty());
  Unregistered odd;
  EXPECT_EQ(U(getClassName(&odd)), "*Unknown*");
  ASSERT_EQ(standin::messageBoxLog().size(), 1u);
  EXPECT_EQ(standin::messageBoxLog()[0].text, "AcRxObject class has not called rxInit()!");
  EXPECT_EQ(standin::messageBoxLog()[0].caption, "Tallyver");
  standin::clearMessageBoxLog();
}

}  // namespace
