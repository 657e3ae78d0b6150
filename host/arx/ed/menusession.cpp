// The menus carried from one session to the next: the files of the loaded groups and the
// pull-downs of the menu bar, kept in the user's registry as the host keeps its profile.
#include "aced.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "standin_menugroups.h"
#include "standin_win.h"
#include "winreg.h"
#include "standin_cstring.h"

namespace {
// Under this key, Group1, Group2, ... hold the loaded groups' menu files in load order, and
// MenuBar holds the bar as a list separated by semicolons.
const wchar_t* const kMenusKey = L"Software\\Autodesk\\AutoCAD\\Menus";

bool readString(HKEY key, const std::wstring& name, std::wstring& out) {
  // The first query asks only for the type and size. A value that is missing or not a string gives
  // false.
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return false;
  // The buffer has one spare character so the text ends in a terminator even when the stored value
  // has none. The result is cut at the first terminator.
  std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&buffer[0]), &size) !=
      ERROR_SUCCESS)
    return false;
  out = buffer.c_str();
  return true;
}

void writeString(HKEY key, const std::wstring& name, const std::wstring& value) {
  // The size passed in includes the terminating null character.
  RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::wstring wide(const CString& s) {
  return standin::widen(standin::utf8(s));
}
}  // namespace

namespace standin {

void restoreMenus() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kMenusKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  std::wstring file;
  // Reading stops at the first missing GroupN, so the numbers must run without gaps; rememberMenus
  // writes them from 1 in that way.
  for (int i = 1; readString(key, L"Group" + std::to_wstring(i), file); ++i) {
    CString error;
    // A group that fails to load is reported and then skipped.
    if (!loadMenuFile(fromUtf8(narrow(file)), error)) hostPrint(_T("\n") + error);
  }
  std::wstring bar;
  if (readString(key, L"MenuBar", bar)) {
    // Pull-downs of groups that could not be loaded again are left out.
    std::wstring list = bar + L";";
    int at = 1;
    // Empties the bar by removing the first pull-down until none is left.
    while (acedMenuCmd(_T("P1=-")) == RTNORM) {
    }
    for (size_t from = 0, semi; (semi = list.find(L';', from)) != std::wstring::npos; from = semi + 1) {
      if (semi == from) continue;
      CString insert;
      insert.Format(_T("P%d=+%s"), at, fromUtf8(narrow(list.substr(from, semi - from))).GetString());
      // The position advances only when an insert works, so a skipped entry leaves no hole:
      // "A.POP1;B.POP1;C.POP2" with B not loaded puts A at 1 and C at 2.
      if (acedMenuCmd(insert) == RTNORM) ++at;
    }
  }
  RegCloseKey(key);
}

void rememberMenus() {
  // The key is deleted first so that GroupN values from a longer earlier list do not linger.
  RegDeleteKeyW(HKEY_CURRENT_USER, kMenusKey);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kMenusKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  int n = 0;
  for (auto& group : menuGroups())
    if (!group->file.IsEmpty()) writeString(key, L"Group" + std::to_wstring(++n), wide(group->file));
  std::wstring bar;
  // Each bar entry is written as GROUP.ALIAS, which is the form that "P<n>=+" in acedMenuCmd takes
  // back.
  for (auto& popup : menuBarPopups())
    for (auto& group : menuGroups())
      for (auto& p : group->popups)
        if (p == popup) bar += (bar.empty() ? L"" : L";") + wide(group->name) + L"." + wide(p->alias);
  writeString(key, L"MenuBar", bar);
  RegCloseKey(key);
}

}  // namespace standin
