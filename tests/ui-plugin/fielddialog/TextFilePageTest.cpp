// The text file page in the Field dialog: the code for a typed, browsed or recent path, full or
// relative to a saved drawing; the relative-path and save-first messages on the user's changes
// and never on a refresh of the code; a field loaded back; the recent files in the registry.
#include "FieldDialogFixture.h"
#include "AsdkTextFileFieldOptionDialog.h"
#include "PathTypeChoice.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "TempPath.h"
#include "TextFileField.h"
#include "acdocman.h"
#include "registry_fixture.h"
#include "resource.h"
#include "standin_registry.h"
#include "standin_filedialog.h"
#include "standin_menus.h"

namespace {

constexpr UINT kTextFileId = 72341;

TEST(TextFileCodeTest, PathGoesIntoTheCodeAsItIs) {
  const struct {
    const char* path;
    const char* code;
  } rows[] = {
      {"", "%<\\TextField >%"},
      {"/data/a.txt", "%<\\TextField /data/a.txt>%"},
      {"./a.txt", "%<\\TextField ./a.txt>%"},
      {"/d/100%.txt", "%<\\TextField /d/100%.txt>%"},  // the path is no format
  };
  for (const auto& r : rows) EXPECT_EQ(U(buildTextFileCode(T(r.path))), r.code) << r.path;
}

TEST(TextFileCodeTest, RecentFileCommandsNameTheNineEntries) {
  const struct {
    UINT command;
    int index;
  } rows[] = {{32768, -1}, {32769, 0}, {32773, 4}, {32777, 8}, {32778, -1}, {0, -1}};
  for (const auto& r : rows) EXPECT_EQ(recentFileIndex(r.command), r.index) << r.command;
}

class TextFilePage : public FieldDialogTestBase {
 protected:
  void SetUp() override {
    FieldDialogTestBase::SetUp();
    setRegistryFile(m_temp.path() + "/registry.json");
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    // The current drawing's document, never saved until a test saves it.
    m_doc = standin::newDocument();
    acdbHostApplicationServices()->setWorkingDatabase(db());
  }
  void TearDown() override {
    standin::closeAllDocuments();
    CRegistry::SetRoot(nullptr, _T(""));
    setRegistryFile(sessionRegistryFile());
    FieldDialogTestBase::TearDown();
  }
  // Saves the current drawing in the test folder; the page's relative paths start from it.
  std::string saveDrawing() {
    const std::string path = inDir("plan.dwg");
    EXPECT_EQ(m_doc->database()->saveAs(T(path.c_str())), Acad::eOk);
    return path;
  }
  std::string inDir(const std::string& name) const { return m_temp.path() + "/" + name; }
  // '~' at the start stands for the test folder, '^' for the folder above it.
  std::string expand(const std::string& s) const {
    if (!s.empty() && s[0] == '~') return m_temp.path() + s.substr(1);
    if (!s.empty() && s[0] == '^')
      return std::filesystem::path(m_temp.path()).parent_path().string() + s.substr(1);
    return s;
  }
  AsdkTextFileFieldOptionDialog* show(CAcFdUiFieldDialog& d) {
    EXPECT_TRUE(d.SelectField(kTextFileId, 72345));
    return static_cast<AsdkTextFileFieldOptionDialog*>(hook.PageOf(kTextFileId));
  }
  static std::string text(CWnd* page, int id) {
    CString value;
    page->GetDlgItem(id)->GetWindowText(value);
    return U(value);
  }
  static std::string pathType(CWnd* page) {
    auto* list = static_cast<CComboBox*>(page->GetDlgItem(IDC_PATH_TYPE));
    CString item;
    if (list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), item);
    return U(item);
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : messageBoxLog()) texts.push_back(box.text);
    return texts;
  }
  std::string failedMessage(const std::string& path) const {
#ifdef TALLYVER_R16
    (void)path;
    return "Relative path cannot be assigned.";
#else
    return "Failed to create a relative path from " + inDir("plan.dwg") + " to " + path + ".";
#endif
  }

  ScopedTempDir m_temp{"textfilepage"};
  AcApDocument* m_doc = nullptr;
};

TEST_F(TextFilePage, OpensWithFullPathAndAnEmptyCode) {
  std::string code, shown;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkTextFileFieldOptionDialog* page = show(d);
    code = U(page->BuildFieldCode());
    shown = describeDialog(page);
  });
  EXPECT_EQ(code, "%<\\TextField >%");
  EXPECT_NE(shown.find("IDC_PATH_TYPE combo {*Full Path, Relative Path}"), std::string::npos) << shown;
  // Each release shows its own recent-files button.
#ifdef TALLYVER_R16
  EXPECT_NE(shown.find("IDC_RECENT_FILES_R16 button >"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("IDC_RECENT_FILES button"), std::string::npos) << shown;
#else
  EXPECT_NE(shown.find("IDC_RECENT_FILES button >"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("IDC_RECENT_FILES_R16"), std::string::npos) << shown;
#endif
}

TEST_F(TextFilePage, TypedPathAndTypeMakeTheCode) {
  struct Row {
    const char* what;
    bool saved;
    const char* path;  // below the test folder unless it starts with '/'
    bool relative;
    const char* code;  // after "%<\TextField "; '~' stands for the test folder
  };
  // clang-format off
  const Row rows[] = {
    {"empty full",            false, "",         false, ""},
    {"full",                  false, "a.txt",    false, "~/a.txt"},
    {"empty relative",        true,  "",         true,  ""},
    {"beside the drawing",    true,  "a.txt",    true,  "./a.txt"},
    {"below the drawing",     true,  "sub/b.csv", true, "./sub/b.csv"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    clearMessageBoxLog();
    if (r.saved) saveDrawing();
    std::string path = *r.path == '/' || !*r.path ? r.path : inDir(r.path);
    std::string code;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkTextFileFieldOptionDialog* page = show(d);
      if (r.relative) {
        ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
      }
      ASSERT_EQ(userSetText(page, IDC_FILE_PATH, T(path.c_str())), "");
      code = U(d.GetFieldCode());
    });
    EXPECT_EQ(code, "%<\\TextField " + expand(r.code) + ">%");
    EXPECT_EQ(messages(), std::vector<std::string>{});
  }
}

// Building the code shows nothing: a refresh after the drawing lost its path name writes the full
// path without a message, and one while a relative path can be made writes it relative.
TEST_F(TextFilePage, RefreshingTheCodeShowsNoMessage) {
  saveDrawing();
  const std::string path = inDir("a.txt");
  std::vector<std::string> codes;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkTextFileFieldOptionDialog* page = show(d);
    ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
    ASSERT_EQ(userSetText(page, IDC_FILE_PATH, T(path.c_str())), "");
    hook.RefreshFieldCode();
    codes.push_back(U(d.GetFieldCode()));
    // Another drawing, never saved, becomes the current one.
    standin::newDocument();
    for (int i = 0; i < 2; ++i) {
      hook.RefreshFieldCode();
      codes.push_back(U(page->BuildFieldCode()));
    }
    codes.push_back(pathType(page));
  });
  EXPECT_EQ(codes, (std::vector<std::string>{"%<\\TextField ./a.txt>%", "%<\\TextField " + path + ">%",
                                             "%<\\TextField " + path + ">%", "Relative Path"}));
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

// While the relative type is selected, each keystroke checks the path: release 19 says so once
// and goes back to the full path; release 16 says so at every keystroke and keeps the type.
TEST_F(TextFilePage, TypedTextThatCannotBeRelativeSaysSo) {
  saveDrawing();
  std::vector<std::string> types, codes;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkTextFileFieldOptionDialog* page = show(d);
    ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
    for (const ACHAR* typed : {_T("n"), _T("no")}) {
      ASSERT_EQ(userSetText(page, IDC_FILE_PATH, typed), "");
      types.push_back(pathType(page));
      codes.push_back(U(d.GetFieldCode()));
    }
  });
  EXPECT_EQ(codes, (std::vector<std::string>{"%<\\TextField n>%", "%<\\TextField no>%"}));
#ifdef TALLYVER_R16
  EXPECT_EQ(types, (std::vector<std::string>{"Relative Path", "Relative Path"}));
  EXPECT_EQ(messages(), (std::vector<std::string>{failedMessage("n"), failedMessage("no")}));
#else
  EXPECT_EQ(types, (std::vector<std::string>{"Full Path", "Full Path"}));
  EXPECT_EQ(messages(), std::vector<std::string>{failedMessage("n")});
#endif
  ASSERT_FALSE(messageBoxLog().empty());
  EXPECT_EQ(messageBoxLog()[0].caption, "Norvane Tallyver");
}

TEST_F(TextFilePage, RelativeTypeOnADrawingNeverSavedAsksToSaveFirst) {
  const std::string path = inDir("a.txt");
  std::string type, code;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkTextFileFieldOptionDialog* page = show(d);
    ASSERT_EQ(userSetText(page, IDC_FILE_PATH, T(path.c_str())), "");
    ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
    type = pathType(page);
    code = U(d.GetFieldCode());
  });
  EXPECT_EQ(type, "Full Path");
  EXPECT_EQ(code, "%<\\TextField " + path + ">%");
#ifdef TALLYVER_R16
  const char* saveFirst =
      "Current drawing must be saved before attaching an Image with a relative path. The Image will be "
      "assigned a Full path.";
#else
  const char* saveFirst =
      "Current drawing must be saved before attaching a file with a relative path. The file will be "
      "assigned a Full path.";
#endif
  EXPECT_EQ(messages(), std::vector<std::string>{saveFirst});
}

TEST_F(TextFilePage, LoadFieldAnswersAndFillsThePage) {
  struct Row {
    const char* what;
    int data;            // 0 none, 1 text, 2 a number
    const char* stored;  // expanded as expand() says
    int status;
    const char* path;  // what the edit shows afterwards
    const char* type;
    const char* code;
  };
  // clang-format off
  const Row rows[] = {
    {"no data: unchanged",   0, "",            1,  "/keep.txt", "Full Path", "/keep.txt"},
    {"not text: unchanged",  2, "",            16, "/keep.txt", "Full Path", "/keep.txt"},
    {"full path",            1, "~/a.txt",     1,  "~/a.txt",   "Full Path", "~/a.txt"},
#ifdef TALLYVER_R16
    {"relative: as stored",  1, "./a.txt",     1,  "./a.txt",   "Full Path", "./a.txt"},
    {"above: as stored",     1, "../x/b.txt",  1,  "../x/b.txt", "Full Path", "../x/b.txt"},
    {"leading blank kept",   1, " a.txt",      1,  " a.txt",    "Full Path", " a.txt"},
#else
    {"relative: resolved",   1, "./a.txt",     1,  "~/a.txt",   "Relative Path", "./a.txt"},
    {"above: resolved",      1, "../x/b.txt",  1,  "^/x/b.txt", "Relative Path", "../x/b.txt"},
    // A name may begin with a blank: the same file again.
    {"leading blank kept",   1, " a.txt",      1,  "~/ a.txt",  "Relative Path", "./ a.txt"},
#endif
    {"trailing blank kept",  1, "~/a.txt ",    1,  "~/a.txt ",  "Full Path", "~/a.txt "},
  };
  // clang-format on
  saveDrawing();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    clearMessageBoxLog();
    AcDbField field;
    if (r.data == 1) {
      AcValue data(T(expand(r.stored).c_str()));
      field.setData(_T("TextField Data"), &data);
    } else if (r.data == 2) {
      AcValue data(7.0);
      field.setData(_T("TextField Data"), &data);
    }
    int status = -1, none = -1;
    std::string path, type, code;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkTextFileFieldOptionDialog* page = show(d);
      ASSERT_EQ(userSetText(page, IDC_FILE_PATH, _T("/keep.txt")), "");
      none = page->LoadField(nullptr);
      status = page->LoadField(&field);
      path = text(page, IDC_FILE_PATH);
      type = pathType(page);
      code = U(d.GetFieldCode());
    });
    EXPECT_EQ(none, 0);
    EXPECT_EQ(status, r.status);
    EXPECT_EQ(path, expand(r.path));
    EXPECT_EQ(type, r.type);
    EXPECT_EQ(code, "%<\\TextField " + expand(r.code) + ">%");
    EXPECT_EQ(messages(), std::vector<std::string>{});
  }
}

// Editing a field whose path is relative while the drawing has no path name: nothing to resolve
// against, so the stored text stays and the code keeps it.
TEST_F(TextFilePage, RelativePathLoadedOnADrawingNeverSavedStaysAsStored) {
  AcDbField field;
  AcValue data(CString(_T("./a.txt")));
  field.setData(_T("TextField Data"), &data);
  std::string path, code;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkTextFileFieldOptionDialog* page = show(d);
    EXPECT_EQ(page->LoadField(&field), 1);
    path = text(page, IDC_FILE_PATH);
    code = U(d.GetFieldCode());
  });
  EXPECT_EQ(path, "./a.txt");
  EXPECT_EQ(code, "%<\\TextField ./a.txt>%");
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

// The open-file dialog as the page asks for it, and what its answer changes: a cancel nothing, a
// chosen file the path, the code and the recent files in the registry (most recent first).
TEST_F(TextFilePage, BrowsingSetsThePathAndRemembersTheFile) {
  struct Row {
    const char* what;
    bool chosen;
    bool relative;
    const char* path;  // shown afterwards; '~' stands for the test folder
    const char* code;
    const char* file1;
    const char* file2;
  };
  // clang-format off
  const Row rows[] = {
    {"cancel",            false, false, "/keep.txt", "/keep.txt", "/old.txt", ""},
    {"chosen",            true,  false, "~/a.txt",   "~/a.txt",   "~/a.txt",  "/old.txt"},
    {"chosen, relative",  true,  true,  "~/a.txt",   "./a.txt",   "~/a.txt",  "/old.txt"},
  };
  // clang-format on
  saveDrawing();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    clearMessageBoxLog();
    ASSERT_TRUE(CRegistry::WriteString(TvReg::kTextFileRecentKey, _T("File1"), _T("/old.txt")));
    ASSERT_TRUE(CRegistry::WriteString(TvReg::kTextFileRecentKey, _T("File2"), _T("")));
    std::vector<FileDialogRequest> requests;
    const std::string chosen = inDir("a.txt");
    standin::setFileDialogDriver([&](const FileDialogRequest& request) {
      requests.push_back(request);
      return FileDialogAnswer{r.chosen, r.chosen ? chosen : std::string()};
    });
    std::string path, code;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkTextFileFieldOptionDialog* page = show(d);
      ASSERT_EQ(userSetText(page, IDC_FILE_PATH, _T("/keep.txt")), "");
      if (r.relative) {
        ASSERT_EQ(userSelect(page, IDC_PATH_TYPE, _T("Relative Path")), "");
      }
      ASSERT_EQ(userClick(page, IDC_BROWSE), "");
      path = text(page, IDC_FILE_PATH);
      code = U(d.GetFieldCode());
    });
    standin::setFileDialogDriver(nullptr);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].open);
    EXPECT_EQ(requests[0].defaultExt, "");
    EXPECT_EQ(requests[0].fileName, "");
    EXPECT_EQ(requests[0].filter, "Text Files(*.prn;*.txt;*.csv)|*.prn;*.txt;*.csv||");
    EXPECT_TRUE(requests[0].vistaStyle);
    EXPECT_EQ(path, expand(r.path));
    EXPECT_EQ(code, "%<\\TextField " + expand(r.code) + ">%");
    EXPECT_EQ(U(CRegistry::ReadString(TvReg::kTextFileRecentKey, _T("File1"), _T("?"))), expand(r.file1));
    EXPECT_EQ(U(CRegistry::ReadString(TvReg::kTextFileRecentKey, _T("File2"), _T("?"))), expand(r.file2));
    EXPECT_EQ(messages(), std::vector<std::string>{});
  }
}

// The recent-files pop-up: with no file, its one disabled item; with files, one item each, whose
// command puts that file into the path; dismissed, nothing changes.
TEST_F(TextFilePage, RecentFilesMenuOffersTheListAndSetsThePath) {
  struct Row {
    const char* what;
    std::vector<const char*> entries;  // File1 on
    UINT choose;                       // 0: dismissed
    std::vector<std::string> items;    // id, and "-" when disabled
    const char* path;                  // afterwards
  };
  // clang-format off
  const Row rows[] = {
    {"no file",             {},                     0,     {"32769-"},         "/keep.txt"},
    {"second file chosen",  {"~/a.txt", "~/b.txt"}, 32770, {"32769", "32770"}, "~/b.txt"},
    {"dismissed",           {"~/a.txt"},            0,     {"32769"},          "/keep.txt"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (int i = 0; i < TvReg::kRecentEntryCount; ++i) {
      CString name;
      name.Format(TvReg::kRecentEntryFormat, i + 1);
      const std::string entry = i < static_cast<int>(r.entries.size()) ? expand(r.entries[i]) : "";
      ASSERT_TRUE(CRegistry::WriteString(TvReg::kTextFileRecentKey, name, T(entry.c_str())));
    }
    std::vector<std::string> items;
    standin::setPopupMenuDriver([&](const PopupMenuRequest& request) {
      for (const auto& item : request.items)
        if (!item.separator) items.push_back(std::to_string(item.id) + (item.disabled ? "-" : ""));
      return r.choose;
    });
    std::string path, code;
    run([&](CAcFdUiFieldDialog& d) {
      AsdkTextFileFieldOptionDialog* page = show(d);
      ASSERT_EQ(userSetText(page, IDC_FILE_PATH, _T("/keep.txt")), "");
#ifdef TALLYVER_R16
      ASSERT_EQ(userClick(page, IDC_RECENT_FILES_R16), "");
#else
      ASSERT_EQ(userClick(page, IDC_RECENT_FILES), "");
#endif
      path = text(page, IDC_FILE_PATH);
      code = U(d.GetFieldCode());
    });
    standin::setPopupMenuDriver(nullptr);
    EXPECT_EQ(items, r.items);
    EXPECT_EQ(path, expand(r.path));
    EXPECT_EQ(code, "%<\\TextField " + expand(r.path) + ">%");
  }
}

// The nine commands name the nine entries; one whose entry is empty does nothing.
TEST_F(TextFilePage, RecentFileCommandTakesItsEntry) {
  ASSERT_TRUE(CRegistry::WriteString(TvReg::kTextFileRecentKey, _T("File1"), _T("/first.txt")));
  ASSERT_TRUE(CRegistry::WriteString(TvReg::kTextFileRecentKey, _T("File9"), _T("/ninth.txt")));
  std::vector<std::string> paths;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkTextFileFieldOptionDialog* page = show(d);
    for (UINT command : {32770u, 32777u, 32776u, 32769u}) {
      page->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
      paths.push_back(text(page, IDC_FILE_PATH) + " " + U(d.GetFieldCode()));
    }
  });
  EXPECT_EQ(paths, (std::vector<std::string>{" ", "/ninth.txt %<\\TextField /ninth.txt>%",
                                             "/ninth.txt %<\\TextField /ninth.txt>%",
                                             "/first.txt %<\\TextField /first.txt>%"}));
}

}  // namespace
