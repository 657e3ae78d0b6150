// CMenu and CCmdUI over the stand-in's menu handles. Wrappers that FromHandle makes live with
// the menu, so a GetSubMenu pointer stays valid while its menu does.
#include "afxwin.h"
#include "standin_menus.h"
#include "standin_resources.h"
#include "standin_window.h"
#include <map>

namespace {
// Maps each handle to the CMenu that took it through Attach. FromHandle returns that owner before
// any separate wrapper.
std::map<HMENU, CMenu*>& attached() {
  static std::map<HMENU, CMenu*> m;
  return m;
}

// The menu from the current resource module first, then from every module with resources.
HMENU loadFromResources(LPCTSTR name) {
  // The current resource handle comes first, and the first module whose LoadMenu succeeds wins. A
  // module in both places is simply tried twice.
  std::vector<HMODULE> chain{AfxGetResourceHandle()};
  for (HMODULE m : standin::resourceModules()) chain.push_back(m);
  for (HMODULE m : chain)
    if (HMENU h = ::LoadMenu(m, name)) return h;
  return nullptr;
}
}  // namespace

CMenu::~CMenu() {
  // Only a menu this object holds is destroyed. FromHandle wrappers have their handle cleared
  // before deletion, so for them this returns without touching the menu.
  DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  // Lookup order is the attaching owner, then the wrapper already stored with the menu, then a new
  // wrapper registered with the menu. Repeated calls therefore return the same pointer.
  if (!::IsMenu(hMenu)) return nullptr;
  auto it = attached().find(hMenu);
  if (it != attached().end()) return it->second;
  if (void* w = standin::menuWrapper(hMenu)) return static_cast<CMenu*>(w);
  auto* wrapper = new CMenu;
  wrapper->m_hMenu = hMenu;
  // Released with the menu; it must not destroy the menu that is going away.
  standin::setMenuWrapper(hMenu, std::shared_ptr<void>(wrapper, [](void* p) {
                            auto* m = static_cast<CMenu*>(p);
                            // Clearing the handle makes the destructor's DestroyMenu return early.
                            m->m_hMenu = nullptr;
                            delete m;
                          }));
  return wrapper;
}

BOOL CMenu::Attach(HMENU hMenu) {
  // Fails when this object already holds a handle or the handle is not a menu. A failed
  // CreateMenu, CreatePopupMenu or LoadMenu therefore returns FALSE.
  if (m_hMenu || !::IsMenu(hMenu)) return FALSE;
  m_hMenu = hMenu;
  attached()[hMenu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) {
    auto it = attached().find(h);
    // The map entry is removed only if it belongs to this object, so detaching one CMenu never
    // unregisters another one's handle.
    if (it != attached().end() && it->second == this) attached().erase(it);
  }
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::CreateMenu() {
  return Attach(::CreateMenu());
}
BOOL CMenu::CreatePopupMenu() {
  return Attach(::CreatePopupMenu());
}
BOOL CMenu::LoadMenu(UINT nIDResource) {
  return Attach(loadFromResources(MAKEINTRESOURCE(nIDResource)));
}
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  return Attach(loadFromResources(lpszResourceName));
}
BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detach runs first, so the map no longer names this object when the menu is destroyed.
  return ::DestroyMenu(Detach());
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  // An item that is not a pop-up gives a handle that fails IsMenu in FromHandle, so the result is
  // null.
  return FromHandle(::GetSubMenu(m_hMenu, nPos));
}
int CMenu::GetMenuItemCount() const {
  return ::GetMenuItemCount(m_hMenu);
}
UINT CMenu::GetMenuItemID(int nPos) const {
  return ::GetMenuItemID(m_hMenu, nPos);
}
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  return ::GetMenuState(m_hMenu, nID, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // The first call with no buffer returns the text length. The buffer gets one more character for
  // the terminator, and ReleaseBuffer(n) sets the exact length.
  int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  LPTSTR buffer = rString.GetBuffer(n + 1);
  n = ::GetMenuString(m_hMenu, nIDItem, buffer, n + 1, nFlags);
  rString.ReleaseBuffer(n);
  return n;
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // The reserved argument is always 0. A null pWnd sends a null owner window.
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}

// --- CCmdUI --------------------------------------------------------------------------------------

void CCmdUI::Enable(BOOL bOn) {
  // Menu items are addressed by position. Other targets are windows. The changed flag is set only
  // when one of these branches did not return early.
  if (m_pMenu) {
    // A pop-up's own item is left alone: its state follows the items in it.
    if (m_pSubMenu) return;
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    m_pOther->EnableWindow(bOn);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    // A window target records the check state in its Headless state rather than through a message.
    m_pOther->Headless().check = nCheck;
  }
}

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    // The item keeps its enabled and checked state under the new text.
    UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
  } else if (m_pOther) {
    m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  // Id 0 or no target counts as handled, and nothing is looked up or changed.
  if (m_nID == 0 || !pTarget) return TRUE;
  // The flag is reset so the caller can see whether the update handler called Enable.
  m_bEnableChanged = FALSE;
  if (const AFX_MSGMAP_ENTRY* e = pTarget->FindEntry(WM_COMMAND, CN_UPDATE_COMMAND_UI, m_nID)) {
    (pTarget->*(e->pfnCmdUI))(this);
    return TRUE;
  }
  // The item is disabled only when the caller asks and the target has no command handler for the
  // id either. Having no update handler always gives FALSE.
  if (bDisableIfNoHndler && !pTarget->FindEntry(WM_COMMAND, 0, m_nID)) Enable(FALSE);
  return FALSE;
}
