// Path functions on POSIX paths and the main-loop timers.
#include "tchar_test.h"
#include "shlwapi.h"
#include "standin_win.h"

TEST(PathFunctions, CombineSplitAndQuery) {
  TCHAR buf[MAX_PATH];
  EXPECT_EQ(U(PathCombine(buf, _T("/a/b"), _T("c.txt"))), "/a/b/c.txt");
  // The trailing "/" on the folder is absorbed, and ".." removes b, giving "/a/c.txt".
  EXPECT_EQ(U(PathCombine(buf, _T("/a/b/"), _T("../c.txt"))), "/a/c.txt");
  // An absolute file path replaces the folder entirely.
  EXPECT_EQ(U(PathCombine(buf, _T("/a/b"), _T("/x/y"))), "/x/y");
  _tcscpy(buf, _T("/a/b/c.dwg"));
  EXPECT_EQ(U(PathFindFileName(buf)), "c.dwg");
  EXPECT_EQ(U(PathFindExtension(buf)), ".dwg");
  EXPECT_TRUE(PathRemoveFileSpec(buf));
  EXPECT_EQ(U(buf), "/a/b");
  // The separator added here is "/", as the expected value shows.
  PathAddBackslash(buf);
  EXPECT_EQ(U(buf), "/a/b/");
  EXPECT_TRUE(PathIsRelative(_T("x/y")));
  EXPECT_FALSE(PathIsRelative(_T("/x/y")));
  EXPECT_TRUE(PathFileExists(_T("/")));
  EXPECT_FALSE(PathFileExists(_T("/no/such/file")));
}

namespace {
struct CombineRow {
  const char* folder;
  const char* file;
  const char* combined;
};

// Joined, then without empty and "." parts, each ".." taking away the part before it; a
// relative path keeps a ".." with nothing before it, an absolute one drops it.
TEST(PathFunctions, CombineCanonicalizes) {
  // clang-format off
  const CombineRow rows[] = {
    {"/a/b",   "./c.txt",       "/a/b/c.txt"},
    {"/a/b",   "../../../c",    "/c"},
    {"/a//b/", ".//c/./d/",     "/a/b/c/d"},
    {"/a/b",   "..",            "/a"},
    {"/a",     "..",            "/"},
    {"/",      "",              "/"},
    {"",       "c.txt",         "c.txt"},
    {"a/b",    "../../../c",    "../c"},
    {"a",      "..",            "."},
    {"../a",   "../b",          "../b"},
    {"a/../..", "c",            "../c"},
    {"/a/b",   "",              "/a/b"},
  };
  // clang-format on
  for (const CombineRow& row : rows) {
    SCOPED_TRACE(std::string(row.folder) + " + " + row.file);
    TCHAR buf[MAX_PATH];
    ASSERT_NE(PathCombine(buf, T(row.folder), T(row.file)), nullptr);
    EXPECT_EQ(U(buf), row.combined);
  }
  TCHAR buf[MAX_PATH];
  // A folder name of MAX_PATH characters cannot fit once "/y" is added, so the call returns
  // nullptr.
  EXPECT_EQ(PathCombine(buf, T(std::string(MAX_PATH, 'x').c_str()), _T("y")), nullptr);
}

// Records each timer firing as its id and the clock value passed to the callback.
std::vector<std::pair<UINT_PTR, DWORD>> g_fired;
void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD now) {
  g_fired.push_back({id, now});
}
}  // namespace

TEST(MainLoopTimers, FireWhenTheClockPassesThem) {
  g_fired.clear();
  DWORD t0 = standin::clockNow();
  UINT_PTR id = SetTimer(nullptr, 0, 500, onTimer);
  standin::advanceClock(499);
  EXPECT_TRUE(g_fired.empty());
  // The clock reaches 499 + 1001 = 1500 ms past t0, so the 500 ms timer fires three times, at
  // t0+500, +1000 and +1500, each reporting the time it was due.
  standin::advanceClock(1001);
  ASSERT_EQ(g_fired.size(), 3u);
  EXPECT_EQ(g_fired[0].second, t0 + 500);
  EXPECT_EQ(g_fired[2].second, t0 + 1500);
  EXPECT_TRUE(KillTimer(nullptr, id));
  // Once the timer is killed, advancing the clock fires nothing more.
  standin::advanceClock(1000);
  EXPECT_EQ(g_fired.size(), 3u);
}

// The result starts from the folder of a file "from" and from the path itself for a folder:
// "/data/dwg/plan.dwg" to "/data/xls/a.xlsx" shares only "/data", so it needs one ".." and then
// "xls/a.xlsx".
TEST(PathFunctions, RelativePathToAFileFromAFileOrAFolder) {
  const struct {
    const TCHAR* from;
    DWORD fromAttr;
    const TCHAR* to;
    const char* expected;  // null: no relative path
  } cases[] = {
      {_T("/data/plan.dwg"), FILE_ATTRIBUTE_NORMAL, _T("/data/a.txt"), "./a.txt"},
      {_T("/data/plan.dwg"), FILE_ATTRIBUTE_NORMAL, _T("/data/sub/a.txt"), "./sub/a.txt"},
      {_T("/data/dwg/plan.dwg"), FILE_ATTRIBUTE_NORMAL, _T("/data/xls/a.xlsx"), "../xls/a.xlsx"},
      {_T("/a/b/c/plan.dwg"), FILE_ATTRIBUTE_NORMAL, _T("/x.txt"), "../../../x.txt"},
      {_T("/data"), FILE_ATTRIBUTE_DIRECTORY, _T("/data/a.txt"), "./a.txt"},
      {_T("/data/./dwg/../plan.dwg"), FILE_ATTRIBUTE_NORMAL, _T("/data/a.txt"), "./a.txt"},
      // Names compare with case, as the file system does.
      {_T("/Data/plan.dwg"), FILE_ATTRIBUTE_NORMAL, _T("/data/a.txt"), "../data/a.txt"},
      {_T("plan.dwg"), FILE_ATTRIBUTE_NORMAL, _T("/data/a.txt"), nullptr},
      {_T("/data/plan.dwg"), FILE_ATTRIBUTE_NORMAL, _T("a.txt"), nullptr},
      {_T(""), FILE_ATTRIBUTE_NORMAL, _T("/data/a.txt"), nullptr},
  };
  for (const auto& c : cases) {
    // buf starts with "junk" so the check below proves that a failed call leaves it empty.
    TCHAR buf[MAX_PATH] = _T("junk");
    BOOL ok = PathRelativePathTo(buf, c.from, c.fromAttr, c.to, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ok != FALSE, c.expected != nullptr) << U(c.from) << " -> " << U(c.to);
    EXPECT_EQ(U(buf), c.expected ? c.expected : "") << U(c.from) << " -> " << U(c.to);
  }
  std::basic_string<TCHAR> deep = _T("/d");
  while (deep.size() < MAX_PATH) deep += _T("/folder");
  TCHAR buf[MAX_PATH];
  EXPECT_FALSE(
      PathRelativePathTo(buf, _T("/x/plan.dwg"), FILE_ATTRIBUTE_NORMAL, deep.c_str(), FILE_ATTRIBUTE_NORMAL));
}
