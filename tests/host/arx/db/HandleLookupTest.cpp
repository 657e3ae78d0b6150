// Ids by handle: a drawing read from a file names handles in any order and any size, so every
// handle must be found again, unknown ones refused, and walks still go in handle order. A field
// batch walks only the objects that were given an extension dictionary, however they got it.
#include "TempPath.h"
#include "standin_dbaccess.h"
#include "standin_copy.h"
#include "HostFixture.h"
#include <algorithm>
#include <vector>
#include "standin_array.h"

TEST(HandleLookup, HandlesCreatedOutOfOrderAreFoundAndWalkedInOrder) {
  AcDbDatabase db(false);
  // Handles that fold onto one slot (high and low halves alike), far apart, and a long run in
  // descending order that makes the table grow while it is out of order.
  std::vector<Adesk::UInt64> handles = {0x500,          0x100000500, 0x500000000, 0x7,
                                        0xFFFFFFFFFFFF, 0x200,       0x201,       0x100000004};
  for (Adesk::UInt64 h = 0x3000; h > 0x2000; --h) handles.push_back(h);
  std::vector<AcDbObjectId> ids;
  for (Adesk::UInt64 h : handles) {
    AcDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, true, AcDbHandle(h)), Acad::eOk);
    ids.push_back(id);
  }
  for (size_t i = 0; i < handles.size(); ++i) {
    AcDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(handles[i])), Acad::eOk);
    EXPECT_EQ(id, ids[i]) << std::hex << handles[i];
    EXPECT_EQ(id.handle().value(), handles[i]);
  }
  for (Adesk::UInt64 unknown : {0x501ull, 0x100000501ull, 0x2000ull, 0x1000000000000ull}) {
    AcDbObjectId id;
    EXPECT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(unknown)), Acad::eUnknownHandle)
        << std::hex << unknown;
  }
  std::vector<Adesk::UInt64> walked;
  for (auto& [h, stub] : standin::DbAccess::stubs(&db)) {
    EXPECT_EQ(stub->handle, h);
    walked.push_back(h.value());
  }
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(walked, handles);
}

namespace {
class FieldHolders : public HostFixture {
 protected:
  AcDbObjectId placeText(AcDbDatabase* into) {
    auto* text = new AcDbMText();
    text->setContents(_T("%<\\AcLength Object(<1F>)>%"));
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, into->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, text), Acad::eOk);
    ms->close();
    auto* field = new AcDbField(_T("%<\\AcLength Object(<1F>)>%"), true);
    AcDbObjectId fieldId;
    EXPECT_EQ(text->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    field->close();
    text->close();
    return id;
  }
  static int fieldsFound(AcDbDatabase* in) {
    int found = -1, evaluated = 0;
    EXPECT_EQ(acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kDemand, in, &found, &evaluated), Acad::eOk);
    return found;
  }
  ScopedTempDir temp{"field-holders"};
};
}  // namespace

TEST_F(FieldHolders, BatchFindsFieldsOnReadClonedAndErasedHolders) {
  AcDbObjectId textId = placeText(db);
  EXPECT_EQ(fieldsFound(db), 1);
  // Read back from a file: the dictionaries come from the file, not from setField.
  const std::string file = temp.path() + "/holders.dwg";
  ASSERT_EQ(db->saveAs(CString(CStringA(file.c_str()))), Acad::eOk);
  AcDbDatabase copy(false);
  ASSERT_EQ(copy.readDwgFile(CString(CStringA(file.c_str()))), Acad::eOk);
  EXPECT_EQ(fieldsFound(&copy), 1);
  // A clone gets its dictionary copied; it is walked in handle order after the original.
  AcDbIdMapping mapping;
  AcDbObjectIdArray ids;
  ids.append(textId);
  ASSERT_EQ(standin::deepCloneObjects(ids, db->modelSpaceId(), mapping), Acad::eOk);
  EXPECT_EQ(fieldsFound(db), 2);
  AcDbObject* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, textId, AcDb::kForWrite), Acad::eOk);
  text->erase();
  text->close();
  EXPECT_EQ(fieldsFound(db), 1);
}
