// Defined-object records and their registry store: splitting value names, loading and writing
// the store, finding records, moving records to another folder, and the session refresh of
// message 100.
#include "tchar_test.h"
#include "registry_fixture.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "DefinedObjectSession.h"
#include "TallyverServices.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {
// A record as "drawing|handle|type" text, for one-line comparisons.
std::string key(const CDefinedObject& r) {
  // Joins drawing, handle and type, e.g. "/d/a.dwg|2F1|Attribute".
  return U(r.m_drawing + _T("|") + r.m_handle + _T("|") + r.m_type);
}
std::vector<std::string> keys(const CDefinedObjectArray& records) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < records.GetSize(); ++i) out.push_back(key(records[i]));
  return out;
}
void add(CDefinedObjectArray& records, const char* drawing, const char* handle, const char* type = "Text") {
  // Constructor arguments go description, handle, drawing, type; records added here have an empty
  // description.
  records.Add(CDefinedObject(_T(""), T(handle), T(drawing), T(type)));
}

// A fresh registry with the product's root set, as start-up sets it, and an empty session.
class DefinedObjectStore : public TempRegistry {
 protected:
  void SetUp() override {
    TempRegistry::SetUp();
    // The root is set the way start-up sets it, so the store key resolves under it.
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    // The session array is global and shared between tests, so it starts and ends each test empty.
    g_definedObjectSession.RemoveAll();
  }
  void TearDown() override {
    g_definedObjectSession.RemoveAll();
    CRegistry::SetRoot(nullptr, _T(""));
    TempRegistry::TearDown();
  }
  void store(const char* name, const char* description) {
    ASSERT_TRUE(CRegistry::WriteString(TvReg::kDefinedObjectKey, T(name), T(description)));
  }
};

struct SplitRow {
  const char* name;
  const char* drawing;
  const char* handle;
  const char* type;
};
void PrintTo(const SplitRow& r, std::ostream* os) {
  *os << r.name;
}
class StoreNameSplit : public ::testing::TestWithParam<SplitRow> {};
}  // namespace

TEST_P(StoreNameSplit, GivesDrawingHandleAndType) {
  // Outputs are pre-filled with "x", so an empty expected part shows that the split writes every
  // output, even when its part is missing.
  CString drawing = _T("x"), handle = _T("x"), type = _T("x");
  splitStoreName(T(GetParam().name), drawing, handle, type);
  EXPECT_EQ(U(drawing), GetParam().drawing);
  EXPECT_EQ(U(handle), GetParam().handle);
  EXPECT_EQ(U(type), GetParam().type);
}

// clang-format off
const SplitRow kSplitRows[] = {
    {"/d/a.dwg|2F1|Attribute", "/d/a.dwg", "2F1", "Attribute"},
    {"/d/a.dwg|2F1", "/d/a.dwg", "2F1", ""},              // no third part: empty type
    {"/d/a.dwg||2F1|M Text", "/d/a.dwg", "2F1", "M Text"}, // empty parts are skipped
    {"|/d/a.dwg|2F1|Text", "/d/a.dwg", "2F1", "Text"},
    {"/d/a.dwg|2F1|Text|more", "/d/a.dwg", "2F1", "Text"}, // further parts ignored
    {"/d/a.dwg", "/d/a.dwg", "", ""},
    {"", "", "", ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Names, StoreNameSplit, ::testing::ValuesIn(kSplitRows));

TEST(DefinedObjectRecord, StartsWithNoValueAndTheYearThousand) {
  CDefinedObject record(_T("door"), _T("2F1"), _T("/d/a.dwg"), _T("Attribute"));
  EXPECT_EQ(U(record.m_description), "door");
  EXPECT_EQ(key(record), "/d/a.dwg|2F1|Attribute");
  EXPECT_TRUE(record.m_value.IsEmpty());
  // A new record's time is valid, set to 1 January 1000, and its value is empty.
  EXPECT_EQ(record.m_time.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(record.m_time.GetYear(), 1000);
  EXPECT_EQ(record.m_time.GetMonth(), 1);
  EXPECT_EQ(record.m_time.GetDay(), 1);
  // StoreName joins the fields in the same "drawing|handle|type" order the store uses.
  EXPECT_EQ(U(record.StoreName()), "/d/a.dwg|2F1|Attribute");
}

TEST_F(DefinedObjectStore, LoadsEveryTextValueTimedNow) {
  store("/d/a.dwg|2F1|Attribute", "door");
  store("/d/b.dwg|1A", "");
  // A DWORD value under the key is not loaded; only text values become records.
  ASSERT_TRUE(CRegistry::WriteDword(TvReg::kDefinedObjectKey, _T("/d/c.dwg|1B|Text"), 1));
  COleDateTime before = COleDateTime::GetCurrentTime();
  CDefinedObjectArray records;
  // A record already in the array stays at index 0, and loaded records are appended after it.
  add(records, "/d/kept.dwg", "10");
  records.LoadFromRegistry();
  ASSERT_EQ(records.GetSize(), 3);
  std::vector<std::string> loaded = keys(records);
  // Loaded records are sorted from index 1 on, so the check does not depend on the order the store
  // yields them.
  std::sort(loaded.begin() + 1, loaded.end());
  EXPECT_EQ(loaded,
            (std::vector<std::string>{"/d/kept.dwg|10|Text", "/d/a.dwg|2F1|Attribute", "/d/b.dwg|1A|"}));
  for (INT_PTR i = 1; i < records.GetSize(); ++i) {
    SCOPED_TRACE(key(records[i]));
    EXPECT_TRUE(records[i].m_value.IsEmpty());
    EXPECT_EQ(U(records[i].m_description), records[i].m_handle == _T("2F1") ? "door" : "");
    EXPECT_EQ(records[i].m_time.GetStatus(), COleDateTime::valid);
    // m_dt counts days, so 1/86400 is one second of slack before the load started.
    EXPECT_GE(records[i].m_time.m_dt, before.m_dt - 1.0 / 86400);
  }
}

TEST_F(DefinedObjectStore, SavesAndDeletesOneValuePerRecord) {
  CDefinedObjectArray records;
  records.Add(CDefinedObject(_T("door"), _T("2F1"), _T("/d/a.dwg"), _T("Attribute")));
  records.Add(CDefinedObject(_T(""), _T("1A"), _T("/d/b.dwg"), _T("M Text")));
  // Writes one value per record, named by its store name, with the description as its text.
  records.SaveToRegistry();
  EXPECT_EQ(U(CRegistry::ReadString(TvReg::kDefinedObjectKey, _T("/d/a.dwg|2F1|Attribute"), _T("?"))),
            "door");
  EXPECT_EQ(U(CRegistry::ReadString(TvReg::kDefinedObjectKey, _T("/d/b.dwg|1A|M Text"), _T("?"))), "");

  CDefinedObjectArray loaded;
  loaded.LoadFromRegistry();
  EXPECT_EQ(loaded.GetSize(), 2);

  records.RemoveAt(1);
  // Deletes the value of each record still in the array: after RemoveAt(1) only a's value goes,
  // b's stays, and the array keeps its one record.
  records.DeleteFromRegistry();
  EXPECT_EQ(records.GetSize(), 1);
  CDefinedObjectArray left;
  left.LoadFromRegistry();
  EXPECT_EQ(keys(left), std::vector<std::string>{"/d/b.dwg|1A|M Text"});
}

TEST(DefinedObjectArray, FindsByDrawingAndHandleWithoutCase) {
  CDefinedObjectArray records;
  add(records, "/d/A.dwg", "2f1");
  add(records, "/d/b.dwg", "2F1");
  add(records, "/d/a.dwg", "10");
  // Find gives the first index whose drawing and handle both match without case; a drawing that is
  // only a prefix, like "/d/a", gives -1.
  EXPECT_EQ(records.Find(_T("/D/a.DWG"), _T("2F1")), 0);
  EXPECT_EQ(records.Find(_T("/d/b.dwg"), _T("2f1")), 1);
  EXPECT_EQ(records.Find(_T("/d/b.dwg"), _T("10")), -1);
  EXPECT_EQ(records.Find(_T("/d/a"), _T("10")), -1);
  CDWordArray indices;
  indices.Add(7);
  // FindByDrawing appends to the indices it is given: the 7 already there stays first, followed by
  // indices 0 and 2.
  records.FindByDrawing(_T("/d/a.dwg"), indices);
  ASSERT_EQ(indices.GetSize(), 3);
  EXPECT_EQ(indices[0], 7u);
  EXPECT_EQ(indices[1], 0u);
  EXPECT_EQ(indices[2], 2u);
}

namespace {
struct FolderRow {
  const char* name;
  std::vector<const char*> before;  // "drawing|handle"
  std::vector<const char*> after;
  int moved;
};
void PrintTo(const FolderRow& r, std::ostream* os) {
  *os << r.name;
}
class ReplaceFolder : public ::testing::TestWithParam<FolderRow> {};
}  // namespace

TEST_P(ReplaceFolder, MovesOnlyALeadingFolderAndMergesNothing) {
  CDefinedObjectArray records;
  for (const char* r : GetParam().before) {
    std::string s(r);
    size_t bar = s.find('|');
    // Splits at the first bar and passes an empty type, so each key ends in "|".
    add(records, s.substr(0, bar).c_str(), s.substr(bar + 1).c_str(), "");
  }
  // The count returned is the number of records moved.
  EXPECT_EQ(records.ReplaceFolder(_T("/w/Old"), _T("/w/New")), GetParam().moved);
  std::vector<std::string> got;
  // Drops the trailing "|" left by the empty type, so keys compare with the "drawing|handle" rows.
  for (const std::string& k : keys(records)) got.push_back(k.substr(0, k.size() - 1));
  EXPECT_EQ(got, std::vector<std::string>(GetParam().after.begin(), GetParam().after.end()));
}

// clang-format off
const FolderRow kFolderRows[] = {
    {"below", {"/w/Old/x.dwg|1F", "/w/Old/sub/y.dwg|20"}, {"/w/New/x.dwg|1F", "/w/New/sub/y.dwg|20"}, 2},
    {"longer folder name", {"/w/Older/x.dwg|1F"}, {"/w/Older/x.dwg|1F"}, 0},
    {"the folder itself", {"/w/Old|1F", "/w/Old/|20"}, {"/w/Old|1F", "/w/Old/|20"}, 0},
    {"another letter case", {"/W/old/x.dwg|1F"}, {"/w/New/x.dwg|1F"}, 1},
    {"not leading", {"/a/w/Old/x.dwg|1F"}, {"/a/w/Old/x.dwg|1F"}, 0},
    {"inner repeat", {"/w/Old/w/Old/x.dwg|1F"}, {"/w/New/w/Old/x.dwg|1F"}, 1},
    // The object already has a record at the new place: both records stay as they are.
    {"collides with a record", {"/w/Old/x.dwg|1F", "/w/New/x.dwg|1F"}, {"/w/Old/x.dwg|1F", "/w/New/x.dwg|1F"}, 0},
    {"two collide with each other", {"/w/Old/x.dwg|1F", "/w/OLD/x.dwg|1f"}, {"/w/New/x.dwg|1F", "/w/OLD/x.dwg|1f"}, 1},
    {"same drawing, other handles", {"/w/Old/x.dwg|1F", "/w/New/x.dwg|20"}, {"/w/New/x.dwg|1F", "/w/New/x.dwg|20"}, 1},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Paths, ReplaceFolder, ::testing::ValuesIn(kFolderRows));

TEST_F(DefinedObjectStore, BatchStartAddsOnlyObjectsTheSessionLacks) {
  store("/d/a.dwg|2F1|Attribute", "door");
  store("/d/b.dwg|1A|Text", "");
  // The session already holds the first stored object under a different letter case, with its own
  // value and description.
  g_definedObjectSession.Add(CDefinedObject(_T("old"), _T("2f1"), _T("/D/A.dwg"), _T("Text")));
  g_definedObjectSession[0].m_value = _T("kept");

  // Message handling returns 0 here. Only the stored object the session lacks is appended; the
  // existing record keeps its value and description.
  EXPECT_EQ(SendMessageFromDbxToArx(kEvaluationBatchBegins), 0);
  ASSERT_EQ(keys(g_definedObjectSession),
            (std::vector<std::string>{"/D/A.dwg|2f1|Text", "/d/b.dwg|1A|Text"}));
  EXPECT_EQ(U(g_definedObjectSession[0].m_value), "kept");
  EXPECT_EQ(U(g_definedObjectSession[0].m_description), "old");

  // Again, at the end of the batch, and with an unknown message: nothing more.
  for (unsigned long message : {kEvaluationBatchBegins, kEvaluationBatchEnds, 102ul})
    EXPECT_EQ(SendMessageFromDbxToArx(message), 0);
  EXPECT_EQ(g_definedObjectSession.GetSize(), 2);

  // A record taken out of the store stays in the session.
  ASSERT_TRUE(CRegistry::DeleteValue(TvReg::kDefinedObjectKey, _T("/d/b.dwg|1A|Text")));
  // A refresh only adds records; the one whose value was deleted from the store stays in the
  // session.
  refreshDefinedObjectSession();
  EXPECT_EQ(g_definedObjectSession.GetSize(), 2);
}

namespace {
struct TypeRow {
  const char* className;
  const char* display;
};
void PrintTo(const TypeRow& r, std::ostream* os) {
  *os << r.className;
}
class DisplayTypeName : public ::testing::TestWithParam<TypeRow> {};
}  // namespace

TEST_P(DisplayTypeName, DropsThePrefixAndSplitsAtCapitals) {
  // Worked case: "AcDbBlockReference" loses its "AcDb" prefix to give "BlockReference", then gets
  // a space before each later capital, giving "Block Reference".
  EXPECT_EQ(U(getDisplayTypeName(T(GetParam().className))), GetParam().display);
}

// clang-format off
const TypeRow kTypeRows[] = {
    {"AcDbMText", "M Text"},
    {"AcDbText", "Text"},
    {"AcDbAttribute", "Attribute"},
    {"AcDbBlockReference", "Block Reference"},
    {"acdbLine", "Line"},          // the prefix compares without case
    {"AcDb", "AcDb"},              // four characters or fewer stay as they are
    {"Line", "Line"},
    {"AcDbX", "X"},
    {"MyClass", "My Class"},
    {"ABC", "ABC"},
    {"ABCDE", "A B C D E"},        // the first character is never touched
    {"AcDbACAD_Thing", "A C A D_ Thing"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Classes, DisplayTypeName, ::testing::ValuesIn(kTypeRows));

namespace {
COleDateTime withStatus(double day, COleDateTime::DateTimeStatus status) {
  // Keeps the given day and sets only the status, so the null and invalid rows test the status and
  // not the day.
  COleDateTime t(day);
  t.SetStatus(status);
  return t;
}
}  // namespace

TEST(IsSameFileTime, WithinHalfASecondAndTheSameStatus) {
  // A day holds 86400 seconds, so 1/172800 of a day is half a second.
  const double half = 1.0 / 172800.0;
  const double day = 46000.25;
  struct Row {
    const char* name;
    COleDateTime a, b;
    bool same;
  };
  const Row rows[] = {
      {"equal", COleDateTime(day), COleDateTime(day), true},
      {"just under half a second", COleDateTime(day), COleDateTime(day + half * 0.999), true},
      {"half a second", COleDateTime(day), COleDateTime(day + half * 1.001), false},
      {"half a second earlier", COleDateTime(day), COleDateTime(day - half * 1.001), false},
      {"one second", COleDateTime(day), COleDateTime(day + 2 * half), false},
      {"both null", withStatus(1, COleDateTime::null), withStatus(2, COleDateTime::null), true},
      {"null and valid", withStatus(day, COleDateTime::null), COleDateTime(day), false},
      {"both invalid", withStatus(day, COleDateTime::invalid), withStatus(day, COleDateTime::invalid), false},
      {"invalid and valid", withStatus(day, COleDateTime::invalid), COleDateTime(day), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Both argument orders must give the same answer. Two null times match even on different days,
    // while two invalid times never match.
    EXPECT_EQ(isSameFileTime(r.a, r.b), r.same);
    EXPECT_EQ(isSameFileTime(r.b, r.a), r.same);
  }
}
