// cadhost's @file, @menu and @folder lines: what the transcript shows while a file dialog,
// pop-up menu or folder browser is up, which answer the script's next line gives, and that a
// line meant for something else is left for it.
#include "tchar_test.h"
#include "afxdlgs.h"
#include "script_reader.h"
#include "shlobj.h"
#include "standin_filedialog.h"
#include "standin_host.h"
#include "standin_menus.h"
#include "standin_shell.h"
#include <climits>
#include <sstream>
#include <unistd.h>

namespace {

// Each test installs the file, menu and folder line handlers on one reader, so whichever widget
// opens takes its lines from the same script.
class WidgetLines : public ::testing::Test {
 protected:
  // Runs what() with the script's lines installed; the transcript and the lines left over.
  template <typename F>
  std::string run(const std::string& script, F what, std::string* rest = nullptr) {
    std::istringstream in(script);
    ScriptReader reader(in);
    installFileDialogLines(reader);
    installMenuLines(reader);
    installFolderLines(reader);
    std::string printed;
    // Everything printed while what() runs is appended to printed; the sink captures that local by
    // reference, so it is removed before run returns.
    standin::setPrintSink([&](const std::string& s) { printed += s; });
    what();
    standin::setPrintSink(nullptr);
    // Clears the three widget drivers so that widgets opened after run have none installed.
    standin::setFileDialogDriver(nullptr);
    standin::setPopupMenuDriver(nullptr);
    standin::setFolderBrowserDriver(nullptr);
    CString line;
    // Draining the reader shows which lines the widget left unread, each followed by "\n".
    if (rest)
      while (reader.next(line)) *rest += U(line) + "\n";
    return printed;
  }
  static std::string cwd() {
    char buf[PATH_MAX];
    // Gives an empty string if getcwd fails.
    return getcwd(buf, sizeof buf) ? buf : "";
  }
};

struct FileLineRow {
  const char* name;
  BOOL open;
  const char* script;
  INT_PTR result;
  const char* path;  // "<cwd>" stands for the current folder
  const char* transcript;
  const char* left;  // lines not consumed
};

TEST_F(WidgetLines, FileDialog) {
  // clang-format off
  const FileLineRow rows[] = {
      {"Open", TRUE, "@file /data/costs.xlsx\nNEXT\n", IDOK, "/data/costs.xlsx",
       "\n[Open] Excel (*.xls)|*.xls||\n@file /data/costs.xlsx", "NEXT\n"},
      {"SaveRelative", FALSE, "  @FILE out/list.txt  \n", IDOK, "<cwd>/out/list.txt",
       "\n[Save As] Excel (*.xls)|*.xls||\n@FILE out/list.txt", ""},
      {"FileAloneCancels", TRUE, "@file\nNEXT\n", IDCANCEL, "",
       "\n[Open] Excel (*.xls)|*.xls||\n@file", "NEXT\n"},
      {"OtherLineCancels", TRUE, "@files /x\n@menu #1\n", IDCANCEL, "",
       "\n[Open] Excel (*.xls)|*.xls||", "@files /x\n@menu #1\n"},
      {"NoLineCancels", TRUE, "", IDCANCEL, "", "\n[Open] Excel (*.xls)|*.xls||", ""},
  };
  // clang-format on
  for (const FileLineRow& r : rows) {
    SCOPED_TRACE(r.name);
    INT_PTR result = 0;
    CString path;
    std::string left;
    std::string printed = run(
        r.script,
        [&] {
          // TRUE opens an "[Open]" dialog and FALSE a "[Save As]" dialog; the filter string is
          // echoed after that header in the transcript.
          CFileDialog dlg(r.open, _T("xls"), nullptr, OFN_HIDEREADONLY, _T("Excel (*.xls)|*.xls||"));
          result = dlg.DoModal();
          path = dlg.GetPathName();
        },
        &left);
    EXPECT_EQ(printed, r.transcript);
    EXPECT_EQ(result, r.result);
    std::string want = r.path;
    // "<cwd>" is 5 characters long, so "<cwd>/out/list.txt" becomes the working folder plus
    // "/out/list.txt", which matches a relative @file path resolved against it.
    if (want.rfind("<cwd>", 0) == 0) want = cwd() + want.substr(5);
    // The path is compared only when the dialog returns IDOK.
    if (result == IDOK) {
      EXPECT_EQ(U(path), want);
    }
    EXPECT_EQ(left, r.left);
  }
}

struct MenuLineRow {
  const char* name;
  const char* script;
  UINT chosen;
  // A bare "@file" line is consumed yet cancels, while "@files" is not an @file line and is left
  // in place.
  const char* afterList;  // the transcript after the menu's own lines
  const char* left;
};

TEST_F(WidgetLines, PopupMenu) {
  // clang-format off
  const MenuLineRow rows[] = {
      {"ByText", "@menu 1 /data/a.txt\n", 32769, "\n@menu 1 /data/a.txt", ""},
      {"ByTextWithAmpersand", "@menu 3 Fish & Chips\n", 32771, "\n@menu 3 Fish & Chips", ""},
      {"ByNumber", "@menu #5\n", 7, "\n@menu #5", ""},
      {"NestedByText", "@menu Deep\n", 9, "\n@menu Deep", ""},
      {"Disabled", "@menu 2 /data/b.txt\n", 0, "\n@menu 2 /data/b.txt", ""},
      {"SeparatorByNumber", "@menu #4\n", 0, "\n@menu #4", ""},
      {"NoMatch", "@menu Nothing\nNEXT\n", 0, "\n@menu Nothing\n** no menu item Nothing.", "NEXT\n"},
      {"NumberTooLarge", "@menu #99\n", 0, "\n@menu #99\n** no menu item #99.", ""},
      {"OtherLine", "@file /x\n", 0, "", "@file /x\n"},
      {"NoLine", "", 0, "", ""},
  };
  // clang-format on
  for (const MenuLineRow& r : rows) {
    SCOPED_TRACE(r.name);
    CMenu menu, sub;
    menu.CreatePopupMenu();
    // "@menu 1 /data/a.txt" matches this text with the accelerator '&' ignored; the "&&" below is
    // a literal ampersand, matched by a single '&' in the script.
    menu.AppendMenu(MF_STRING, 32769, _T("&1 /data/a.txt"));
    menu.AppendMenu(MF_STRING | MF_GRAYED, 32770, _T("&2 /data/b.txt"));
    menu.AppendMenu(MF_STRING, 32771, _T("&3 Fish && Chips"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 7, _T("&Browse..."));
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 9, _T("&Deep"));
    // Detach hands the submenu handle over to the parent menu, so sub no longer owns it.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), _T("More"));
    // chosen starts at 99, so a 0 result proves that TrackPopupMenu with TPM_RETURNCMD returned no
    // command. "#5" counts the separator as item 4 and so picks "&Browse..." with id 7, while "#4"
    // picks the separator and gives 0.
    UINT chosen = 99;
    std::string left;
    std::string printed = run(
        r.script, [&] { chosen = menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr); }, &left);
    // The menu's own transcript lists every item indented by depth, marks grayed items
    // "(disabled)" and shows the separator as "----"; afterList adds what follows.
    EXPECT_EQ(printed,
              std::string("\n[Menu]\n  &1 /data/a.txt\n  &2 /data/b.txt (disabled)\n  &3 Fish && Chips"
                          "\n  ----\n  &Browse...\n  More\n    &Deep") +
                  r.afterList);
    EXPECT_EQ(chosen, r.chosen);
    EXPECT_EQ(left, r.left);
  }
}

TEST_F(WidgetLines, FolderBrowser) {
  struct Row {
    const char* script;
    bool chosen;
    std::string path;
    const char* transcript;
  };
  // The relative row's expected path is built from cwd() at run time, since "@folder sub" resolves
  // against the working folder.
  const Row rows[] = {
      {"@folder /data/books\n", true, "/data/books",
       "\n[Browse for folder] Pick a folder\n@folder /data/books"},
      {"@folder sub\n", true, cwd() + "/sub", "\n[Browse for folder] Pick a folder\n@folder sub"},
      {"@folder\n", false, "", "\n[Browse for folder] Pick a folder\n@folder"},
      {"@file /x\n", false, "", "\n[Browse for folder] Pick a folder"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.script);
    TCHAR name[MAX_PATH] = _T("");
    BROWSEINFO bi = {};
    bi.lpszTitle = _T("Pick a folder");
    bi.pszDisplayName = name;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    PIDLIST_ABSOLUTE pidl = nullptr;
    std::string printed = run(r.script, [&] { pidl = SHBrowseForFolder(&bi); });
    EXPECT_EQ(printed, r.transcript);
    // ASSERT stops the row here on a mismatch, so the path is never read from a missing ID list.
    ASSERT_EQ(pidl != nullptr, r.chosen);
    if (!pidl) continue;
    TCHAR path[MAX_PATH];
    EXPECT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_EQ(U(path), r.path);
    // The returned ID list is freed with CoTaskMemFree.
    CoTaskMemFree(pidl);
  }
}

}  // namespace
