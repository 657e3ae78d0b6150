// Menus: resources loaded by id and by string name in the system language, items changed by
// position and by command, and TrackPopupMenu answered by the driver: the choice reaches the
// owner's message map (ON_COMMAND, ON_COMMAND_RANGE) or comes back with TPM_RETURNCMD.
#include "SampleResources.h"
#include "tchar_test.h"
#include "afxwin.h"
#include "standin_menus.h"

namespace {

// kFirst to kLast reach OnRange through ON_COMMAND_RANGE, kSingle reaches OnSingle, and kUnhandled
// has no entry in the map.
const UINT kFirst = 40001, kLast = 40009, kSingle = 40100;

const UINT kUnhandled = 40200;

// Records every command id it receives, in order, for the tests to compare.
class Owner : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  afx_msg void OnRange(UINT id) { commands.push_back(id); }
  afx_msg void OnSingle() { commands.push_back(kSingle); }
  // Runs only for kSingle; DoUpdate uses it to retitle and check that item.
  afx_msg void OnUpdateSingle(CCmdUI* pCmdUI) {
    pCmdUI->SetText(_T("Single (updated)"));
    pCmdUI->SetCheck(1);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_COMMAND_RANGE(kFirst, kLast, &Owner::OnRange)
ON_COMMAND(kSingle, &Owner::OnSingle)
ON_UPDATE_COMMAND_UI(kSingle, &Owner::OnUpdateSingle)
END_MESSAGE_MAP()

// Item texts of a pop-up, "-" for a separator and "(off)" after a disabled item.
std::vector<std::string> shown(const std::vector<standin::PopupMenuItem>& items) {
  std::vector<std::string> out;
  for (auto& i : items) out.push_back(i.separator ? "-" : i.text + (i.disabled ? " (off)" : ""));
  return out;
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The owner needs a real window handle, which pop-up requests carry as their owner.
    ASSERT_TRUE(owner.Create(_T("Static"), _T(""), WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 1));
  }
  void TearDown() override {
    // The driver lambda captures this, so it is removed before the fixture goes away.
    standin::setPopupMenuDriver(nullptr);
    owner.DestroyWindow();
  }
  // Answers every menu with the item of that id, counting the menus shown.
  void answer(UINT id) {
    // Returns id as the user's choice for every menu shown and keeps the last request for
    // inspection.
    standin::setPopupMenuDriver([this, id](const standin::PopupMenuRequest& r) {
      lastRequest = r;
      ++shownMenus;
      return id;
    });
  }
  // A pop-up of commands kFirst.. with one disabled item and a separator.
  void fill(CMenu& menu) {
    // Position 0 is kFirst, 1 a separator, 2 kFirst + 1 grayed, 3 kSingle.
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, kFirst, _T("&First"));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, kFirst + 1, _T("&Second"));
    menu.AppendMenu(MF_STRING, kSingle, _T("Single"));
  }
  // The sample's menus are found through the resource chain.
  ScopedExtensionModule sample{sampleModule()};
  Owner owner;
  standin::PopupMenuRequest lastRequest;
  int shownMenus = 0;
};

TEST_F(Menus, LoadedByIdAndByNameInTheSystemLanguage) {
  struct Row {
    LANGID lang;
    const char* recentTitle;
    const char* browse;
  };
  const Row rows[] = {
      {1033, "Recent", "&Browse..."}, {1041, "最近", "参照(&B)..."}, {1031, "Recent", "&Browse..."}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lang);
    ScopedLanguage lang(r.lang);
    CMenu named;
    // The menu is loaded by string name in the current language.
    ASSERT_TRUE(named.LoadMenu(_T("D4E7A913-5B2C-4E68-A1F0-93C6B8D2E57A")));
    CString title;
    named.GetMenuString(0, title, MF_BYPOSITION);
    EXPECT_EQ(U(title), r.recentTitle);
    CMenu* popup = named.GetSubMenu(0);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetMenuItemCount(), 3);
    EXPECT_EQ(popup->GetMenuItemID(0), UINT(ID_SAMPLE_RECENT1));
    // Position 1 of the pop-up is a separator, whose id is 0.
    EXPECT_EQ(popup->GetMenuItemID(1), 0u);
    EXPECT_EQ(popup->GetMenuState(ID_SAMPLE_RECENT1, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    CString browse;
    popup->GetMenuString(ID_SAMPLE_BROWSE, browse, MF_BYCOMMAND);
    EXPECT_EQ(U(browse), r.browse);
    // The English-only menu is found by id for every language.
    HMENU byId = ::LoadMenu(sampleModule(), MAKEINTRESOURCE(IDR_SAMPLE_MENU));
    ASSERT_TRUE(byId);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(byId, 0), 0), UINT(ID_SAMPLE_OPEN));
    EXPECT_TRUE(DestroyMenu(byId));
  }
  EXPECT_EQ(::LoadMenu(sampleModule(), _T("NO-SUCH-MENU")), nullptr);
}

TEST_F(Menus, DestroyingAMenuDestroysItsPopupsAndTheirWrappers) {
  // Loading the bar adds two live menus, and both go away when the bar is destroyed at the end of
  // the block.
  size_t before = standin::liveMenuCount();
  {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_SAMPLE_MENU));
    EXPECT_EQ(standin::liveMenuCount(), before + 2);
    CMenu* sub = bar.GetSubMenu(0);
    EXPECT_EQ(bar.GetSubMenu(0), sub);  // the same wrapper while the menu lives
    EXPECT_EQ(CMenu::FromHandle(sub->m_hMenu), sub);
  }
  EXPECT_EQ(standin::liveMenuCount(), before);
  // RemoveMenu leaves the pop-up alive; DeleteMenu destroys it.
  CMenu bar;
  bar.CreateMenu();
  HMENU popA = CreatePopupMenu(), popB = CreatePopupMenu();
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popA), _T("A"));
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popB), _T("B"));
  // After RemoveMenu takes "A" out, "B" is at position 0, so the DeleteMenu that follows destroys
  // popB.
  EXPECT_TRUE(bar.RemoveMenu(0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(popA));
  EXPECT_TRUE(bar.DeleteMenu(0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(popB));
  EXPECT_EQ(bar.GetMenuItemCount(), 0);
  // popA belongs to no menu any more and is destroyed here.
  DestroyMenu(popA);
}

TEST_F(Menus, ItemsChangedByPositionAndByCommand) {
  CMenu menu;
  fill(menu);
  // Trace: fill gives First, -, Second, Single; "Top" goes to position 0; "Before single" goes in
  // front of kSingle; kFirst becomes the grayed "Changed" with id kFirst + 7.
  EXPECT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, kFirst + 5, _T("Top")));
  EXPECT_TRUE(menu.InsertMenu(kSingle, MF_BYCOMMAND | MF_STRING, kFirst + 6, _T("Before single")));
  EXPECT_TRUE(menu.ModifyMenu(kFirst, MF_BYCOMMAND | MF_STRING | MF_GRAYED, kFirst + 7, _T("Changed")));
  // EnableMenuItem returns the previous state, MF_GRAYED, and enables Second; an id that is not in
  // the menu returns -1.
  EXPECT_EQ(menu.EnableMenuItem(kFirst + 1, MF_BYCOMMAND | MF_ENABLED), UINT(MF_GRAYED));
  EXPECT_EQ(menu.EnableMenuItem(999, MF_BYCOMMAND), UINT(-1));
  EXPECT_TRUE(menu.DeleteMenu(1, MF_BYPOSITION));  // "Changed"
  // "Changed" is already gone, so deleting its id fails.
  EXPECT_FALSE(menu.DeleteMenu(kFirst + 7, MF_BYCOMMAND));
  EXPECT_EQ(shown(standin::menuItems(menu)),
            (std::vector<std::string>{"Top", "-", "&Second", "Before single", "Single"}));
  TCHAR text[4];
  // A buffer of 4 takes 3 characters and the terminator; the count copied, 3, is returned.
  EXPECT_EQ(GetMenuString(menu, kSingle, text, 4, MF_BYCOMMAND), 3);
  EXPECT_EQ(U(text), "Sin");
}

TEST_F(Menus, ChoiceReachesTheOwnersMessageMap) {
  CMenu menu;
  fill(menu);
  answer(kFirst);
  // The request carries the position, the owner's handle and the items with their states.
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 12, 34, &owner));
  EXPECT_EQ(lastRequest.x, 12);
  EXPECT_EQ(lastRequest.y, 34);
  EXPECT_EQ(lastRequest.owner, owner.m_hWnd);
  EXPECT_EQ(shown(lastRequest.items), (std::vector<std::string>{"&First", "-", "&Second (off)", "Single"}));
  answer(kSingle);
  menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner);
  // Without TPM_RETURNCMD the choice is sent to the owner: kFirst through OnRange, kSingle through
  // OnSingle.
  EXPECT_EQ(owner.commands, (std::vector<UINT>{kFirst, kSingle}));
}

struct ChoiceRow {
  const char* name;
  UINT answer;
  UINT flags;
  BOOL returned;
  std::vector<UINT> commands;  // what the owner's map received
};

// Per row: TPM_RETURNCMD returns the chosen id and sends nothing; TPM_NONOTIFY alone returns TRUE
// without sending; a disabled item or separator returns 0 under TPM_RETURNCMD; kFirst + 3 lies in
// the handled range but not in the menu, so nothing reaches the owner.
TEST_F(Menus, ChoicesThatCountAndOnesThatDismiss) {
  // clang-format off
  const ChoiceRow rows[] = {
      {"ReturnCmd",            kFirst,     TPM_RETURNCMD,                BOOL(kFirst), {}},
      {"ReturnCmdNoNotify",    kSingle,    TPM_RETURNCMD | TPM_NONOTIFY, BOOL(kSingle), {}},
      {"NoNotify",             kFirst,     TPM_NONOTIFY,                 TRUE,         {}},
      {"Disabled",             kFirst + 1, TPM_RETURNCMD,                0,            {}},
      {"DisabledNotified",     kFirst + 1, 0,                            TRUE,         {}},
      {"Separator",            0,          TPM_RETURNCMD,                0,            {}},
      {"NotInTheMenu",         kFirst + 3, 0,                            TRUE,         {}},
      {"Dismissed",            0,          0,                            TRUE,         {}},
  };
  // clang-format on
  for (const ChoiceRow& r : rows) {
    SCOPED_TRACE(r.name);
    owner.commands.clear();
    CMenu menu;
    fill(menu);
    answer(r.answer);
    EXPECT_EQ(menu.TrackPopupMenu(r.flags, 0, 0, &owner), r.returned);
    EXPECT_EQ(owner.commands, r.commands);
  }
  standin::setPopupMenuDriver(nullptr);
  CMenu menu;
  fill(menu);
  // With no driver, TPM_RETURNCMD gets 0, as for a dismissed menu.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
}

TEST_F(Menus, DoUpdateRunsTheUpdateHandlerOrDisablesACommandWithoutHandler) {
  CMenu menu;
  fill(menu);
  menu.AppendMenu(MF_STRING, kUnhandled, _T("Nobody"));
  // Builds the CCmdUI the frame would build for one item; TRUE asks DoUpdate to disable items
  // whose command has no handler, and the result tells whether an update handler ran.
  auto update = [&](UINT id, UINT index) {
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nID = id;
    ui.m_nIndex = index;
    return ui.DoUpdate(&owner, TRUE);
  };
  EXPECT_TRUE(update(kSingle, 3));
  EXPECT_FALSE(update(kFirst, 0));      // a command handler, no update handler: left as it is
  EXPECT_FALSE(update(kUnhandled, 4));  // no handler at all: disabled
  EXPECT_EQ(shown(standin::menuItems(menu)),
            (std::vector<std::string>{"&First", "-", "&Second (off)", "Single (updated)", "Nobody (off)"}));
  EXPECT_EQ(menu.GetMenuState(kSingle, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
}

TEST_F(Menus, ItemsOfALoadedPopupAreChosenInside) {
  CMenu bar;
  ASSERT_TRUE(bar.LoadMenu(IDR_SAMPLE_EXMENU));
  answer(ID_SAMPLE_CUT);
  // Tracking the loaded pop-up offers its three items, Copy disabled, and returns the chosen Cut.
  EXPECT_EQ(bar.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), BOOL(ID_SAMPLE_CUT));
  EXPECT_EQ(shown(lastRequest.items), (std::vector<std::string>{"&Copy (off)", "-", "Cu&t"}));
  // A whole menu bar shows its pop-ups with their items; the pop-up's own item is no command.
  answer(ID_SAMPLE_COPY);
  // For the whole bar, the request holds one pop-up item nesting the three items, and choosing
  // ID_SAMPLE_COPY returns 0.
  EXPECT_EQ(bar.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
  ASSERT_EQ(lastRequest.items.size(), 1u);
  EXPECT_EQ(lastRequest.items[0].items.size(), 3u);
}

}  // namespace
