// MFC's recent-file list: adding moves a known file up and drops the oldest; display names
// are shortened for menus.
#include "tchar_test.h"
#include "afxadv.h"
#include <unistd.h>

namespace {
std::vector<std::string> entries(CRecentFileList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetSize(); ++i) out.push_back(U(list[i]));
  return out;
}
}  // namespace

TEST(RecentFileList, AddAndRemove) {
  CRecentFileList list(0, _T("Section"), _T("File%d"), 3);
  list.Add(_T("/a/1.txt"));
  list.Add(_T("/a/2.txt"));
  EXPECT_EQ(entries(list), (std::vector<std::string>{"/a/2.txt", "/a/1.txt", ""}));
  list.Add(_T("/A/1.TXT"));
  EXPECT_EQ(entries(list), (std::vector<std::string>{"/A/1.TXT", "/a/2.txt", ""}));
  list.Add(_T("/a/3.txt"));
  list.Add(_T("/a/4.txt"));
  EXPECT_EQ(entries(list), (std::vector<std::string>{"/a/4.txt", "/a/3.txt", "/A/1.TXT"}));
  list.Add(_T(""));
  list.Remove(1);
  EXPECT_EQ(entries(list), (std::vector<std::string>{"/a/4.txt", "/A/1.TXT", ""}));

  char cwd[MAX_PATH];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  list.Add(_T("rel/x.txt"));
  EXPECT_EQ(U(list[0]), std::string(cwd) + "/rel/x.txt");
}

struct DisplayRow {
  const char* path;
  const char* curDir;
  int maxLength;
  BOOL atLeastName;
  const char* shown;
};
void PrintTo(const DisplayRow& r, std::ostream* os) {
  *os << r.path << " max " << r.maxLength;
}

TEST(RecentFileList, DisplayNames) {
  // clang-format off
  const DisplayRow rows[] = {
      {"/data/short.txt",                                         nullptr,       30, TRUE,  "/data/short.txt"},
      {"/home/user/projects/tallyver/drawings/site-plan.xlsx",   nullptr,       30, TRUE,  "/.../drawings/site-plan.xlsx"},
      {"/home/user/projects/tallyver/drawings/site-plan.xlsx",   nullptr,       18, TRUE,  "site-plan.xlsx"},
      {"/home/user/a-very-long-workbook-file-name-indeed.xlsx",  nullptr,       30, TRUE,  "a-very-long-workbook-file-name-indeed.xlsx"},
      {"/home/user/a-very-long-workbook-file-name-indeed.xlsx",  nullptr,       30, FALSE, ""},
      {"/home/user/projects/tallyver/drawings/site-plan.xlsx",   "/home/user/projects/tallyver/drawings", 30, TRUE, "site-plan.xlsx"},
      {"/home/user/projects/tallyver/drawings/site-plan.xlsx",   "/home/user",  30, TRUE,  "/.../drawings/site-plan.xlsx"},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row));
    CRecentFileList list(0, _T("Section"), _T("File%d"), 2, row.maxLength);
    list[0] = T(row.path);
    CString shown;
    CString curDir = row.curDir ? T(row.curDir) : CString();
    EXPECT_TRUE(list.GetDisplayName(shown, 0, row.curDir ? curDir.GetString() : nullptr, curDir.GetLength(),
                                    row.atLeastName));
    EXPECT_EQ(U(shown), row.shown);
  }
  CRecentFileList list(0, _T("Section"), _T("File%d"), 2);
  CString shown = _T("unchanged");
  EXPECT_FALSE(list.GetDisplayName(shown, 1, nullptr, 0));
  EXPECT_EQ(U(shown), "unchanged");
}
