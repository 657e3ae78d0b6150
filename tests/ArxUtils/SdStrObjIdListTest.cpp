// The sorted name-id list.
#include "tchar_test.h"
#include "SdStrObjIdList.h"

namespace {

// The number only makes each id distinct; these ids are compared and never opened.
AcDbObjectId fakeId(intptr_t n) {
  return AcDbObjectId(reinterpret_cast<AcDbStub*>(n));
}

TEST(SortedNameIdList, KeepsNamesSortedAndFindsTheirIds) {
  SdStrObjIdList list;
  list.addName(_T("Window"), fakeId(1));
  list.addName(_T("Door"), fakeId(2));
  list.addName(_T("Table"), fakeId(3));
  // The names went in out of order, so the loop below checks that they are read back sorted.
  ASSERT_EQ(list.length(), 3);
  const char* order[] = {"Door", "Table", "Window"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(order[i]);
    CString name;
    AcDbObjectId id;
    ASSERT_TRUE(list.getAtIndex(i, name, id));
    EXPECT_EQ(U(name), order[i]);
  }
  AcDbObjectId id;
  EXPECT_TRUE(list.getObjId(_T("Table"), id));
  EXPECT_EQ(id, fakeId(3));
  // A list built with no argument compares names with case.
  EXPECT_FALSE(list.getObjId(_T("table"), id)) << "case counts unless asked otherwise";
  EXPECT_FALSE(list.getObjId(_T("Chair"), id));
  CString name;
  // Index 3 is one past the last entry, so the call returns false.
  EXPECT_FALSE(list.getAtIndex(3, name, id));
}

TEST(SortedNameIdList, WithoutCase) {
  // With false, lookups ignore case: "a" finds "A" at index 0 and "B" finds "b" at index 1.
  SdStrObjIdList list(false);
  list.addName(_T("b"), fakeId(1));
  list.addName(_T("A"), fakeId(2));
  int index = -1;
  EXPECT_TRUE(list.getIndex(_T("a"), index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(list.getIndex(_T("B"), index));
  EXPECT_EQ(index, 1);
}

}  // namespace
