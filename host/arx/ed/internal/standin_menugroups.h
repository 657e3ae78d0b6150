// The host's menu groups as loaded from their menu files: pull-down menus with their items and
// submenus, toolbars with their buttons. The menu bar shows pull-downs of these groups; the
// automation object model edits them and saves a group back to its file.
#pragma once
#include "aced.h"
#include <memory>
#include <string>
#include <vector>

namespace standin {

struct MenuPopup;

struct MenuEntry {
  enum Kind { Item, Separator, Submenu };
  Kind kind = Item;
  CString label;
  CString macro;
  std::shared_ptr<MenuPopup> submenu;  // Submenu only
  int endSubMenuLevel = 0;
};

struct MenuPopup {
  CString alias;  // POP1, POP2, ... for a pull-down; empty for a submenu
  CString name;
  std::vector<std::shared_ptr<MenuEntry>> items;
};

struct ToolbarEntry {
  bool separator = false;
  CString name, help, macro, smallBitmap, largeBitmap;
  bool flyout = false;
};

struct MenuToolbar {
  CString name;
  std::vector<std::shared_ptr<ToolbarEntry>> items;
};

struct MenuGroup {
  CString name;
  CString file;  // empty: the host's own group, which has no file to save to
  std::vector<std::shared_ptr<MenuPopup>> popups;
  std::vector<std::shared_ptr<MenuToolbar>> toolbars;
};

// Loaded groups in load order, the host's own group first.
const std::vector<std::shared_ptr<MenuGroup>>& menuGroups();
// Writes the group to its menu file (a temporary file, then a rename); false with the reason.
bool saveMenuGroup(const MenuGroup& group, CString& error);
// The pull-down menus of the bar, left to right, with their items.
std::vector<std::shared_ptr<MenuPopup>> menuBarPopups();

// The menus of the last session: its loaded groups are read again from their files and its
// menu bar comes back (none remembered: the groups' pull-downs stay where loading put them).
// cadhost remembers them in the user's registry when it ends.
void restoreMenus();
void rememberMenus();

}  // namespace standin
