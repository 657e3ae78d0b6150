// MFC's recent-file list: adding moves a known file up and drops the oldest; display names
// are shortened for menus.
#include "tchar_test.h"
#include "afxadv.h"
#include "afxwin.h"
#include <unistd.h>

namespace {
// Reads every slot, empty ones included, so a list of size 3 always gives three strings.
std::vector<std::string> entries(CRecentFileList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetSize(); ++i) out.push_back(U(list[i]));
  return out;
}
}  // namespace

TEST(RecentFileList, AddAndRemove) {
  // The list holds at most 3 entries.
  CRecentFileList list(0, _T("Section"), _T("File%d"), 3);
  list.Add(_T("/a/1.txt"));
  list.Add(_T("/a/2.txt"));
  EXPECT_EQ(entries(list), (std::vector<std::string>{"/a/2.txt", "/a/1.txt", ""}));
  // "/A/1.TXT" matches "/a/1.txt" without regard to case, so it moves to the top with the new
  // spelling instead of taking a second slot.
  list.Add(_T("/A/1.TXT"));
  EXPECT_EQ(entries(list), (std::vector<std::string>{"/A/1.TXT", "/a/2.txt", ""}));
  list.Add(_T("/a/3.txt"));
  list.Add(_T("/a/4.txt"));
  // The fourth distinct file pushes the oldest, "/a/2.txt", out of the three slots.
  EXPECT_EQ(entries(list), (std::vector<std::string>{"/a/4.txt", "/a/3.txt", "/A/1.TXT"}));
  // Adding an empty name leaves the list as it was; Remove(1) drops "/a/3.txt", moves "/A/1.TXT"
  // up and empties the last slot.
  list.Add(_T(""));
  list.Remove(1);
  EXPECT_EQ(entries(list), (std::vector<std::string>{"/a/4.txt", "/A/1.TXT", ""}));

  char cwd[MAX_PATH];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // A relative name is stored as an absolute path under the current directory.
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

// Trace: the 52-character path does not fit in 30, but "/.../drawings/site-plan.xlsx" is 28; at 18
// even "/.../site-plan.xlsx" (19) is too long, so only the name is shown. When the name itself is
// too long, TRUE keeps it and FALSE gives an empty string.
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
    // The current directory goes in with its length; when it is the file's own folder only the
    // name is shown.
    EXPECT_TRUE(list.GetDisplayName(shown, 0, row.curDir ? curDir.GetString() : nullptr, curDir.GetLength(),
                                    row.atLeastName));
    EXPECT_EQ(U(shown), row.shown);
  }
  CRecentFileList list(0, _T("Section"), _T("File%d"), 2);
  CString shown = _T("unchanged");
  // Slot 1 is empty, so the call fails and leaves the string untouched.
  EXPECT_FALSE(list.GetDisplayName(shown, 1, nullptr, 0));
  EXPECT_EQ(U(shown), "unchanged");
}

namespace {
const UINT kPlaceholder = 32769;

// The recent-file pop-up of a page: the placeholder command, a separator and one more command.
struct RecentMenu {
  CMenu menu;
  RecentMenu() {
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kPlaceholder, _T("(none)"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 100, _T("&Browse..."));
  }
  // What the frame does before the pop-up shows: the list updates the placeholder's item.
  CCmdUI update(CRecentFileList& list) {
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nID = kPlaceholder;
    ui.m_nIndex = 0;
    // m_nIndexMax is the item count before the list changes the menu.
    ui.m_nIndexMax = static_cast<UINT>(menu.GetMenuItemCount());
    list.UpdateMenu(&ui);
    return ui;
  }
  // Each item as "id text", "(off)" after a disabled one, "-" for a separator.
  std::vector<std::string> items() {
    std::vector<std::string> out;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      UINT id = menu.GetMenuItemID(i);
      if (id == 0) {
        out.push_back("-");
        continue;
      }
      CString text;
      menu.GetMenuString(i, text, MF_BYPOSITION);
      bool off = (menu.GetMenuState(i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
      out.push_back(std::to_string(id) + " " + U(text) + (off ? " (off)" : ""));
    }
    return out;
  }
};
}  // namespace

TEST(RecentFileList, UpdateMenuWithNoEntriesDisablesThePlaceholder) {
  CRecentFileList list(0, _T("Section"), _T("File%d"), 4);
  RecentMenu m;
  m.update(list);
  // With no entries the placeholder keeps its text and is disabled.
  EXPECT_EQ(m.items(), (std::vector<std::string>{"32769 (none) (off)", "-", "100 &Browse..."}));
}

TEST(RecentFileList, UpdateMenuPutsOneCommandPerEntryInThePlaceholdersPlace) {
  char cwd[MAX_PATH];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  CRecentFileList list(0, _T("Section"), _T("File%d"), 4);
  list.Add(_T("/data/a&b.txt"));
  RecentMenu m;
  CCmdUI ui = m.update(list);
  // The "&" in the name is doubled so it is not taken as a mnemonic, and the entry gets "&1 "; one
  // entry replaces the one placeholder, so the count stays 3.
  EXPECT_EQ(m.items(), (std::vector<std::string>{"32769 &1 /data/a&&b.txt", "-", "100 &Browse..."}));
  EXPECT_EQ(ui.m_nIndex, 0u);
  EXPECT_EQ(ui.m_nIndexMax, 3u);

  // Shown again after two more files: the old items go, the names in the current folder are
  // bare, and a long path is shortened.
  list.Add(T((std::string(cwd) + "/here.txt").c_str()));
  list.Add(_T("/home/user/projects/tallyver/drawings/site-plan.xlsx"));
  ui = m.update(list);
  // The three entries take ids 32769 to 32771; the CCmdUI is left on index 2, the last entry, with
  // m_nID one past the last id and m_nIndexMax at the new count of 5.
  EXPECT_EQ(m.items(), (std::vector<std::string>{"32769 &1 /.../drawings/site-plan.xlsx", "32770 &2 here.txt",
                                                 "32771 &3 /data/a&&b.txt", "-", "100 &Browse..."}));
  EXPECT_EQ(ui.m_nIndex, 2u);
  EXPECT_EQ(ui.m_nIndexMax, 5u);
  EXPECT_EQ(ui.m_nID, kPlaceholder + 3);
}

TEST(RecentFileList, UpdateMenuNumbersNineAndTenEntries) {
  for (int size : {9, 10}) {
    SCOPED_TRACE(size);
    CRecentFileList list(0, _T("Section"), _T("File%d"), size);
    // Added from the highest number down, so "/f/1.txt" ends up first.
    for (int i = size; i >= 1; --i) list.Add(T(("/f/" + std::to_string(i) + ".txt").c_str()));
    RecentMenu m;
    m.update(list);
    std::vector<std::string> want;
    for (int i = 1; i <= size; ++i)
      want.push_back(std::to_string(kPlaceholder + i - 1) + (i == 10 ? " 1&0" : " &" + std::to_string(i)) +
                     " /f/" + std::to_string(i) + ".txt");
    want.push_back("-");
    want.push_back("100 &Browse...");
    EXPECT_EQ(m.items(), want);
  }
}
