// The Open and Save As dialogs: what the driver is shown, and how its answer comes back through
// CFileDialog (full path, name, extension and title; cancel; a path the filter does not name).
#include "tchar_test.h"
#include "afxdlgs.h"
#include "standin_filedialog.h"
#include <climits>
#include <unistd.h>

namespace {

// One Open or Save As request, the driver's answer, and what the driver should see and CFileDialog
// should return; a null text field is passed to CFileDialog as a null pointer.
struct FileDialogRow {
  const char* name;
  BOOL open;
  const char* defExt;    // null: none
  const char* fileName;  // null: none
  DWORD flags;
  const char* filter;  // null: none
  bool answered;
  const char* answer;
  // What the driver saw and what CFileDialog hands back ("<cwd>" stands for the current folder).
  const char* shownFilter;
  INT_PTR result;
  const char* path;
  const char* fileExt;
  const char* fileTitle;
};
void PrintTo(const FileDialogRow& r, std::ostream* os) {
  *os << r.name;
}

std::string cwd() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? buf : "";
}
// Replaces only the first "<cwd>", five characters long, with the current folder, which is empty
// when getcwd fails.
std::string expand(const char* s) {
  std::string out = s;
  size_t at = out.find("<cwd>");
  if (at != std::string::npos) out.replace(at, 5, cwd());
  return out;
}

class FileDialogAnswers : public ::testing::TestWithParam<FileDialogRow> {
 protected:
  void TearDown() override { standin::setFileDialogDriver(nullptr); }
};

// The driver is asked once; the flags it sees hold at least those passed, and Vista style is on by
// default. The filter reaches it with its closing bars added, "All|*" becoming "All|*||", and a
// null filter arrives empty. A relative answer is made absolute against the current folder, an
// empty one cancels even when chosen, and the extension comes from the last dot of the name alone,
// so "/data/v1.0/README" has none.
TEST_P(FileDialogAnswers, DriverSeesTheRequestAndTheDialogGivesTheAnswer) {
  const FileDialogRow& r = GetParam();
  standin::FileDialogRequest seen;
  int asked = 0;
  standin::setFileDialogDriver([&](const standin::FileDialogRequest& request) {
    seen = request;
    ++asked;
    standin::FileDialogAnswer a;
    a.chosen = r.answered;
    a.path = r.answer;
    return a;
  });
  // The CStrings hold the converted texts until the constructor has read them.
  CString defExt = r.defExt ? T(r.defExt) : CString(), fileName = r.fileName ? T(r.fileName) : CString(),
          filter = r.filter ? T(r.filter) : CString();
  CFileDialog dlg(r.open, r.defExt ? defExt.GetString() : nullptr,
                  r.fileName ? fileName.GetString() : nullptr, r.flags,
                  r.filter ? filter.GetString() : nullptr);
  EXPECT_EQ(dlg.DoModal(), r.result);
  ASSERT_EQ(asked, 1);
  EXPECT_EQ(seen.open, r.open != FALSE);
  EXPECT_EQ(seen.defaultExt, r.defExt ? r.defExt : "");
  EXPECT_EQ(seen.fileName, r.fileName ? r.fileName : "");
  EXPECT_EQ(seen.filter, r.shownFilter);
  EXPECT_EQ(seen.flags & r.flags, r.flags);
  EXPECT_TRUE(seen.vistaStyle);
  if (r.result != IDOK) return;
  EXPECT_EQ(U(dlg.GetPathName()), expand(r.path));
  EXPECT_EQ(U(dlg.GetFileExt()), r.fileExt);
  EXPECT_EQ(U(dlg.GetFileTitle()), r.fileTitle);
  std::string path = expand(r.path);
  // The file name is the part after the last slash: "/data/notes.txt" gives notes.txt.
  EXPECT_EQ(U(dlg.GetFileName()), path.substr(path.rfind('/') + 1));
}

// clang-format off
const FileDialogRow kFileDialogs[] = {
    {"OpenChosen", TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Text files (*.txt)|*.txt|All files (*.*)|*.*||",
     true, "/data/notes.txt", "Text files (*.txt)|*.txt|All files (*.*)|*.*||", IDOK, "/data/notes.txt", "txt", "notes"},
    {"Cancelled", TRUE, "txt", "old.txt", 0, "Text files (*.txt)|*.txt||",
     false, "/data/ignored.txt", "Text files (*.txt)|*.txt||", IDCANCEL, "", "", ""},
    {"EmptyAnswerCancels", TRUE, nullptr, nullptr, 0, nullptr,
     true, "", "", IDCANCEL, "", "", ""},
    {"RelativeMadeAbsolute", FALSE, "xlsx", "Book1.xlsx", OFN_OVERWRITEPROMPT, nullptr,
     true, "out/Book2.xlsx", "", IDOK, "<cwd>/out/Book2.xlsx", "xlsx", "Book2"},
    // The release-16 page names *.xls; the user may still type an .xlsx file.
    {"FilterDoesNotRestrict", TRUE, "xls", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Excel (*.xls)|*.xls||",
     true, "/data/costs.xlsx", "Excel (*.xls)|*.xls||", IDOK, "/data/costs.xlsx", "xlsx", "costs"},
    {"NoExtension", TRUE, nullptr, nullptr, 0, "All|*||",
     true, "/data/v1.0/README", "All|*||", IDOK, "/data/v1.0/README", "", "README"},
    {"FilterWithoutClosingBars", TRUE, nullptr, nullptr, 0, "All|*",
     true, "/a.b", "All|*||", IDOK, "/a.b", "b", "a"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, FileDialogAnswers, ::testing::ValuesIn(kFileDialogs),
                         [](const ::testing::TestParamInfo<FileDialogRow>& info) { return info.param.name; });

// With no driver the dialog is cancelled and the path stays empty.
TEST(FileDialog, WithoutDriverTheUserCancels) {
  standin::setFileDialogDriver(nullptr);
  CFileDialog dlg(TRUE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(U(dlg.GetPathName()), "");
}

TEST(FileDialog, TitleAndFlagsSetBeforeDoModalReachTheDriver) {
  standin::FileDialogRequest seen;
  standin::setFileDialogDriver([&](const standin::FileDialogRequest& request) {
    seen = request;
    return standin::FileDialogAnswer{true, "/x/y.txt"};
  });
  // The last argument turns Vista style off; the title and extra flag set through m_ofn after
  // construction still reach the driver, and title must outlive DoModal because lpstrTitle points
  // at its text.
  CFileDialog dlg(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, nullptr, 0, FALSE);
  CString title = T("Save the list");
  dlg.m_ofn.lpstrTitle = title;
  dlg.m_ofn.Flags |= OFN_NOCHANGEDIR;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(seen.open);
  EXPECT_FALSE(seen.vistaStyle);
  EXPECT_EQ(seen.title, "Save the list");
  EXPECT_EQ(seen.flags & (OFN_HIDEREADONLY | OFN_NOCHANGEDIR), DWORD(OFN_HIDEREADONLY | OFN_NOCHANGEDIR));
  // No fixture clears the driver in this suite, so the test clears it itself.
  standin::setFileDialogDriver(nullptr);
}

// "/data/long-name.txt" needs 20 characters with its terminator, more than the 8 offered, so
// GetOpenFileName fails with FNERR_BUFFERTOOSMALL.
TEST(FileDialog, PathLongerThanTheBufferIsRefused) {
  standin::setFileDialogDriver([](const standin::FileDialogRequest&) {
    return standin::FileDialogAnswer{true, "/data/long-name.txt"};
  });
  TCHAR small[8] = _T("");
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = small;
  ofn.nMaxFile = 8;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
  TCHAR big[MAX_PATH] = _T("");
  ofn.lpstrFile = big;
  ofn.nMaxFile = MAX_PATH;
  EXPECT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // Offsets count from the start of the path: the name begins after "/data/" at 6, and the
  // extension after the dot at 15, at 16.
  EXPECT_EQ(ofn.nFileOffset, 6);
  EXPECT_EQ(ofn.nFileExtension, 16);
  standin::setFileDialogDriver(nullptr);
}

}  // namespace
