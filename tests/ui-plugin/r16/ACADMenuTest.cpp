// The release-16 menu builder: the nesting read from a script, when it runs, where the product's
// submenu goes, that it goes in once, and what the user is told when it cannot.
#include "HostFixture.h"
#include "PluginResources.h"
#include "ScopedHostIdentity.h"
#include "TempPath.h"
#include "TallyverGlobals.h"
#include "r16/ACADMenu.h"
#include "r16/ProductMenuR16.h"
#include "standin_automation.h"
#include "standin_menugroups.h"
#include "standin_wintables.h"
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string joined(const CStringArray& a) {
  std::string s;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) s += (i ? "|" : "") + U(a[i]);
  return s;
}

// ---- the nesting of a script

struct NestingRow {
  std::vector<const char*> labels;
  int index;
  bool item, header;
  const char* subLabels;  // of GetSubMenuItems at index
};

class ScriptNesting : public ::testing::TestWithParam<NestingRow> {};

TEST_P(ScriptNesting, ReadsLevelsFromTheLabels) {
  const NestingRow& r = GetParam();
  CStringArray labels, macros;
  for (size_t i = 0; i < r.labels.size(); ++i) {
    labels.Add(T(r.labels[i]));
    macros.Add(T(("m" + std::to_string(i)).c_str()));
  }
  EXPECT_EQ(CACADMenu::IsSubMenuItem(labels, r.index) != FALSE, r.item);
  EXPECT_EQ(CACADMenu::IsSubMenuHeader(labels, r.index) != FALSE, r.header);
  CStringArray subLabels, subMacros;
  subLabels.Add(_T("left over"));
  BOOL any = CACADMenu::GetSubMenuItems(subLabels, subMacros, labels, macros, r.index);
  EXPECT_EQ(joined(subLabels), r.subLabels);
  EXPECT_EQ(any != FALSE, *r.subLabels != 0);
  EXPECT_EQ(subLabels.GetSize(), subMacros.GetSize());
}

const std::vector<const char*> kProductShape = {"Tallyver", "->Help",  "->-",       "->Online",
                                                "->->Home", "->->FAQ", "->Purchase"};

const std::vector<const char*> kSubmenuShape = {"Help", "-", "Online", "->Home", "->FAQ", "Purchase"};

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScriptNesting,
    ::testing::Values(
        // The product's shape: a header, a nested header, items after the nested list.
        NestingRow{kProductShape, 0, false, true, "Help|-|Online|->Home|->FAQ|Purchase"},
        // The submenu's own list, as the header's collection hands it on: the nested header
        // collects its entries, the item after them is back at the submenu's level.
        NestingRow{kSubmenuShape, 2, false, true, "Home|FAQ"}, NestingRow{kSubmenuShape, 5, false, false, ""},
        NestingRow{kProductShape, 6, true, false, ""},
        // Past the end counts as nested; nothing follows it.
        NestingRow{kProductShape, 7, true, false, ""},
        // Flat entries: no header, no submenu.
        NestingRow{{"One", "-", "Two"}, 0, false, false, ""},
        NestingRow{{"One", "-", "Two"}, 1, false, false, ""},
        // A header's list ends at the next top-level label.
        NestingRow{{"A", "->a1", "B", "->b1"}, 0, false, true, "a1"},
        // "->" with nothing after it is dropped with its macro.
        NestingRow{{"A", "->", "->a2"}, 0, false, true, "a2"},
        // A header with only empty entries under it collects nothing.
        NestingRow{{"A", "->"}, 0, false, true, ""},
        // Three levels: one level comes off per collection.
        NestingRow{{"A", "->B", "->->C", "->->->D"}, 1, true, true, "->C|->->D"}));

// ---- building in the host's menu group

const char* kMakerGroup = R"({"menuGroup": "%s", "popMenus": [
  {"alias": "POP1", "label": "%s", "items": [
    {"label": "Quantiva", "macro": "^C^C_Quantiva"},
    {"label": "%s", "macro": "^C^C_Other"}]}]})";

class MenuBuilder : public HostFixture {
 protected:
  ScopedHostIdentity identity{_T("acad"), 16, 1};
  ScopedTempDir temp{"acadmenu"};
  HMODULE savedModule = nullptr;

  void SetUp() override {
    HostFixture::SetUp();
    savedModule = g_moduleInstance;
    g_moduleInstance = pluginResourceModule();
    standin::resetMenus();
    standin::clearMessageBoxLog();
  }
  void TearDown() override {
    standin::recordAutomationCalls(false);
    standin::resetMenus();
    g_moduleInstance = savedModule;
    HostFixture::TearDown();
  }
  std::string groupFile(const char* group = "Norvane", const char* popup = "Norvane",
                        const char* other = "Norvane Home") {
    char text[1024];
    snprintf(text, sizeof text, kMakerGroup, group, popup, other);
    std::string path = temp.path() + "/maker.mns";
    std::ofstream(path) << text;
    return path;
  }
  void loadGroup(const std::string& path) {
    CString error;
    ASSERT_TRUE(standin::loadMenuFile(T(path.c_str()), error)) << U(error);
  }
  std::shared_ptr<standin::MenuPopup> makerPopup() {
    for (auto& g : standin::menuGroups())
      if (U(g->name).find("Norvane") != std::string::npos) return g->popups.at(0);
    return nullptr;
  }
  // Labels of a popup's items, submenus in brackets.
  static std::string shown(const standin::MenuPopup& p) {
    std::string s;
    for (auto& e : p.items) {
      if (!s.empty()) s += ",";
      s += e->kind == standin::MenuEntry::Separator ? "-" : U(e->label);
      if (e->endSubMenuLevel) s += "$";
      if (e->submenu) s += "[" + shown(*e->submenu) + "]";
    }
    return s;
  }
  std::string boxes() {
    std::string s;
    for (auto& b : standin::messageBoxLog())
      s += b.text + " (" + b.caption + ((b.type & MB_ICONMASK) == MB_ICONWARNING ? ", warning" : "") +
           ((b.type & MB_ICONMASK) == MB_ICONINFORMATION ? ", information" : "") + ");";
    return s;
  }
};

const char* kProductSubmenu =
    "Tallyver[Tallyver Help,-,Demo,Online Resources[Norvane Home,What's New,FAQ$],Support,"
    "Check for Update...,-,About...,-,Purchase...$]";

TEST_F(MenuBuilder, ProductSubmenuGoesAfterTheMakersItemsAtTheIndexesOfItsLists) {
  loadGroup(groupFile());
  standin::recordAutomationCalls(true);
  createProductMenu();
  EXPECT_EQ(shown(*makerPopup()), std::string("Quantiva,Norvane Home,") + kProductSubmenu);
  EXPECT_EQ(boxes(), "");
  // Each add and the end-of-submenu marks, with the index each was added at.
  std::string calls;
  for (auto& c : standin::automationCalls()) {
    if (c.object == "PopupMenu" && c.member >= 0x6002000A && c.member <= 0x6002000C)
      calls += (c.member == 0x6002000A   ? "item "
                : c.member == 0x6002000B ? "sub "
                                         : "sep ") +
               c.args.at(0) + ";";
    if (c.member == 0x60020013) calls += "end " + c.put + ";";
    if (c.object == "MenuGroup" && c.member == 0x60020008) calls += "save " + c.args.at(0) + ";";
  }
  EXPECT_EQ(calls,
            "sub I4:2;item I4:0;sep I4:1;item I4:2;sub I4:3;item I4:0;item I4:1;item I4:2;end I4:1;"
            "item I4:7;item I4:8;sep I4:9;item I4:10;sep I4:11;item I4:12;end I4:1;save I4:1;");
}

TEST_F(MenuBuilder, MacrosRunTheProductsCommands) {
  loadGroup(groupFile());
  createProductMenu();
  auto product = makerPopup()->items.at(2)->submenu;
  ASSERT_TRUE(product);
  EXPECT_EQ(U(product->items.at(0)->macro), "\x10\x03\x03_Tallyver_HELP ");
  EXPECT_EQ(U(product->items.at(3)->submenu->items.at(2)->macro), "\x10\x03\x03_Tallyver_Faq ");
}

struct RunRow {
  const char* program;
  int major, minor;
  bool builds;
};

class MenuBuilderRuns : public MenuBuilder, public ::testing::WithParamInterface<RunRow> {};

TEST_P(MenuBuilderRuns, OnlyInTheFullProgramUpToRelease16_1) {
  const RunRow& r = GetParam();
  ScopedHostIdentity host(T(r.program), r.major, r.minor);
  loadGroup(groupFile());
  createProductMenu();
  EXPECT_EQ(shown(*makerPopup()),
            std::string("Quantiva,Norvane Home") + (r.builds ? std::string(",") + kProductSubmenu : ""));
  EXPECT_EQ(boxes(), "");
}

INSTANTIATE_TEST_SUITE_P(Hosts, MenuBuilderRuns,
                         ::testing::Values(RunRow{"acad", 16, 0, true}, RunRow{"ACAD", 16, 1, true},
                                           RunRow{"Acad", 16, 1, true}, RunRow{"acad", 16, 2, false},
                                           RunRow{"acad", 19, 1, false}, RunRow{"acadlt", 16, 1, false},
                                           RunRow{"ACADLT", 16, 0, false}, RunRow{"acad16", 16, 1, false}));

// A second load, a load after the group was saved and read again, an item of the same label in
// other capitals: the product's submenu is there once.
TEST_F(MenuBuilder, ProductSubmenuIsAddedOnce) {
  {
    loadGroup(groupFile());
    createProductMenu();
    createProductMenu();
    EXPECT_EQ(shown(*makerPopup()), std::string("Quantiva,Norvane Home,") + kProductSubmenu);
  }
  {
    SCOPED_TRACE("after a save, read again at the next start");
    standin::resetMenus();
    loadGroup(temp.path() + "/maker.mns");
    EXPECT_EQ(shown(*makerPopup()), std::string("Quantiva,Norvane Home,") + kProductSubmenu);
    createProductMenu();
    EXPECT_EQ(shown(*makerPopup()), std::string("Quantiva,Norvane Home,") + kProductSubmenu);
  }
  {
    SCOPED_TRACE("the same label in capitals");
    standin::resetMenus();
    loadGroup(groupFile("Norvane", "Norvane", "TALLYVER"));
    createProductMenu();
    EXPECT_EQ(shown(*makerPopup()), "Quantiva,TALLYVER");
  }
  EXPECT_EQ(boxes(), "");
}

struct BoxRow {
  const char* group;
  const char* popup;
  std::vector<const char*> labels, macros;
  const char* boxes;
  const char* items;  // of the maker's popup afterwards, when there is one
};

class MenuBuilderBoxes : public MenuBuilder, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(MenuBuilderBoxes, TellTheUserAndAddNothing) {
  const BoxRow& r = GetParam();
  loadGroup(groupFile(r.group, r.popup));
  std::vector<LPCTSTR> labels, macros;
  std::vector<CString> keep;
  keep.reserve(r.labels.size() + r.macros.size());
  for (const char* l : r.labels) labels.push_back((keep.push_back(T(l)), keep.back().GetString()));
  for (const char* m : r.macros) macros.push_back((keep.push_back(T(m)), keep.back().GetString()));
  labels.push_back(_T("\n"));
  macros.push_back(_T("\n"));
  const LPCTSTR none[] = {_T("\n")};
  CACADMenu::LoadMenuScript(labels.data(), macros.data(), none, none, none, none);
  EXPECT_EQ(boxes(), r.boxes);
  auto popup = standin::menuGroups().back()->popups.at(0);
  EXPECT_EQ(shown(*popup), r.items);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MenuBuilderBoxes,
    ::testing::Values(BoxRow{"Tools",
                             "Norvane",
                             {"A"},
                             {"a"},
                             "Menu group could not be found. (Norvane Tallyver, information);",
                             "Quantiva,Norvane Home"},
                      // The maker's word is matched as written.
                      BoxRow{"NORVANE",
                             "Norvane",
                             {"A"},
                             {"a"},
                             "Menu group could not be found. (Norvane Tallyver, information);",
                             "Quantiva,Norvane Home"},
                      BoxRow{"Norvane",
                             "Tools",
                             {"A"},
                             {"a"},
                             "Menu group could not be found. (Norvane Tallyver, warning);",
                             "Quantiva,Norvane Home"},
                      // Empty entries are dropped before the lists are compared.
                      BoxRow{"Norvane",
                             "Norvane",
                             {"A", "B"},
                             {"a", "", "b", "c"},
                             "Menu script has an error. (Norvane Tallyver, information);",
                             "Quantiva,Norvane Home"},
                      // The word with other text around it qualifies, in the group and in the popup.
                      BoxRow{"MyNorvaneTools",
                             "The Norvane Menu",
                             {"A", "", "-", "B"},
                             {"a", "-", "", "b"},
                             "",
                             "Quantiva,Norvane Home,A,-,B"},
                      // A list that starts with its end is empty: nothing is built, nothing is said.
                      BoxRow{"Norvane", "Norvane", {}, {"a"}, "", "Quantiva,Norvane Home"},
                      // A header without entries adds nothing, at the top and inside a submenu.
                      BoxRow{"Norvane",
                             "Norvane",
                             {"A", "->", "B", "->C", "->->", "->D"},
                             {"-", "x", "-", "-", "y", "d"},
                             "",
                             "Quantiva,Norvane Home,B[D$]"}));

// What the host refuses is reported by the host's own words; the entries after it still go in.
TEST_F(MenuBuilder, HostRefusalIsReportedAndTheRestStillGoesIn) {
  loadGroup(groupFile());
  // The group's file cannot be written any more: each save is refused.
  std::string path = temp.path() + "/maker.mns";
  std::remove(path.c_str());
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  createProductMenu();
  EXPECT_EQ(shown(*makerPopup()), std::string("Quantiva,Norvane Home,") + kProductSubmenu);
  ASSERT_EQ(standin::messageBoxLog().size(), 1u);
  EXPECT_NE(standin::messageBoxLog()[0].text.find("Cannot write the menu file"), std::string::npos);
  rmdir(path.c_str());
}

// Each top-level entry goes after the one before it.
TEST_F(MenuBuilder, TopLevelEntriesKeepTheirOrder) {
  loadGroup(groupFile());
  const LPCTSTR labels[] = {_T("First"), _T("-"), _T("Second"), _T("\n")};
  const LPCTSTR macros[] = {_T("1"), _T("-"), _T("2"), _T("\n")};
  const LPCTSTR none[] = {_T("\n")};
  CACADMenu::LoadMenuScript(labels, macros, none, none, none, none);
  EXPECT_EQ(shown(*makerPopup()), "Quantiva,Norvane Home,First,-,Second");
}

TEST_F(MenuBuilder, ToolbarIsMadeOnceWithSeparatorsBeforeGroups) {
  loadGroup(groupFile());
  const LPCTSTR none[] = {_T("\n")};
  const LPCTSTR names[] = {_T("Help"), _T("-"), _T("About"), _T("\n")};
  const LPCTSTR macros[] = {_T("^C^C_Help"), _T("-"), _T("^C^C_About"), _T("\n")};
  const LPCTSTR small[] = {_T("h16"), _T("-"), _T("a16"), _T("\n")};
  const LPCTSTR large[] = {_T("h32"), _T("-"), _T("a32"), _T("\n")};
  CACADMenu::LoadMenuScript(none, none, names, macros, small, large);
  CACADMenu::LoadMenuScript(none, none, names, macros, small, large);
  auto& bars = standin::menuGroups().back()->toolbars;
  ASSERT_EQ(bars.size(), 1u);
  std::string items;
  for (auto& b : bars[0]->items)
    items += b->separator
                 ? "-;"
                 : U(b->name) + " " + U(b->macro) + " " + U(b->smallBitmap) + "/" + U(b->largeBitmap) + ";";
  EXPECT_EQ(U(bars[0]->name), "Tallyver");
  EXPECT_EQ(items, "Help ^C^C_Help h16/h32;-;About ^C^C_About a16/a32;");
  EXPECT_EQ(boxes(), "");
}

}  // namespace
