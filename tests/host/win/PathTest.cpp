// Path functions on POSIX paths and the main-loop timers.
#include "tchar_test.h"
#include "shlwapi.h"
#include "standin_win.h"

TEST(PathFunctions, CombineSplitAndQuery) {
  TCHAR buf[MAX_PATH];
  EXPECT_EQ(U(PathCombine(buf, _T("/a/b"), _T("c.txt"))), "/a/b/c.txt");
  EXPECT_EQ(U(PathCombine(buf, _T("/a/b/"), _T("../c.txt"))), "/a/c.txt");
  EXPECT_EQ(U(PathCombine(buf, _T("/a/b"), _T("/x/y"))), "/x/y");
  _tcscpy(buf, _T("/a/b/c.dwg"));
  EXPECT_EQ(U(PathFindFileName(buf)), "c.dwg");
  EXPECT_EQ(U(PathFindExtension(buf)), ".dwg");
  EXPECT_TRUE(PathRemoveFileSpec(buf));
  EXPECT_EQ(U(buf), "/a/b");
  PathAddBackslash(buf);
  EXPECT_EQ(U(buf), "/a/b/");
  EXPECT_TRUE(PathIsRelative(_T("x/y")));
  EXPECT_FALSE(PathIsRelative(_T("/x/y")));
  EXPECT_TRUE(PathFileExists(_T("/")));
  EXPECT_FALSE(PathFileExists(_T("/no/such/file")));
}

namespace {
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
  standin::advanceClock(1001);
  ASSERT_EQ(g_fired.size(), 3u);
  EXPECT_EQ(g_fired[0].second, t0 + 500);
  EXPECT_EQ(g_fired[2].second, t0 + 1500);
  EXPECT_TRUE(KillTimer(nullptr, id));
  standin::advanceClock(1000);
  EXPECT_EQ(g_fired.size(), 3u);
}
