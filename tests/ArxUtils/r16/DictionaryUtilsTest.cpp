// A dictionary's entry opened for read when it is a dictionary itself; every other answer leaves
// nothing open.
#include "HostFixture.h"
#include "dbgroup.h"
#include "r16/DictionaryUtils.h"

namespace {

// One lookup: key is the name asked for (possibly null), parent kNoParent passes no dictionary,
// entry kHeldForWrite keeps INNER open for write during the call, found is whether INNER must come
// back.
struct SubRow {
  const char* name;
  const ACHAR* key;
  enum Parent { kOpen, kNoParent } parent;
  enum Entry { kAsIs, kHeldForWrite } entry;
  bool found;  // INNER, opened for read
};
void PrintTo(const SubRow& row, std::ostream* os) {
  *os << row.name;
}

// TV_DATA in the named objects dictionary holds the dictionary INNER and the group GROUP.
class SubDictionaryByName : public HostFixture, public ::testing::WithParamInterface<SubRow> {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    AcDbDictionary* nod = nullptr;
    // The named objects dictionary is closed once TV_DATA is added; TV_DATA stays open for write
    // until INNER and GROUP are in it.
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* data = new AcDbDictionary();
    ASSERT_EQ(nod->setAt(_T("TV_DATA"), data, dataId), Acad::eOk);
    nod->close();
    auto* inner = new AcDbDictionary();
    ASSERT_EQ(data->setAt(_T("INNER"), inner, innerId), Acad::eOk);
    inner->close();
    auto* group = new AcDbGroup();
    ASSERT_EQ(data->setAt(_T("GROUP"), group, groupId), Acad::eOk);
    group->close();
    data->close();
  }
  // Nobody holds the object open.
  static bool closed(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    // Opening for write fails while another holder has the object open.
    if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
    object->close();
    return true;
  }
  AcDbObjectId dataId, innerId, groupId;
};

TEST_P(SubDictionaryByName, OpenedForReadOnlyWhenADictionary) {
  const SubRow& row = GetParam();
  AcDbDictionary* data = nullptr;
  if (row.parent == SubRow::kOpen) {
    ASSERT_EQ(acdbOpenObject(data, dataId, AcDb::kForRead), Acad::eOk);
  }
  AcDbObject* held = nullptr;
  if (row.entry == SubRow::kHeldForWrite) {
    ASSERT_EQ(acdbOpenObject(held, innerId, AcDb::kForWrite), Acad::eOk);
  }
  // Called while the parent is open for read and, in one row, INNER is held for write.
  AcDbDictionary* sub = openSubDictionaryByName(row.key, data);
  // Both are closed before the checks, so closed() sees only what the lookup left open.
  if (held) held->close();
  if (data) data->close();
  if (row.found) {
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->objectId(), innerId);
    // Read access only.
    EXPECT_TRUE(sub->isReadEnabled());
    EXPECT_FALSE(sub->isWriteEnabled());
    sub->close();
  } else {
    EXPECT_EQ(sub, nullptr);
  }
  // Runs after sub is closed, so in every row all three objects must be free.
  for (AcDbObjectId id : {dataId, innerId, groupId}) EXPECT_TRUE(closed(id)) << "left open";
  // No row writes anything, not even the failing ones.
  EXPECT_EQ(output, "");
}

// clang-format off
const SubRow kSubRows[] = {
    {"a dictionary", _T("INNER"), SubRow::kOpen, SubRow::kAsIs, true},
    {"keys match without case", _T("inner"), SubRow::kOpen, SubRow::kAsIs, true},
    {"a group, not a dictionary", _T("GROUP"), SubRow::kOpen, SubRow::kAsIs, false},
    {"a missing key", _T("NOSUCH"), SubRow::kOpen, SubRow::kAsIs, false},
    {"an empty key", _T(""), SubRow::kOpen, SubRow::kAsIs, false},
    {"no key", nullptr, SubRow::kOpen, SubRow::kAsIs, false},
    {"no dictionary", _T("INNER"), SubRow::kNoParent, SubRow::kAsIs, false},
    {"the entry held open for write", _T("INNER"), SubRow::kOpen, SubRow::kHeldForWrite, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Keys, SubDictionaryByName, ::testing::ValuesIn(kSubRows));

}  // namespace
