// Window classes registered by name, the system's cursors and colours of the headless display.
#include "windows.h"
#include "standin_win.h"
#include <cwctype>
#include <map>

namespace {
// A registered class: wide is what GetClassInfo copies out, and its class-name pointer points into
// name, which lives in the map node and so stays valid while the class is registered.
struct ClassRecord {
  WNDCLASSW wide;
  std::wstring name;
};
// Case does not matter in class names.
std::map<std::wstring, ClassRecord>& classes() {
  // Built on first use, so registration works even from other static initialisers.
  static std::map<std::wstring, ClassRecord> c;
  return c;
}
// Folds every character with towlower, so "Button" and "BUTTON" give the same key.
std::wstring key(const std::wstring& name) {
  std::wstring k = name;
  for (wchar_t& c : k) c = static_cast<wchar_t>(towlower(c));
  return k;
}

// The first registration returns 0xC000 and each later success one more; failures consume no atom.
ATOM g_nextAtom = 0xC000;
// Null until SetCursor is first called.
HCURSOR g_cursor = nullptr;

ATOM registerWide(const WNDCLASSW& wc, const std::wstring& name) {
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& all = classes();
  // Checked with count before operator[], which would otherwise create the entry and hide the
  // duplicate.
  if (all.count(key(name))) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  ClassRecord& r = all[key(name)];
  r.wide = wc;
  r.name = name;
  // The copy points at the owned name rather than the caller's string, which may not outlive the
  // call; the menu name is never kept.
  r.wide.lpszClassName = r.name.c_str();
  r.wide.lpszMenuName = nullptr;
  return g_nextAtom++;
}

const ClassRecord* findClass(const std::wstring& name) {
  auto it = classes().find(key(name));
  return it == classes().end() ? nullptr : &it->second;
}

// The cursor handle is the IDC_ number itself, so LoadCursor(nullptr, IDC_ARROW) gives the handle
// value 32512; any other id gives null.
HCURSOR systemCursor(ULONG_PTR id) {
  switch (id) {
    case 32512:
    case 32513:
    case 32514:
    case 32649:
      return reinterpret_cast<HCURSOR>(id);
    default:
      return nullptr;
  }
}
}  // namespace

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName) return 0;
  return registerWide(*wc, wc->lpszClassName);
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc || !wc->lpszClassName) return 0;
  // Both name pointers are left null here: registerWide fills in the class name and always drops
  // the menu name.
  WNDCLASSW w{wc->style, wc->lpfnWndProc, wc->cbClsExtra,    wc->cbWndExtra, wc->hInstance,
              wc->hIcon, wc->hCursor,     wc->hbrBackground, nullptr,        nullptr};
  return registerWide(w, standin::widen(wc->lpszClassName));
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, LPWNDCLASSW out) {
  const ClassRecord* r = className ? findClass(className) : nullptr;
  if (!r) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  // A null out pointer still succeeds, which makes the call a plain existence test.
  if (out) *out = r->wide;
  return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA out) {
  const ClassRecord* r = className ? findClass(standin::widen(className)) : nullptr;
  if (!r) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  if (out) {
    const WNDCLASSW& w = r->wide;
    *out = WNDCLASSA{w.style, w.lpfnWndProc, w.cbClsExtra,    w.cbWndExtra, w.hInstance,
                     w.hIcon, w.hCursor,     w.hbrBackground, nullptr,      className};
  }
  return TRUE;
}

// Every message gets 0, with no default handling.
LRESULT CALLBACK DefWindowProcW(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}
LRESULT CALLBACK DefWindowProcA(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  // Any non-null instance gives null, as do names outside the four IDC_ ids.
  return instance ? nullptr : systemCursor(reinterpret_cast<ULONG_PTR>(name));
}
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  return instance ? nullptr : systemCursor(reinterpret_cast<ULONG_PTR>(name));
}
HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  return old;
}
HCURSOR GetCursor() {
  return g_cursor;
}

// The classic grey scheme.
DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
    case COLOR_GRAYTEXT:
      return RGB(109, 109, 109);
    case COLOR_HOTLIGHT:
      return RGB(0, 102, 204);
    default:
      return RGB(0, 0, 0);
  }
}

BOOL PtInRect(const RECT* rect, POINT p) {
  // Left and top are inside, right and bottom outside: for {0,0,10,10} the point (9,9) is in and
  // (10,5) is out. A null rect contains nothing.
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

namespace standin {
bool windowClassRegistered(const std::wstring& name) {
  // Matches names the way registration does, without regard to case.
  return findClass(name) != nullptr;
}
}  // namespace standin
