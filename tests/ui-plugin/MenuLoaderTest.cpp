// The product menu: its file by language, its place in the menu bar, the menu command and the
// AutoCAD LT timer.
#include "HostFixture.h"
#include "ScopedHostIdentity.h"
#include "MenuLoader.h"
#include "TallyverGlobals.h"
#include "TempPath.h"
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {
// Written as Tallyver.cuix; its menuGroup is the name the tests ask acedIsMenuGroupLoaded about.
const char* kMenuJson = R"({"menuGroup": "Tallyver", "popMenus": [{"alias": "POP1", "label": "Tallyver"}]})";

class MenuLoader : public HostFixture {
 protected:
  // Tests set the program and release; the suite's own come back after each.
  ScopedHostIdentity hostIdentity;
  // Registers the module as Tallyver.arx in the temporary folder; the menu file is then looked for
  // beside it, as the path test shows.
  void SetUp() override {
    HostFixture::SetUp();
    g_moduleInstance = standin::registerModule(folder + "/Tallyver.arx");
    standin::resetMenus();
    standin::registerHostCommands();
  }
  // Stops the menu timer before the module is unregistered, and sets the language back to 1033
  // because tests change it.
  void TearDown() override {
    stopMenuTimer();
    standin::unregisterModule(g_moduleInstance);
    g_moduleInstance = nullptr;
    standin::resetMenus();
    standin::setSystemLanguage(1033);
    HostFixture::TearDown();
  }
  void writeFile(const char* name, const char* text) { std::ofstream(folder + "/" + name) << text; }
  void loadMenuGroup() {
    writeFile("Tallyver.cuix", kMenuJson);
    CString error;
    ASSERT_TRUE(standin::loadMenuFile(getMenuFilePath(), error)) << U(error);
  }
  // Labels each followed by a comma, e.g. "File,Tallyver,Edit,Help,".
  std::string bar() {
    std::string s;
    for (const CString& l : standin::menuBar()) s += U(l) + ",";
    return s;
  }
  ScopedTempDir temp{"menuloader"};
  std::string folder = temp.path();
};
}  // namespace

// Only 1041 picks the .jp file. 0x0811 has the same low byte as 1041 (0x0411) yet gets the
// default, so the whole id is matched.
TEST_F(MenuLoader, MenuFileFollowsTheSystemLanguage) {
  const std::pair<LANGID, const char*> rows[] = {{1041, "/Tallyver.jp.cuix"},
                                                 {1033, "/Tallyver.cuix"},
                                                 {2052, "/Tallyver.cuix"},
                                                 {0x0811, "/Tallyver.cuix"}};
  for (auto& [lang, file] : rows) {
    SCOPED_TRACE(lang);
    standin::setSystemLanguage(lang);
    EXPECT_EQ(U(getMenuFilePath()), folder + file);
  }
}

// With two or more menus the pull-down goes before the last two, so A to E gives
// A,B,C,Tallyver,D,E. With one menu it goes after it, and on an empty bar it stands alone.
TEST_F(MenuLoader, PullDownGoesBeforeTheLastMenusOfTheBar) {
  struct Row {
    std::vector<const char*> menus;
    const char* expected;
  };
  const Row rows[] = {
      {{"A", "B", "C", "D", "E"}, "A,B,C,Tallyver,D,E,"},
      {{"A"}, "A,Tallyver,"},
      {{}, "Tallyver,"},
      {{"A", "B"}, "Tallyver,A,B,"},
  };
  // Loaded once; each row replaces only the bar, so insertMenuPopup always finds the group loaded.
  loadMenuGroup();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    std::vector<CString> labels;
    for (const char* m : r.menus) labels.push_back(T(m));
    standin::setMenuBar(labels);
    insertMenuPopup();
    EXPECT_EQ(bar(), r.expected);
  }
}

TEST_F(MenuLoader, LoadMenuCommandLoadsTheFileAndInsertsThePullDown) {
  writeFile("Tallyver.cuix", kMenuJson);
  standin::setMenuBar({_T("File"), _T("Edit"), _T("Help")});
  loadProductMenu();
  EXPECT_TRUE(acedIsMenuGroupLoaded(_T("Tallyver")));
  EXPECT_EQ(bar(), "File,Tallyver,Edit,Help,");
  EXPECT_EQ(output.find("Failed to load"), std::string::npos);
}

TEST_F(MenuLoader, LoadMenuCommandWithoutTheFileReportsAndChangesNothing) {
  standin::setMenuBar({_T("File"), _T("Help")});
  loadProductMenu();
  EXPECT_FALSE(acedIsMenuGroupLoaded(_T("Tallyver")));
  EXPECT_EQ(bar(), "File,Help,");
  EXPECT_NE(
      output.find("\nFailed to load the menu and toolbar of Tallyver. Please load Tallyver.cuix from the "
                  "installation folder of Tallyver manually."),
      std::string::npos);
}

// Full AutoCAD starts no timer: the command is queued at once and runs when queued input is
// processed.
TEST_F(MenuLoader, AutoCadQueuesTheMenuCommand) {
  standin::setHostIdentity(_T("acad"), 19, 1);
  ensureProductMenu();
  EXPECT_EQ(g_menuLoadTimerId, 0u);
  standin::runQueuedInput();
  EXPECT_NE(output.find("Command: Tallyver_LoadMenu"), std::string::npos);
}

// Under acadlt the timer starts only when the menu file exists, the norvane.cfg marker does not,
// and the group is not loaded yet. Each row first deletes both files and resets the menus so that
// no row sees the one before.
TEST_F(MenuLoader, AutoCadLtStartsTheTimerOnlyForAPresentMenuWithoutMarker) {
  struct Row {
    bool menuFile, marker, groupLoaded, timer;
  };
  const Row rows[] = {
      {true, false, false, true},
      {true, true, false, false},
      {false, false, false, false},
      {true, false, true, false},
  };
  standin::setHostIdentity(_T("acadlt"), 19, 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.menuFile) + std::to_string(r.marker) + std::to_string(r.groupLoaded));
    standin::resetMenus();
    std::remove((folder + "/Tallyver.cuix").c_str());
    std::remove((folder + "/norvane.cfg").c_str());
    if (r.groupLoaded) loadMenuGroup();
    if (r.menuFile) writeFile("Tallyver.cuix", kMenuJson);
    if (r.marker) writeFile("norvane.cfg", "");
    ensureProductMenu();
    EXPECT_EQ(g_menuLoadTimerId != 0, r.timer);
    EXPECT_EQ(standin::activeTimerCount(), r.timer ? 1u : 0u);
    stopMenuTimer();
  }
}

// With no document open the timer is still running 1500 ms on; once a document exists, 500 ms more
// is enough for it to queue the command and stop.
TEST_F(MenuLoader, TimerWaitsForADocumentThenSendsTheCommandOnce) {
  standin::setHostIdentity(_T("acadlt"), 19, 1);
  writeFile("Tallyver.cuix", kMenuJson);
  standin::closeAllDocuments();
  ensureProductMenu();
  ASSERT_NE(g_menuLoadTimerId, 0u);
  standin::advanceClock(1500);
  EXPECT_NE(g_menuLoadTimerId, 0u) << "no document yet: the timer keeps running";
  standin::newDocument();
  standin::advanceClock(500);
  EXPECT_EQ(g_menuLoadTimerId, 0u);
  EXPECT_EQ(standin::activeTimerCount(), 0u);
  standin::runQueuedInput();
  EXPECT_NE(output.find("Command: Tallyver_LoadMenu"), std::string::npos);
}

// Loading the group while the timer waits makes it stop at a later tick without queueing the
// command.
TEST_F(MenuLoader, TimerEndsOnceTheGroupIsLoaded) {
  standin::setHostIdentity(_T("acadlt"), 19, 1);
  writeFile("Tallyver.cuix", kMenuJson);
  standin::closeAllDocuments();
  ensureProductMenu();
  ASSERT_NE(g_menuLoadTimerId, 0u);
  loadMenuGroup();
  standin::advanceClock(500);
  EXPECT_EQ(g_menuLoadTimerId, 0u);
  standin::runQueuedInput();
  EXPECT_EQ(output.find("Tallyver_LoadMenu"), std::string::npos);
}
