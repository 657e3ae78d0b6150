// A dictionary's entry replaced under its key: the object it held is erased, so that no object
// stays owned by a dictionary that no longer lists it; one that cannot be erased (open
// elsewhere) keeps the entry as it was.
#include "HostFixture.h"
#include "dbdict.h"
#include "dbxrecrd.h"

namespace {

// How the object stored first under the key is held while a second one is set under it.
struct ReplaceRow {
  const char* name;
  int heldOpen;  // -1: closed, else the open mode
  Acad::ErrorStatus expected;
};
void PrintTo(const ReplaceRow& r, std::ostream* os) {
  *os << r.name;
}

class Dictionaries : public HostFixture {
 protected:
  // A new dictionary under "TV" of the named objects dictionary, left open for write.
  AcDbDictionary* openDictionary() {
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary();
    AcDbObjectId id;
    EXPECT_EQ(nod->setAt(_T("TV"), dict, id), Acad::eOk);
    nod->close();
    return dict;
  }
};
class DictionaryReplace : public Dictionaries, public testing::WithParamInterface<ReplaceRow> {};

TEST_P(DictionaryReplace, TheReplacedObjectIsErasedOrTheEntryKept) {
  const ReplaceRow& row = GetParam();
  AcDbDictionary* dict = openDictionary();
  auto* first = new AcDbXrecord();
  AcDbObjectId firstId;
  ASSERT_EQ(dict->setAt(_T("Sheet"), first, firstId), Acad::eOk);
  first->close();
  AcDbObject* held = nullptr;
  if (row.heldOpen >= 0) {
    ASSERT_EQ(acdbOpenObject(held, firstId, static_cast<AcDb::OpenMode>(row.heldOpen)), Acad::eOk);
  }

  auto* second = new AcDbXrecord();
  AcDbObjectId secondId;
  EXPECT_EQ(dict->setAt(_T("Sheet"), second, secondId), row.expected);
  AcDbObjectId listed;
  ASSERT_EQ(dict->getAt(_T("Sheet"), listed), Acad::eOk);
  if (row.expected == Acad::eOk) {
    second->close();
    EXPECT_EQ(listed, secondId);
    EXPECT_TRUE(firstId.isErased()) << "the replaced object is gone from the drawing";
  } else {
    EXPECT_TRUE(second->objectId().isNull()) << "the refused object is not added";
    delete second;
    EXPECT_EQ(listed, firstId);
    EXPECT_FALSE(firstId.isErased());
  }
  EXPECT_EQ(dict->numEntries(), 1u);
  if (held) held->close();
  dict->close();
}

// clang-format off
const ReplaceRow kReplaceRows[] = {
    {"Closed", -1, Acad::eOk},
    {"HeldForRead", AcDb::kForRead, Acad::eWasOpenForRead},
    {"HeldForWrite", AcDb::kForWrite, Acad::eWasOpenForWrite},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Entries, DictionaryReplace, testing::ValuesIn(kReplaceRows),
                         [](const testing::TestParamInfo<ReplaceRow>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(Dictionaries, SettingTheSameObjectAgainKeepsIt) {
  AcDbDictionary* dict = openDictionary();
  auto* record = new AcDbXrecord();
  AcDbObjectId id, again;
  ASSERT_EQ(dict->setAt(_T("Sheet"), record, id), Acad::eOk);
  EXPECT_EQ(dict->setAt(_T("Sheet"), record, again), Acad::eOk);
  EXPECT_EQ(again, id);
  EXPECT_FALSE(id.isErased());
  record->close();
  dict->close();
}

}  // namespace
