// browseForFolder against the headless shell browser: what the user is shown, what each answer
// returns, and that the browser's item list is always released.
#include "tchar_test.h"
#include "FolderBrowser.h"
#include "shlobj.h"
#include "standin_shell.h"
#include <string>

namespace {

class FolderBrowser : public testing::Test {
 protected:
  // Each call installs a new driver for the next browseForFolder call. The driver copies the
  // request it is shown into m_request, adds one to m_shown and returns the fixed answer a.
  void answer(standin::FolderBrowserAnswer a) {
    standin::setFolderBrowserDriver([this, a](const standin::FolderBrowserRequest& r) {
      m_request = r;
      ++m_shown;
      return a;
    });
  }
  // The driver is cleared before the leak check, so a later test starts with no driver.
  // NoDriverMeansCancel relies on that. The check then fails the test if any item list was not
  // released.
  void TearDown() override {
    standin::setFolderBrowserDriver(nullptr);
    EXPECT_EQ(standin::liveItemIdLists(), 0u);  // every item list went back to the allocator
  }
  standin::FolderBrowserRequest m_request;
  int m_shown = 0;
};

TEST_F(FolderBrowser, ShowsTitleOwnerAndFileSystemFlags) {
  // By the row names in AnswersGiveFolderOrNothing, the answer reads as: accepted, the chosen
  // path, and whether the choice is a file-system folder.
  answer({true, "/home/user/Drawings", true});
  // The handle is only compared with what the driver saw and is never used as a window, so any
  // distinct value serves.
  HWND owner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(U(browseForFolder(owner, _T("Select the output folder"))), "/home/user/Drawings");
  // This is an ASSERT so that m_request, which stays default when nothing was shown, is never
  // checked.
  ASSERT_EQ(m_shown, 1);
  EXPECT_EQ(m_request.owner, owner);
  EXPECT_EQ(m_request.title, "Select the output folder");
  // The flags must equal exactly these two, so any extra or dropped flag fails.
  EXPECT_EQ(m_request.flags, static_cast<UINT>(BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN));
}

TEST_F(FolderBrowser, AnswersGiveFolderOrNothing) {
  struct Row {
    const char* name;
    standin::FolderBrowserAnswer answer;
    std::string expected;
  };
  // This is 301 characters, one slash and 300 'd's, which is longer than the 260 of MAX_PATH.
  const std::string longPath = "/" + std::string(300, 'd');
  const Row rows[] = {
      {"Cancelled", {false, "", true}, ""},
      {"VirtualFolder", {true, "Control Panel", false}, ""},
      {"PathLongerThanMaxPath", {true, longPath, true}, ""},
      {"NonAsciiPath", {true, "/data/\xe5\x9b\xb3\xe9\x9d\xa2", true}, "/data/\xe5\x9b\xb3\xe9\x9d\xa2"},
      {"Root", {true, "/", true}, "/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    answer(row.answer);
    EXPECT_EQ(U(browseForFolder(nullptr, _T("Folder"))), row.expected);
    // Checking after each row, and not only in TearDown, ties a leaked item list to the row that
    // caused it.
    EXPECT_EQ(standin::liveItemIdLists(), 0u);
  }
}

TEST_F(FolderBrowser, NoDriverMeansCancel) {
  EXPECT_TRUE(browseForFolder(nullptr, _T("Folder")).IsEmpty());
}

}  // namespace
