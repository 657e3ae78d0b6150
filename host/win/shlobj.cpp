// Headless shell folder browser: the installed driver answers in place of the user. The item
// list it returns holds one item id: a kind byte (file-system folder or not) and the UTF-8 path.
#include "shlobj.h"
#include "standin_shell.h"
#include "standin_win.h"
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

namespace {

// First byte of an item's data; pathOf reads it to tell items with a file-system path from others.
enum : BYTE { kVirtualItem = 0, kFileSystemItem = 1 };

// Shared by all calls and guarded by `lock`.
struct BrowserState {
  std::mutex lock;
  standin::FolderBrowserDriver driver;
  // Each block from makeItemList stays in this set until CoTaskMemFree, so liveItemIdLists can
  // count unfreed lists.
  std::set<const void*> live;
};
BrowserState& state() {
  static BrowserState s;
  return s;
}

std::string utf8(LPCWSTR s) {
  return s ? standin::narrow(s) : std::string();
}
std::string utf8(LPCSTR s) {
  return s ? std::string(s) : std::string();
}

// For file-system answers, gives the last component without trailing slashes: "/home/u/docs/"
// gives "docs", while "/" stays "/".
std::string displayNameOf(const standin::FolderBrowserAnswer& a) {
  if (!a.fileSystem) return a.path;
  std::string p = a.path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  return slash == std::string::npos || p.size() == 1 ? p : p.substr(slash + 1);
}

// Layout: a 2-byte size covering itself, the kind byte and the path, then the kind byte, the path
// without a terminator, and a 2-byte zero ending the list. For "/a" the size is 5 and the block is
// 7 bytes. The caller frees it with CoTaskMemFree.
PIDLIST_ABSOLUTE makeItemList(const standin::FolderBrowserAnswer& a) {
  // Item ids are at most 64 KB: a longer path than that is not a folder the shell can show.
  size_t itemSize = sizeof(USHORT) + 1 + a.path.size();
  if (itemSize > 0xFFFF) return nullptr;
  auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(itemSize + sizeof(USHORT)));
  if (!bytes) return nullptr;
  USHORT cb = static_cast<USHORT>(itemSize), end = 0;
  std::memcpy(bytes, &cb, sizeof cb);
  bytes[sizeof cb] = a.fileSystem ? kFileSystemItem : kVirtualItem;
  std::memcpy(bytes + sizeof cb + 1, a.path.data(), a.path.size());
  std::memcpy(bytes + itemSize, &end, sizeof end);
  std::lock_guard<std::mutex> g(state().lock);
  state().live.insert(bytes);
  return reinterpret_cast<PIDLIST_ABSOLUTE>(bytes);
}

// The file-system path of an item list from makeItemList; false for a virtual item.
bool pathOf(PCIDLIST_ABSOLUTE pidl, std::string* path) {
  if (!pidl) return false;
  auto* bytes = reinterpret_cast<const BYTE*>(pidl);
  USHORT cb = 0;
  std::memcpy(&cb, bytes, sizeof cb);
  if (cb < sizeof cb + 1 || bytes[sizeof cb] != kFileSystemItem) return false;
  // The path length is the item size less the size field and the kind byte.
  path->assign(reinterpret_cast<const char*>(bytes + sizeof cb + 1), cb - sizeof cb - 1);
  return true;
}

// Truncates to MAX_PATH - 1 characters and terminates the result; a null buffer is skipped.
template <typename C>
void copyName(C* out, const std::basic_string<C>& name) {
  if (!out) return;
  size_t n = std::min(name.size(), static_cast<size_t>(MAX_PATH - 1));
  std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), out);
  out[n] = 0;
}

// Copies the driver under the lock and calls it outside the lock. Without info or a driver, a
// value-initialized answer is returned.
template <typename Info>
standin::FolderBrowserAnswer ask(const Info* bi) {
  standin::FolderBrowserDriver driver;
  {
    std::lock_guard<std::mutex> g(state().lock);
    driver = state().driver;
  }
  if (!bi || !driver) return {};
  standin::FolderBrowserRequest request;
  request.owner = bi->hwndOwner;
  request.title = utf8(bi->lpszTitle);
  request.flags = bi->ulFlags;
  return driver(request);
}

// Unlike copyName, refuses a path that does not fit: the buffer gets an empty string and FALSE.
template <typename C>
BOOL storePath(const std::basic_string<C>& p, C* out) {
  if (!out) return FALSE;
  if (p.size() >= MAX_PATH) {
    out[0] = 0;
    return FALSE;
  }
  std::copy(p.begin(), p.end(), out);
  out[p.size()] = 0;
  return TRUE;
}

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW bi) {
  standin::FolderBrowserAnswer a = ask(bi);
  if (!a.chosen) return nullptr;
  copyName(bi->pszDisplayName, standin::widen(displayNameOf(a)));
  return makeItemList(a);
}

PIDLIST_ABSOLUTE SHBrowseForFolderA(LPBROWSEINFOA bi) {
  standin::FolderBrowserAnswer a = ask(bi);
  if (!a.chosen) return nullptr;
  copyName(bi->pszDisplayName, displayNameOf(a));
  return makeItemList(a);
}

// A null or virtual item, or a path too long for MAX_PATH, leaves an empty buffer and returns
// FALSE.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR path) {
  std::string p;
  if (!pathOf(pidl, &p)) {
    if (path) path[0] = 0;
    return FALSE;
  }
  return storePath(standin::widen(p), path);
}

BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE pidl, LPSTR path) {
  std::string p;
  if (!pathOf(pidl, &p)) {
    if (path) path[0] = 0;
    return FALSE;
  }
  return storePath(p, path);
}

// A zero-byte request still gets a distinct block that can be freed.
LPVOID CoTaskMemAlloc(size_t bytes) {
  return std::malloc(bytes ? bytes : 1);
}

// Removes the block from the live set before freeing it.
void CoTaskMemFree(LPVOID block) {
  if (!block) return;
  {
    std::lock_guard<std::mutex> g(state().lock);
    state().live.erase(block);
  }
  std::free(block);
}

namespace standin {

void setFolderBrowserDriver(FolderBrowserDriver driver) {
  std::lock_guard<std::mutex> g(state().lock);
  state().driver = std::move(driver);
}

size_t liveItemIdLists() {
  std::lock_guard<std::mutex> g(state().lock);
  return state().live.size();
}

}  // namespace standin
