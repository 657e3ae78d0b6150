// Menus by handle: items with their ids, texts (UTF-8) and states, pop-ups owned by the menu
// that holds them. TrackPopupMenu hands the items to the driver that plays the user.
#include "standin_menus.h"
#include "standin_resources.h"
#include "standin_win.h"
#include "standin_window.h"
#include <map>

namespace {

// Declared ahead of Item.
struct Menu;
// One entry of a menu: a command item, a separator (MF_SEPARATOR in state) or a pop-up. A pop-up
// has id -1, and its popup handle is owned by the menu holding it.
struct Item {
  UINT id = 0;
  std::string text;
  UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_MENUBREAK, ...
  HMENU popup = nullptr;
};
struct Menu {
  std::vector<Item> items;
  // An object the rest of the host attaches to the handle; it is released when the menu is
  // destroyed.
  std::shared_ptr<void> wrapper;
};

struct MenuTable {
  // Handles are numbers that are never given out twice, so a stale handle stays invalid.
  std::map<uintptr_t, std::unique_ptr<Menu>> menus;
  // The first handle is 0x10000, and each new menu gets the next number.
  uintptr_t next = 0x10000;
  // Empty until setPopupMenuDriver is called.
  standin::PopupMenuDriver driver;
};
MenuTable& table() {
  // Built on first use.
  static MenuTable t;
  return t;
}

// Null for handles never given out and for destroyed ones.
Menu* menuOf(HMENU h) {
  auto it = table().menus.find(reinterpret_cast<uintptr_t>(h));
  return it == table().menus.end() ? nullptr : it->second.get();
}

HMENU newMenu() {
  uintptr_t h = table().next++;
  table().menus[h] = std::make_unique<Menu>();
  return reinterpret_cast<HMENU>(h);
}

void destroy(HMENU h) {
  auto it = table().menus.find(reinterpret_cast<uintptr_t>(h));
  if (it == table().menus.end()) return;
  // The entry leaves the table before its pop-ups are destroyed, and the Menu, together with its
  // wrapper, is freed at the end of the call; destroying thus takes down the whole tree.
  std::unique_ptr<Menu> menu = std::move(it->second);
  table().menus.erase(it);
  for (auto& item : menu->items)
    if (item.popup) destroy(item.popup);
}

// The item named by position or command id; by command the pop-ups are searched too.
Item* findItem(HMENU h, UINT item, UINT flags, HMENU* holder = nullptr, size_t* index = nullptr) {
  Menu* m = menuOf(h);
  if (!m) return nullptr;
  // By position only this menu's own items count; pop-ups are not entered.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (holder) *holder = h;
    if (index) *index = item;
    return &m->items[item];
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    Item& it = m->items[i];
    // Depth-first in item order: a pop-up's contents are searched where the pop-up stands, and the
    // first match wins. Separators and pop-up items never match a command id. holder and index
    // report the menu that really holds the item, which may be a pop-up.
    if (!it.popup && !(it.state & MF_SEPARATOR) && it.id == item) {
      if (holder) *holder = h;
      if (index) *index = i;
      return &it;
    }
    if (it.popup)
      if (Item* found = findItem(it.popup, item, flags, holder, index)) return found;
  }
  return nullptr;
}

// A null text becomes an empty string.
std::string utf8(LPCWSTR s) {
  return s ? standin::narrow(s) : std::string();
}
std::string utf8(LPCSTR s) {
  return s ? std::string(s) : std::string();
}

template <typename C>
bool makeItem(UINT flags, UINT_PTR idNewItem, const C* text, Item& item) {
  // Only these bits are kept as state; MF_POPUP and the position flags are not.
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK);
  if (flags & MF_POPUP) {
    item.popup = reinterpret_cast<HMENU>(idNewItem);
    // A pop-up must be a live menu handle, which then becomes owned by the item.
    if (!menuOf(item.popup)) return false;
    item.id = static_cast<UINT>(-1);
  } else {
    item.id = static_cast<UINT>(idNewItem);
  }
  // Separators keep no text.
  if (!(flags & MF_SEPARATOR)) item.text = utf8(text);
  return true;
}

template <typename C>
BOOL insertMenu(HMENU h, UINT position, UINT flags, UINT_PTR idNewItem, const C* text) {
  // The item is built before anything changes, so a bad pop-up handle leaves the menu untouched.
  Item item;
  if (!menuOf(h) || !makeItem(flags, idNewItem, text, item)) return FALSE;
  HMENU holder = h;
  // The end of the menu is the default place.
  size_t index = menuOf(h)->items.size();
  // By position, past the end appends; by command, an unknown id appends as Windows does.
  if (position != static_cast<UINT>(-1)) {
    if (flags & MF_BYPOSITION)
      index = std::min<size_t>(position, index);
    else if (!findItem(h, position, MF_BYCOMMAND, &holder, &index))
      holder = h, index = menuOf(h)->items.size();
  }
  auto& items = menuOf(holder)->items;
  // By command, the new item goes just before the found one, inside whichever pop-up holds it.
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), item);
  return TRUE;
}

template <typename C>
BOOL modifyMenu(HMENU h, UINT position, UINT flags, UINT_PTR idNewItem, const C* text) {
  // The caller's flags choose by position or by command.
  Item* it = findItem(h, position, flags);
  Item item;
  if (!it || !makeItem(flags, idNewItem, text, item)) return FALSE;
  // The old pop-up is destroyed unless the new item keeps the same handle.
  if (it->popup && it->popup != item.popup) destroy(it->popup);
  *it = item;
  return TRUE;
}

BOOL removeItem(HMENU h, UINT position, UINT flags, bool destroyPopup) {
  HMENU holder = nullptr;
  size_t index = 0;
  // The holder may be a pop-up deep inside h when the item is found by command.
  Item* it = findItem(h, position, flags, &holder, &index);
  if (!it) return FALSE;
  // Only DeleteMenu destroys a removed pop-up; after RemoveMenu the handle stays live.
  if (destroyPopup && it->popup) destroy(it->popup);
  auto& items = menuOf(holder)->items;
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

template <typename C>
int getMenuString(HMENU h, UINT item, C* text, int maxCount, UINT flags) {
  Item* it = findItem(h, item, flags);
  if (!it) {
    // A missing item empties the buffer if there is room for the terminator.
    if (text && maxCount > 0) *text = 0;
    return 0;
  }
  std::basic_string<C> s;
  if constexpr (sizeof(C) == sizeof(wchar_t))
    s = standin::widen(it->text);
  else
    s = it->text;
  if (!text || maxCount <= 0) return static_cast<int>(s.size());
  size_t n = std::min(s.size(), static_cast<size_t>(maxCount - 1));
  std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), text);
  text[n] = 0;
  return static_cast<int>(n);
}

// Appends the template's items to h, creating and filling a new pop-up for each nested list.
void buildFrom(HMENU h, const std::vector<standin::MenuItemTemplate>& items) {
  for (auto& t : items) {
    Item item;
    item.text = t.text;
    // Only these option bits become state; a separator also drops any text.
    item.state = t.options & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK);
    if (t.separator) {
      item.state |= MF_SEPARATOR;
      item.text.clear();
    } else if (t.popup) {
      item.popup = CreatePopupMenu();
      item.id = static_cast<UINT>(-1);
      buildFrom(item.popup, t.items);
    } else {
      item.id = static_cast<UINT>(t.id);
    }
    menuOf(h)->items.push_back(item);
  }
}

template <typename C>
HMENU loadMenu(HINSTANCE instance, const C* name) {
  HRSRC found = nullptr;
  // 4 is RT_MENU's type number.
  if constexpr (sizeof(C) == sizeof(wchar_t))
    found = FindResourceW(instance, name, MAKEINTRESOURCEW(4));
  else
    found = FindResourceA(instance, name, MAKEINTRESOURCEA(4));
  if (!found) return nullptr;
  // FindResource hands out its record of the find: the menu it came upon.
  const standin::MenuTemplate* tpl = standin::foundMenu(found);
  // Null when the resource found holds no menu.
  if (!tpl) return nullptr;
  // The caller owns the top-level menu; DestroyMenu on it frees every pop-up built below.
  HMENU h = CreateMenu();
  buildFrom(h, tpl->items);
  return h;
}

// An id can be chosen only on an enabled command item; disabled pop-ups hide all their contents,
// and separators and pop-ups themselves are never choosable.
bool choosable(const std::vector<standin::PopupMenuItem>& items, UINT id) {
  for (auto& i : items) {
    if (i.disabled) continue;
    if (!i.separator && i.items.empty() && i.id == id) return true;
    if (choosable(i.items, id)) return true;
  }
  return false;
}

}  // namespace

// Menu bars and pop-ups are stored alike; only their use differs.
HMENU CreateMenu() {
  return newMenu();
}
HMENU CreatePopupMenu() {
  return newMenu();
}
BOOL DestroyMenu(HMENU menu) {
  // False for an unknown or already destroyed handle.
  if (!menuOf(menu)) return FALSE;
  destroy(menu);
  return TRUE;
}
BOOL IsMenu(HMENU menu) {
  return menuOf(menu) != nullptr;
}
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  return loadMenu(instance, name);
}
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
  return loadMenu(instance, name);
}
HMENU GetSubMenu(HMENU menu, int pos) {
  Menu* m = menuOf(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return nullptr;
  // Null for a command item or separator.
  return m->items[static_cast<size_t>(pos)].popup;
}
int GetMenuItemCount(HMENU menu) {
  Menu* m = menuOf(menu);
  // -1 for an unknown handle.
  return m ? static_cast<int>(m->items.size()) : -1;
}
UINT GetMenuItemID(HMENU menu, int pos) {
  Menu* m = menuOf(menu);
  // -1 for an unknown handle or a position out of range.
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return static_cast<UINT>(-1);
  const Item& it = m->items[static_cast<size_t>(pos)];
  if (it.popup) return static_cast<UINT>(-1);
  return (it.state & MF_SEPARATOR) ? 0 : it.id;
}
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Item* it = findItem(menu, item, flags);
  if (!it) return static_cast<UINT>(-1);
  // A pop-up reports MF_POPUP and its item count from bit 8 upward: three items and MF_GRAYED give
  // 0x10 | 0x1 | 0x300 = 0x311.
  if (it->popup) return MF_POPUP | it->state | (static_cast<UINT>(GetMenuItemCount(it->popup)) << 8);
  return it->state;
}
int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int maxCount, UINT flags) {
  return getMenuString(menu, item, text, maxCount, flags);
}
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags) {
  return getMenuString(menu, item, text, maxCount, flags);
}
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  return insertMenu(menu, position, flags, idNewItem, text);
}
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR text) {
  return insertMenu(menu, position, flags, idNewItem, text);
}
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  // MF_BYPOSITION is cleared and the position is -1, so the item always goes at the end of this
  // menu itself.
  return insertMenu(menu, static_cast<UINT>(-1), flags & ~MF_BYPOSITION, idNewItem, text);
}
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR text) {
  return insertMenu(menu, static_cast<UINT>(-1), flags & ~MF_BYPOSITION, idNewItem, text);
}
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  return modifyMenu(menu, position, flags, idNewItem, text);
}
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR text) {
  return modifyMenu(menu, position, flags, idNewItem, text);
}
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return removeItem(menu, position, flags, true);
}
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return removeItem(menu, position, flags, false);
}
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  // The enable argument also carries MF_BYPOSITION or MF_BYCOMMAND for the lookup.
  Item* it = findItem(menu, item, enable);
  if (!it) return static_cast<UINT>(-1);
  UINT old = it->state & (MF_GRAYED | MF_DISABLED);
  // For a grayed item, MF_ENABLED returns 1 and clears both bits.
  it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  Item* it = findItem(menu, item, check);
  if (!it) return static_cast<DWORD>(-1);
  DWORD old = it->state & MF_CHECKED;
  // The old check bit comes back as 8 or 0.
  it->state = (it->state & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

// The position, flags and owner go to the driver; the rectangle is not used.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!menuOf(menu)) return FALSE;
  standin::PopupMenuRequest request;
  // The driver sees a snapshot of the items, with no handles, and its answer is checked against
  // that snapshot.
  request.items = standin::menuItems(menu);
  request.flags = flags;
  request.x = x;
  request.y = y;
  request.owner = owner;
  // The driver may run script lines that touch menus: it gets its own copy of itself.
  standin::PopupMenuDriver driver = table().driver;
  // With no driver the menu counts as dismissed.
  UINT chosen = driver ? driver(request) : 0;
  // An id that is not an enabled command item in the snapshot, such as a grayed one, is treated as
  // a dismissal.
  if (chosen && !choosable(request.items, chosen)) chosen = 0;
  // The command id is handed back and no WM_COMMAND is sent.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // The choice reaches the owner's message map once the menu has closed.
  if (chosen && !(flags & TPM_NONOTIFY))
    if (standin::HeadlessWindow* w = standin::windowOf(owner))
      standin::wrapperOf(w)->SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

namespace standin {

void setPopupMenuDriver(PopupMenuDriver driver) {
  // Replaces any earlier driver; an empty one makes every menu count as dismissed.
  table().driver = std::move(driver);
}

// Command items carry their id; pop-ups carry their contents as nested items; separators carry
// neither.
std::vector<PopupMenuItem> menuItems(HMENU menu) {
  std::vector<PopupMenuItem> out;
  Menu* m = menuOf(menu);
  if (!m) return out;
  for (auto& it : m->items) {
    PopupMenuItem p;
    p.separator = (it.state & MF_SEPARATOR) != 0;
    p.disabled = (it.state & (MF_GRAYED | MF_DISABLED)) != 0;
    p.text = it.text;
    if (it.popup)
      p.items = menuItems(it.popup);
    else if (!p.separator)
      p.id = it.id;
    out.push_back(p);
  }
  return out;
}

size_t liveMenuCount() {
  // Counts every live menu, pop-ups held inside other menus included.
  return table().menus.size();
}

void* menuWrapper(HMENU menu) {
  Menu* m = menuOf(menu);
  // Null when the handle is dead or nothing is attached.
  return m ? m->wrapper.get() : nullptr;
}
void setMenuWrapper(HMENU menu, std::shared_ptr<void> wrapper) {
  // Ignored for an unknown handle; replacing releases the previous wrapper.
  if (Menu* m = menuOf(menu)) m->wrapper = std::move(wrapper);
}

}  // namespace standin
