// Loaded menu groups on the menu bar: where their pull-downs go, that each shows once, and what
// comes back at the next start.
#include "HostFixture.h"
#include "TempPath.h"
#include "registry_fixture.h"
#include "standin_menugroups.h"
#include "winreg.h"
#include <fstream>

namespace {

struct GroupFile {
  const char* name;
  std::vector<const char*> pullDowns;
};

class MenuGroups : public HostFixture {
 protected:
  // The registry is pointed at a file in this test's temp directory and the menus are emptied, so
  // nothing carries over between tests. TearDown empties the menus again before it restores the
  // session's registry file.
  void SetUp() override {
    HostFixture::SetUp();
    standin::setRegistryFile(temp.path() + "/registry.json");
    standin::resetMenus();
  }
  void TearDown() override {
    standin::resetMenus();
    standin::setRegistryFile(sessionRegistryFile());
    HostFixture::TearDown();
  }
  // Writes the group's menu file and returns its path.
  std::string write(const GroupFile& g) {
    // Each pull-down gets the alias POPn, numbered from 1 in list order, with a single item. For
    // {"Quantiva", "Extras"} this gives POP1 Quantiva and POP2 Extras, written to <group>.mns in
    // the temp directory.
    std::string popups;
    for (size_t i = 0; i < g.pullDowns.size(); ++i)
      popups += std::string(i ? "," : "") + R"({"alias": "POP)" + std::to_string(i + 1) + R"(", "label": ")" +
                g.pullDowns[i] + R"(", "items": [{"label": "Go", "macro": "^C^C_Go"}]})";
    std::string path = temp.path() + "/" + g.name + ".mns";
    std::ofstream(path) << R"({"menuGroup": ")" << g.name << R"(", "popMenus": [)" << popups << "]}";
    return path;
  }
  // On failure the host's error text is appended to output, so assertion messages and later find()
  // checks can see it.
  bool load(const std::string& path) {
    CString error;
    bool loaded = standin::loadMenuFile(T(path.c_str()), error);
    if (!loaded) output += U(error);
    return loaded;
  }
  // Joins the bar's labels with commas and no trailing comma; an empty bar gives an empty string.
  static std::string bar() {
    std::string s;
    for (const CString& l : standin::menuBar()) s += (s.empty() ? "" : ",") + U(l);
    return s;
  }
  static void setBar(const std::vector<const char*>& labels) {
    std::vector<CString> bar;
    for (const char* l : labels) bar.push_back(T(l));
    standin::setMenuBar(bar);
  }
  ScopedTempDir temp{"menugroups"};
};

// hostBar is set before any loading, groups are loaded in list order, and expected is the bar as
// bar() reports it afterwards.
struct LoadRow {
  std::vector<const char*> hostBar;
  std::vector<GroupFile> groups;
  const char* expected;
};

void PrintTo(const LoadRow& r, std::ostream* os) {
  *os << r.expected;
}

class LoadedGroupOnTheBar : public MenuGroups, public ::testing::WithParamInterface<LoadRow> {};

// With File,Edit,Window,Help, the pull-downs go in just before Window, the second-to-last label,
// giving File,Edit,Quantiva,Extras,Window,Help.
TEST_P(LoadedGroupOnTheBar, PullDownsGoBeforeTheLastTwoInTheirOrder) {
  const LoadRow& r = GetParam();
  setBar(r.hostBar);
  for (const GroupFile& g : r.groups) ASSERT_TRUE(load(write(g))) << output;
  EXPECT_EQ(bar(), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, LoadedGroupOnTheBar,
    ::testing::Values(LoadRow{{"File", "Edit", "Window", "Help"},
                              {{"Maker", {"Quantiva", "Extras"}}},
                              "File,Edit,Quantiva,Extras,Window,Help"},
                      // A group loaded later goes after the earlier ones.
                      LoadRow{{"File", "Window", "Help"},
                              {{"Maker", {"Quantiva"}}, {"Other", {"More"}}},
                              "File,Quantiva,More,Window,Help"},
                      // Fewer than two of the host's: at the end.
                      LoadRow{{"Help"}, {{"Maker", {"Quantiva"}}}, "Help,Quantiva"},
                      LoadRow{{}, {{"Maker", {"Quantiva"}}}, "Quantiva"},
                      // A group without pull-downs leaves the bar alone.
                      LoadRow{{"File", "Window", "Help"}, {{"Maker", {}}}, "File,Window,Help"}));

// Loading the same file a second time fails with a message naming the group, and the bar still
// shows Quantiva only once.
TEST_F(MenuGroups, AGroupLoadedAgainIsRefusedAndItsPullDownShowsOnce) {
  setBar({"File", "Window", "Help"});
  std::string path = write({"Maker", {"Quantiva"}});
  ASSERT_TRUE(load(path));
  EXPECT_FALSE(load(path));
  EXPECT_NE(output.find("Menu group Maker is already loaded."), std::string::npos);
  EXPECT_EQ(bar(), "File,Quantiva,Window,Help");
}

TEST_F(MenuGroups, InsertingAShownPullDownKeepsItWhereItIs) {
  setBar({"File", "Edit", "Window", "Help"});
  ASSERT_TRUE(load(write({"Maker", {"Quantiva", "Extras"}})));
  // Quantiva is already third on the bar, so asking for it at position 5 leaves it third. After
  // P3=- takes it off, the lower-case group and alias still resolve, and P1 puts it first.
  EXPECT_EQ(acedMenuCmd(_T("P5=+Maker.POP1")), RTNORM);
  EXPECT_EQ(bar(), "File,Edit,Quantiva,Extras,Window,Help");
  // Taken off the bar, it can be put back anywhere.
  EXPECT_EQ(acedMenuCmd(_T("P3=-")), RTNORM);
  EXPECT_EQ(acedMenuCmd(_T("P1=+maker.pop1")), RTNORM);
  EXPECT_EQ(bar(), "Quantiva,File,Edit,Extras,Window,Help");
}

TEST_F(MenuGroups, NextStartKeepsTheBarTheUserLeft) {
  ASSERT_TRUE(load(write({"Maker", {"Quantiva", "Extras"}})));
  // The state is remembered, reset and restored as a restart would do it. The restored bar must
  // equal the one the user left, removal included, and the group must be loaded again.
  ASSERT_EQ(acedMenuCmd(_T("P11=-")), RTNORM);  // Extras, taken off by the user
  std::string before = bar();
  standin::rememberMenus();
  standin::resetMenus();
  standin::restoreMenus();
  EXPECT_TRUE(acedIsMenuGroupLoaded(_T("Maker")));
  EXPECT_EQ(bar(), before);
  EXPECT_EQ(before.find("Extras"), std::string::npos);
}

// The group is listed only under the Menus key as Group1, and no bar was remembered. restoreMenus
// therefore starts from the host's default bar and inserts the pull-down before Window and Help.
TEST_F(MenuGroups, AGroupListedWithoutABarBringsItsPullDowns) {
  std::string path = write({"Maker", {"Quantiva"}});
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Autodesk\\AutoCAD\\Menus", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  std::wstring file(path.begin(), path.end());
  RegSetValueExW(key, L"Group1", 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                 static_cast<DWORD>((file.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  standin::restoreMenus();
  EXPECT_EQ(bar(), "File,Edit,View,Insert,Format,Tools,Draw,Dimension,Modify,Quantiva,Window,Help");
}

}  // namespace
