// Controls of the stand-in's pop-up menus, used by cadhost and the tests: a driver plays the
// user who picks an item of a TrackPopupMenu (no driver: the menu is dismissed).
#pragma once
#include "windows.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>
HOST_API_BEGIN

namespace standin {

// One item as the menu shows it (text UTF-8, '&' markers kept); a pop-up lists its items.
struct PopupMenuItem {
  UINT id = 0;
  std::string text;
  bool disabled = false, separator = false;
  std::vector<PopupMenuItem> items;
};

struct PopupMenuRequest {
  std::vector<PopupMenuItem> items;
  UINT flags = 0;
  int x = 0, y = 0;
  HWND owner = nullptr;
};

// Returns the chosen command id; 0 dismisses the menu. A disabled item, a separator or a
// pop-up cannot be chosen: answering one dismisses the menu too.
using PopupMenuDriver = std::function<UINT(const PopupMenuRequest&)>;
void setPopupMenuDriver(PopupMenuDriver driver);

// The items of a live menu as TrackPopupMenu would show them (empty for a bad handle).
std::vector<PopupMenuItem> menuItems(HMENU menu);
// Menus made and not yet destroyed (top-level and pop-ups alike).
size_t liveMenuCount();

// The object that MFC keeps for a handle (CMenu::FromHandle): it lives as long as the menu and
// is released with it.
void* menuWrapper(HMENU menu);
void setMenuWrapper(HMENU menu, std::shared_ptr<void> wrapper);

}  // namespace standin

HOST_API_END
