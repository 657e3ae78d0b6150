// CRecentFileListEx: the two product lists written to and read from their registry sections.
#include "tchar_test.h"
#include "ProductRegistry.h"
#include "RecentFileListEx.h"
#include "Registry.h"
#include "RegistrySettings.h"

namespace {
// The fixture builds on ProductRegistry, so every test starts with an empty registry file and the
// product root already set.
class RecentFiles : public ProductRegistry {
 protected:
  // The caller owns the returned list, and each test wraps it in a unique_ptr. The tests expect
  // these settings to give nine entries named File1 to File9.
  static CRecentFileListEx* makeList(LPCTSTR section) {
    return new CRecentFileListEx(0, section, TvReg::kRecentEntryFormat, TvReg::kRecentEntryCount,
                                 TvReg::kRecentDisplayLength);
  }
};
}  // namespace

TEST_F(RecentFiles, ThreeFilesWriteThreePathsAndSixEmptyEntries) {
  for (LPCTSTR section : {TvReg::kTextFileRecentKey, TvReg::kExcelCellRecentKey}) {
    SCOPED_TRACE(U(section));
    std::unique_ptr<CRecentFileListEx> list(makeList(section));
    // Reading first from the empty registry shows that a section with no values leaves the list
    // empty.
    list->ReadList();
    // Worked order: adding c gives [c], then b gives [b, c], then a gives [a, b, c]. The newest
    // entry is first, so a is written as File1.
    for (const char* path : {"/data/c.txt", "/data/b.txt", "/data/a.txt"}) list->Add(T(path));
    list->WriteList();

    HKEY key = CRegistry::OpenSubKey(section);
    ASSERT_NE(key, nullptr);
    const char* expected[] = {"/data/a.txt", "/data/b.txt", "/data/c.txt", "", "", "", "", "", ""};
    for (int i = 0; i < 9; ++i) {
      CString name;
      name.Format(_T("File%d"), i + 1);
      SCOPED_TRACE(U(name));
      DWORD type = 0, size = 0;
      // A null data buffer asks only for the type and size. Success proves the value exists, so
      // empty entries are written, not deleted.
      ASSERT_EQ(RegQueryValueEx(key, name, nullptr, &type, nullptr, &size),
                ERROR_SUCCESS);  // written, not deleted
      EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
      // The default "missing" tells an absent value apart from a stored empty string.
      EXPECT_EQ(U(CRegistry::ReadString(section, name, _T("missing"))), expected[i]);
    }
    DWORD count = 0;
    // The eighth argument receives the number of values in the key. Exactly nine means nothing
    // beyond File1 to File9 was written.
    ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                              nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(count, 9u);
    RegCloseKey(key);
  }
}

TEST_F(RecentFiles, AListReadsBackWhatWasWritten) {
  {
    std::unique_ptr<CRecentFileListEx> list(makeList(TvReg::kExcelCellRecentKey));
    list->Add(_T("/books/one.xlsx"));
    list->Add(_T("/books/two.xlsx"));
    // The list becomes [ONE, two]. The duplicate is found without regard to case, moves to the
    // top, and keeps its new spelling.
    list->Add(_T("/books/ONE.xlsx"));  // the same file without case: moves up
    list->WriteList();
  }
  // The reading list is created after reload() and outside the writing list's scope, so its
  // entries can only come from what WriteList stored.
  reload();
  std::unique_ptr<CRecentFileListEx> list(makeList(TvReg::kExcelCellRecentKey));
  (*list)[8] = _T("stale");
  list->ReadList();
  EXPECT_EQ(U((*list)[0]), "/books/ONE.xlsx");
  EXPECT_EQ(U((*list)[1]), "/books/two.xlsx");
  for (int i = 2; i < 9; ++i) EXPECT_TRUE((*list)[i].IsEmpty()) << i;
  // The text file list is a section of its own.
  std::unique_ptr<CRecentFileListEx> other(makeList(TvReg::kTextFileRecentKey));
  other->ReadList();
  EXPECT_TRUE((*other)[0].IsEmpty());
}

TEST_F(RecentFiles, BeforeTheRootIsSetTheListStaysEmpty) {
  // The root is cleared before the list exists, so neither WriteList nor ReadList has a root to
  // use.
  CRegistry::SetRoot(nullptr, _T(""));
  std::unique_ptr<CRecentFileListEx> list(makeList(TvReg::kTextFileRecentKey));
  list->Add(_T("/data/a.txt"));
  list->WriteList();
  list->ReadList();
  for (int i = 0; i < 9; ++i) EXPECT_TRUE((*list)[i].IsEmpty()) << i;
  // No file exists afterwards, so nothing was written while the root was unset.
  EXPECT_FALSE(fileExists());
}
