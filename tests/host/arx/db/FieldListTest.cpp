// The drawing's field list under "ACAD_FIELDLIST", as acdbEntGet gives it: made with the first
// field at a handle below the drawing's own, kept current as fields are added, erased and
// brought back, and saved and read back with the drawing.
#include "HostDrawingFixture.h"
#include "TempPath.h"
#include "acedads.h"
#include "acutads.h"
#include "dbdict.h"
#include "dbfield.h"
#include <gmock/gmock.h>
#include "standin_dbtext.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class FieldList : public HostDrawingTest {
 protected:
  // A multiline text holding the codes, with its text field (and a child per code).
  AcDbObjectId addTextWithFields(const ACHAR* contents) {
    auto* text = new AcDbMText();
    text->setContents(contents);
    const AcDbObjectId id = add(text);
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(contents, true);
    AcDbObjectId fieldId;
    EXPECT_EQ(entity->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    field->close();
    entity->close();
    return id;
  }
  AcDbObjectId listId(AcDbDatabase* in) const {
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(in->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    nod->getAt(_T("ACAD_FIELDLIST"), id);
    nod->close();
    return id;
  }
  // The handles after the list's marker and count; the count must match them.
  std::vector<std::string> listedHandles(AcDbDatabase* in) const {
    std::vector<std::string> handles;
    ads_name name;
    if (acdbGetAdsName(name, listId(in)) != Acad::eOk) return handles;
    resbuf* data = acdbEntGet(name);
    const resbuf* rb = data;
    EXPECT_EQ(rb->rbnext->restype, 0);
    EXPECT_EQ(U(rb->rbnext->resval.rstring), "FIELDLIST");
    while (rb && !(rb->restype == 100 && U(rb->resval.rstring) == "AcDbIdSet")) rb = rb->rbnext;
    EXPECT_TRUE(rb && rb->rbnext && rb->rbnext->restype == 90);
    if (rb && rb->rbnext) {
      const int count = rb->rbnext->resval.rlong;
      for (rb = rb->rbnext->rbnext; rb && rb->restype == 330; rb = rb->rbnext) {
        AcDbObjectId id;
        acdbGetObjectId(id, rb->resval.rlname);
        handles.push_back(U(standin::handleText(id.handle())));
      }
      EXPECT_EQ(count, static_cast<int>(handles.size()));
    }
    acutRelRb(data);
    return handles;
  }
  AcDbObjectId textFieldOf(const AcDbObjectId& entityId) {
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, entityId, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    o->getField(_T("TEXT"), id);
    o->close();
    return id;
  }
  void eraseObject(const AcDbObjectId& id, bool erasing = true) {
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite, true), Acad::eOk);
    o->erase(erasing);
    o->close();
  }
};

TEST_F(FieldList, ADrawingWithoutFieldsHasNone) {
  add(new AcDbMText());
  EXPECT_TRUE(listId(db()).isNull());
}

TEST_F(FieldList, ListsEveryFieldAndMovesNoHandleOfTheDrawing) {
  const AcDbObjectId text = addTextWithFields(_T("%<\\ExcelCell a.xlsx:S:$A$1>% and %<\\AcVar Date>%"));
  // The text's own handle, the field and its two children follow on as they would without a list.
  EXPECT_EQ(U(standin::handleText(text.handle())), "100");
  EXPECT_LT(listId(db()).handle().value(), 0x100u);
  EXPECT_THAT(listedHandles(db()), ElementsAre("103", "104", "105"));
  const AcDbObjectId second = addTextWithFields(_T("%<\\AcVar Author>%"));
  EXPECT_EQ(U(standin::handleText(second.handle())), "106");
}

TEST_F(FieldList, ErasedFieldsLeaveItAndComeBack) {
  const AcDbObjectId text = addTextWithFields(_T("%<\\ExcelCell a.xlsx:S:$A$1>%"));
  const AcDbObjectId field = textFieldOf(text);
  eraseObject(field);
  // The children go with their parent.
  EXPECT_THAT(listedHandles(db()), IsEmpty());
  eraseObject(field, false);
  EXPECT_THAT(listedHandles(db()), ElementsAre("103", "104"));
}

TEST_F(FieldList, IsSavedAndReadBack) {
  addTextWithFields(_T("%<\\ExcelCell a.xlsx:S:$A$1>%"));
  ScopedTempDir dir("fieldlist");
  const CString path = T((dir.path() + "/list.dwg").c_str());
  ASSERT_EQ(db()->saveAs(path), Acad::eOk);
  AcDbDatabase read(false, true);
  ASSERT_EQ(read.readDwgFile(path), Acad::eOk);
  EXPECT_EQ(listId(&read).handle(), listId(db()).handle());
  EXPECT_THAT(listedHandles(&read), ElementsAre("103", "104"));
}

}  // namespace
