// The window table: other programs' top-level windows, enumerated and searched as Windows does.
#include "standin_wintables.h"
#include "standin_win.h"
#include "standin_window.h"
#include <algorithm>
#include <map>
#include <strings.h>

namespace {

// One entry of the window table. A window made without further settings belongs to process 0 and
// is visible.
struct Window {
  std::string className;
  std::string title;
  DWORD processId = 0;
  bool visible = true;
};

struct WindowTable {
  // std::map iterates in ascending key order, so EnumWindows, FindWindow and topLevelWindows all
  // visit windows in creation order.
  std::map<uintptr_t, Window> windows;  // keyed by handle value, which grows with creation order
  // Handles start at 0x20010 and step by 0x10 (0x20010, 0x20020, ...). next only grows, so a
  // destroyed window's handle is never given out again.
  uintptr_t next = 0x20010;
  // Cleared by destroyWindow, and GetForegroundWindow checks it again before returning it.
  HWND foreground = nullptr;
};

WindowTable& table() {
  static WindowTable t;
  return t;
}

// Returns a pointer into the map node, which stays valid until destroyWindow erases that entry.
Window* find(HWND hwnd) {
  auto it = table().windows.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == table().windows.end() ? nullptr : &it->second;
}

// Copies at most maxCount - 1 characters, adds the terminator and returns the count without it.
// For example, a title of "Excel" with maxCount 3 writes "Ex" and returns 2. A null buffer or a
// maxCount of 0 or less writes nothing and returns 0.
template <typename C>
int copyText(const std::basic_string<C>& s, C* out, int maxCount) {
  if (!out || maxCount <= 0) return 0;
  int n = std::min(static_cast<int>(s.size()), maxCount - 1);
  std::copy(s.begin(), s.begin() + n, out);
  out[n] = 0;
  return n;
}

// A null argument skips its test, so findWindow(nullptr, nullptr) returns the lowest handle, or
// nullptr when the table is empty.
HWND findWindow(const char* className, const char* title) {
  for (auto& [h, w] : table().windows) {
    if (className && strcasecmp(w.className.c_str(), className) != 0) continue;
    if (title && w.title != title) continue;
    return reinterpret_cast<HWND>(h);
  }
  return nullptr;
}
}  // namespace

BOOL EnumWindows(WNDENUMPROC enumFunc, LPARAM lParam) {
  if (!enumFunc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The callback may create or destroy windows: enumerate a snapshot, skipping the dead.
  for (HWND h : standin::topLevelWindows()) {
    if (!find(h)) continue;
    // A FALSE from the callback ends the enumeration without setting a last error.
    if (!enumFunc(h, lParam)) return FALSE;
  }
  return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  return findWindow(className, windowName);
}
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  // A null argument stays null, so it still matches any window. c and t hold the narrowed text for
  // as long as findWindow uses their c_str pointers.
  std::string c = className ? standin::narrow(className) : std::string();
  std::string t = windowName ? standin::narrow(windowName) : std::string();
  return findWindow(className ? c.c_str() : nullptr, windowName ? t.c_str() : nullptr);
}

int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
  Window* w = find(hwnd);
  if (!w) {
    // On an unknown handle the caller still gets an empty string, provided the buffer has room for
    // the terminator.
    if (text && maxCount > 0) *text = 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return copyText(w->title, text, maxCount);
}
int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
  Window* w = find(hwnd);
  if (!w) {
    if (text && maxCount > 0) *text = 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // The title is widened before copying, so the count and the truncation are in wide characters.
  return copyText(standin::widen(w->title), text, maxCount);
}
int GetWindowTextLengthA(HWND hwnd) {
  Window* w = find(hwnd);
  // An unknown handle returns 0 without setting a last error, unlike GetWindowText.
  return w ? static_cast<int>(w->title.size()) : 0;
}
int GetWindowTextLengthW(HWND hwnd) {
  Window* w = find(hwnd);
  return w ? static_cast<int>(standin::widen(w->title).size()) : 0;
}

int GetClassNameA(HWND hwnd, LPSTR className, int maxCount) {
  Window* w = find(hwnd);
  // Unlike GetWindowText, this leaves the buffer untouched on an unknown handle.
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return copyText(w->className, className, maxCount);
}
int GetClassNameW(HWND hwnd, LPWSTR className, int maxCount) {
  Window* w = find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return copyText(standin::widen(w->className), className, maxCount);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  Window* w = find(hwnd);
  if (!w) {
    if (processId) *processId = 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (processId) *processId = w->processId;
  return w->processId + 4;  // a thread id of the process
}

BOOL IsWindow(HWND hwnd) {
  return find(hwnd) != nullptr || standin::isHeadlessWindow(hwnd);
}
BOOL IsWindowVisible(HWND hwnd) {
  Window* w = find(hwnd);
  return w && w->visible;
}

BOOL SetForegroundWindow(HWND hwnd) {
  // Only windows in the table can become the foreground window.
  if (!find(hwnd)) return FALSE;
  table().foreground = hwnd;
  return TRUE;
}
HWND GetForegroundWindow() {
  return find(table().foreground) ? table().foreground : nullptr;
}

namespace standin {

// Each call takes the next handle value, so two windows with the same class and title still get
// different handles.
HWND createWindow(const std::string& className, const std::string& title, DWORD processId, bool visible) {
  uintptr_t h = table().next;
  table().next += 0x10;
  table().windows[h] = Window{className, title, processId, visible};
  return reinterpret_cast<HWND>(h);
}

void destroyWindow(HWND hwnd) {
  // Erasing a handle that is not in the table does nothing.
  table().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
  if (table().foreground == hwnd) table().foreground = nullptr;
}

void setWindowTitle(HWND hwnd, const std::string& title) {
  // Unknown handles are silently ignored, as in setWindowVisible.
  if (Window* w = find(hwnd)) w->title = title;
}

void setWindowVisible(HWND hwnd, bool visible) {
  if (Window* w = find(hwnd)) w->visible = visible;
}

// The copy that EnumWindows walks. Windows created or destroyed afterwards do not change it.
std::vector<HWND> topLevelWindows() {
  std::vector<HWND> out;
  for (auto& [h, w] : table().windows) out.push_back(reinterpret_cast<HWND>(h));
  return out;
}

}  // namespace standin
