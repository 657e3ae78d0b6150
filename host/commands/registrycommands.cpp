// REGSET: a script plays another program (or an installer) writing a string value into the
// per-user registry, as "reg add" would, so that a plug-in finds it at its next read.
#include "aced.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "winreg.h"

namespace {
using standin::hostPrint;

// Only the per-user hive: the machine hive is read-only here as it is to a standard user.
const TCHAR kUserHive[] = _T("HKEY_CURRENT_USER\\");
const TCHAR kUserHiveShort[] = _T("HKCU\\");

void registrySet() {
  CString key, name, data;
  if (standin::getInputLine(_T("Key: "), key) != RTNORM) return;
  if (standin::getInputLine(_T("Value name: "), name) != RTNORM) return;
  if (standin::getInputLine(_T("Value data: "), data) != RTNORM) return;
  key.Trim();
  CString subKey;
  for (const TCHAR* hive : {kUserHive, kUserHiveShort}) {
    int n = static_cast<int>(_tcslen(hive));
    if (key.Left(n).CompareNoCase(hive) == 0) subKey = key.Mid(n);
  }
  if (subKey.IsEmpty()) {
    hostPrint(_T("\nOnly keys below HKEY_CURRENT_USER (HKCU) can be written."));
    return;
  }
  HKEY handle = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS) {
    hostPrint(_T("\nThe key cannot be created."));
    return;
  }
  LONG result = RegSetValueEx(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.GetString()),
                              static_cast<DWORD>((data.GetLength() + 1) * sizeof(TCHAR)));
  RegCloseKey(handle);
  if (result != ERROR_SUCCESS) hostPrint(_T("\nThe value cannot be written."));
}

const bool registered = (standin::registerHostCommand(_T("REGSET"), registrySet), true);
}  // namespace
