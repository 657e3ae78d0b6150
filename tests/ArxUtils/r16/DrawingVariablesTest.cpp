// Drawing variables: a chain stored under two keys of the named objects dictionary, read back
// whole or entry by entry, also from the drawing saved and opened again.
#include "HostFixture.h"
#include "ScopedState.h"
#include "TempPath.h"
#include "r16/DrawingVariables.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dbdict.h"
#include "dbxrecrd.h"
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

class DrawingVariables : public HostFixture {
 protected:
  // Five entries: a string, a real, a short, a 3D point, and a long under code 90. The caller
  // frees the chain with acutRelRb.
  resbuf* sample() {
    double p[3] = {1, 2, 3};
    return acutBuildList(RTSTR, _T("plan A"), RTREAL, 2.5, RTSHORT, 7, RT3DPOINT, p, 90, 100000, RTNONE);
  }
  // Loads the chain and checks it is the sample's.
  void expectSample() {
    resbuf* chain = nullptr;
    // A successful load returns 1 and a chain the test owns and releases at the end.
    ASSERT_EQ(loadDrawingVariables(_T("TALLYVER_VARS"), _T("Sheet"), &chain), 1);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->restype, RTSTR);
    EXPECT_EQ(U(chain->resval.rstring), "plan A");
    resbuf* rb = chain->rbnext;
    ASSERT_NE(rb, nullptr);
    EXPECT_DOUBLE_EQ(rb->resval.rreal, 2.5);
    rb = rb->rbnext;
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->resval.rint, 7);
    rb = rb->rbnext;
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, RT3DPOINT);
    EXPECT_DOUBLE_EQ(rb->resval.rpoint[2], 3);
    rb = rb->rbnext;
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->resval.rlong, 100000);
    EXPECT_EQ(rb->rbnext, nullptr);
    acutRelRb(chain);
  }
};

TEST_F(DrawingVariables, ChainIsStoredAndReadBack) {
  resbuf* chain = sample();
  EXPECT_EQ(saveDrawingVariables(_T("TALLYVER_VARS"), _T("Sheet"), chain), 1);
  acutRelRb(chain);
  expectSample();
  // Saving again replaces the record.
  chain = acutBuildList(RTSTR, _T("plan B"), RTNONE);
  // Saved under the same two keys, the one-entry chain replaces the five-entry one.
  EXPECT_EQ(saveDrawingVariables(_T("TALLYVER_VARS"), _T("Sheet"), chain), 1);
  acutRelRb(chain);
  resbuf value{};
  ASSERT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Sheet"), 0, &value), 1);
  EXPECT_EQ(U(value.resval.rstring), "plan B");
  // The string in a single entry is the caller's to free.
  free(value.resval.rstring);
  // Index 1 is past the one entry now stored, so the call returns 0.
  EXPECT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Sheet"), 1, &value), 0);
}

TEST_F(DrawingVariables, EntriesByIndex) {
  resbuf* chain = sample();
  ASSERT_EQ(saveDrawingVariables(_T("TALLYVER_VARS"), _T("Sheet"), chain), 1);
  acutRelRb(chain);
  resbuf value{};
  // Indexes count from 0 along the chain: 1 is the real and 4 the long.
  ASSERT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Sheet"), 1, &value), 1);
  EXPECT_EQ(value.restype, RTREAL);
  EXPECT_DOUBLE_EQ(value.resval.rreal, 2.5);
  ASSERT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Sheet"), 4, &value), 1);
  EXPECT_EQ(value.resval.rlong, 100000);
  EXPECT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Sheet"), 5, &value), 0);
  // Both past the end (5) and negative (-1) give 0.
  EXPECT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Sheet"), -1, &value), 0);
}

TEST_F(DrawingVariables, MissingDictionaryOrRecordGivesNothing) {
  // Preset to a non-null value that is never dereferenced, so the check below shows a failed load
  // sets the chain to null.
  resbuf* chain = reinterpret_cast<resbuf*>(1);
  EXPECT_EQ(loadDrawingVariables(_T("NONE"), _T("Sheet"), &chain), 0);
  EXPECT_EQ(chain, nullptr);
  resbuf* stored = sample();
  ASSERT_EQ(saveDrawingVariables(_T("TALLYVER_VARS"), _T("Sheet"), stored), 1);
  acutRelRb(stored);
  // The dictionary exists but has no "Other" record, so loading and reading by index both give 0.
  EXPECT_EQ(loadDrawingVariables(_T("TALLYVER_VARS"), _T("Other"), &chain), 0);
  resbuf value{};
  EXPECT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Other"), 0, &value), 0);
}

TEST_F(DrawingVariables, KeyHoldingAnotherKindOfObjectIsNotOverwritten) {
  // The named objects dictionary holds a record, not a dictionary, under the key.
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* other = new AcDbXrecord();
  resbuf* data = acutBuildList(RTSTR, _T("theirs"), RTNONE);
  other->setFromRbChain(*data);
  acutRelRb(data);
  AcDbObjectId otherId;
  ASSERT_EQ(nod->setAt(_T("TAKEN"), other, otherId), Acad::eOk);
  other->close();
  nod->close();
  resbuf* chain = sample();
  // The save refuses the key rather than replacing the record stored there, and reports it in
  // output.
  EXPECT_EQ(saveDrawingVariables(_T("TAKEN"), _T("Sheet"), chain), 0);
  acutRelRb(chain);
  EXPECT_NE(output.find("\nFailed to save the drawing variables."), std::string::npos);
  AcDbXrecord* kept = nullptr;
  ASSERT_EQ(acdbOpenObject(kept, otherId, AcDb::kForRead), Acad::eOk);
  resbuf* keptChain = nullptr;
  kept->rbChain(&keptChain);
  kept->close();
  ASSERT_NE(keptChain, nullptr);
  // The record under TAKEN still holds its own "theirs".
  EXPECT_EQ(U(keptChain->resval.rstring), "theirs");
  acutRelRb(keptChain);
}

// What is stored under the keys is held open elsewhere while the variables are saved again: the
// save fails and leaves every variable saved before in place.
struct HeldRow {
  const char* name;
  // Which of the two stored objects is held open: the dictionary under the key or the record under
  // "Sheet".
  bool holdDictionary;  // else the record
  AcDb::OpenMode mode;
};
void PrintTo(const HeldRow& r, std::ostream* os) {
  *os << r.name;
}
class HeldOpen : public DrawingVariables, public testing::WithParamInterface<HeldRow> {};

TEST_P(HeldOpen, SaveFailsAndKeepsWhatWasSaved) {
  resbuf* chain = sample();
  ASSERT_EQ(saveDrawingVariables(_T("TALLYVER_VARS"), _T("Sheet"), chain), 1);
  acutRelRb(chain);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  AcDbObjectId dictId;
  ASSERT_EQ(nod->getAt(_T("TALLYVER_VARS"), dictId), Acad::eOk);
  nod->close();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForRead), Acad::eOk);
  AcDbObjectId recordId;
  ASSERT_EQ(dict->getAt(_T("Sheet"), recordId), Acad::eOk);
  dict->close();
  AcDbObject* held = nullptr;
  // The hold lasts across the second save and is closed only after it.
  ASSERT_EQ(acdbOpenObject(held, GetParam().holdDictionary ? dictId : recordId, GetParam().mode), Acad::eOk);

  // Cleared so the failure message must be all the save writes.
  output.clear();
  chain = acutBuildList(RTSTR, _T("plan B"), RTNONE);
  EXPECT_EQ(saveDrawingVariables(_T("TALLYVER_VARS"), _T("Sheet"), chain), 0);
  acutRelRb(chain);
  EXPECT_EQ(output, "\nFailed to save the drawing variables.");
  held->close();

  // The first chain is still whole after the failed save.
  expectSample();
  ASSERT_EQ(acdbOpenObject(nod, db->namedObjectsDictionaryId(), AcDb::kForRead), Acad::eOk);
  AcDbObjectId listed;
  EXPECT_EQ(nod->getAt(_T("TALLYVER_VARS"), listed), Acad::eOk);
  nod->close();
  // The dictionary under the key must be the same object as before.
  EXPECT_EQ(listed, dictId) << "no second dictionary under the key";
  EXPECT_FALSE(dictId.isErased());
  EXPECT_FALSE(recordId.isErased());
}

// clang-format off
const HeldRow kHeldRows[] = {
    {"DictionaryForRead", true, AcDb::kForRead},
    {"DictionaryForWrite", true, AcDb::kForWrite},
    {"RecordForRead", false, AcDb::kForRead},
    {"RecordForWrite", false, AcDb::kForWrite},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Stored, HeldOpen, testing::ValuesIn(kHeldRows),
                         [](const testing::TestParamInfo<HeldRow>& i) { return std::string(i.param.name); });

// Every group code whose value is a string reaches the caller as its own copy: read back and
// freed as the routine's header says, once per code.
class StringGroups : public DrawingVariables, public testing::WithParamInterface<int> {};

TEST_P(StringGroups, EachValueIsTheCallersOwnCopy) {
  // Built by hand: a list builder ends at the code 0.
  resbuf* chain = acutBuildList(RTSHORT, 1, RTNONE);
  ASSERT_NE(chain, nullptr);
  // Each string code gets its own buffer, allocated with malloc, since acutRelRb frees the string
  // with the entry.
  chain->rbnext = acutNewRb(GetParam());
  chain->rbnext->resval.rstring = static_cast<TCHAR*>(malloc(sizeof(_T("kept text"))));
  // sizeof counts the terminator, in bytes of TCHAR.
  memcpy(chain->rbnext->resval.rstring, _T("kept text"), sizeof(_T("kept text")));
  chain->rbnext->rbnext = acutBuildList(RTSHORT, 2, RTNONE);
  ASSERT_EQ(saveDrawingVariables(_T("TALLYVER_VARS"), _T("Strings"), chain), 1);
  acutRelRb(chain);
  // Two rounds each read and free the string; both must succeed, so every read hands over a
  // separate copy.
  for (int round = 0; round < 2; ++round) {
    resbuf value{};
    ASSERT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Strings"), 1, &value), 1);
    EXPECT_EQ(value.restype, GetParam());
    ASSERT_NE(value.resval.rstring, nullptr);
    EXPECT_EQ(U(value.resval.rstring), "kept text");
    free(value.resval.rstring);
  }
  resbuf last{};
  // Reading past the string, the entry after it is still there with its 2.
  ASSERT_EQ(getDrawingVariable(_T("TALLYVER_VARS"), _T("Strings"), 2, &last), 1);
  EXPECT_EQ(last.resval.rint, 2);
}

// clang-format off
const int kStringGroups[] = {
    RTSTR, RTDXF0, -4, 0, 1, 9, 100, 101, 102, 103, 105, 109, 300, 309, 410, 419, 430, 439,
    1000, 1001, 1002, 1003, 1005, 1006, 1007, 1008, 1009,
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Codes, StringGroups, testing::ValuesIn(kStringGroups),
                         [](const testing::TestParamInfo<int>& i) {
                           // -4 is named "minus4", since a test name cannot hold a minus sign.
                           return i.param < 0 ? "minus" + std::to_string(-i.param) : std::to_string(i.param);
                         });

TEST_F(DrawingVariables, SavedDrawingOpenedAgainHoldsThem) {
  resbuf* chain = sample();
  ASSERT_EQ(saveDrawingVariables(_T("TALLYVER_VARS"), _T("Sheet"), chain), 1);
  acutRelRb(chain);
  std::string first = testTempPath("drawvars-1.dwg"), second = testTempPath("drawvars-2.dwg");
  // Saved to a file, then read into a second drawing.
  ASSERT_EQ(db->saveAs(T(first.c_str())), Acad::eOk);

  // false keeps the drawing empty so readDwgFile can fill it.
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(T(first.c_str())), Acad::eOk);
  {
    // For this block `again` is given to ScopedWorkingDatabase, so the sample must be read out of
    // the reopened file.
    ScopedWorkingDatabase working(&again);
    expectSample();
  }
  ASSERT_EQ(again.saveAs(T(second.c_str())), Acad::eOk);
  std::ifstream a(first), b(second);
  std::string textA((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
  std::string textB((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
  // The reopened drawing saved again must match the first file byte for byte.
  EXPECT_EQ(textA, textB);
  // The files are removed only when the test reaches here; a failed ASSERT earlier leaves them in
  // place.
  std::filesystem::remove(first);
  std::filesystem::remove(second);
}

}  // namespace
