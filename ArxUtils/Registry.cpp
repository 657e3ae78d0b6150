// CRegistry: settings below HKEY_CURRENT_USER\software\<company>. Stored data is never trusted
// to be well formed: strings may lack their NUL and numbers may be short.
#include "Registry.h"
#include <cstring>
#include <string>
#include <vector>

HKEY CRegistry::s_root = nullptr;
CString CRegistry::s_company;

namespace {
const REGSAM kSettingsAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
// The longest value name the registry allows, with its NUL.
const DWORD kMaxValueNameChars = 16384;

// Text of registry data: whole characters only, up to the first NUL or the end of the data.
CString textOfData(const BYTE* data, DWORD cb) {
  std::basic_string<TCHAR> units(cb / sizeof(TCHAR), TCHAR(0));
  if (!units.empty()) std::memcpy(&units[0], data, units.size() * sizeof(TCHAR));
  size_t end = units.find(TCHAR(0));
  if (end != std::basic_string<TCHAR>::npos) units.resize(end);
  return CString(units.c_str(), static_cast<int>(units.size()));
}
}  // namespace

void CRegistry::SetRoot(HKEY root, CString company) {
  s_root = root;
  s_company = company;
}

HKEY CRegistry::OpenCompanyKey() {
  if (s_company.IsEmpty() || !s_root) return nullptr;
  HKEY software = nullptr;
  if (RegOpenKeyEx(s_root, _T("software"), 0, kSettingsAccess, &software) != ERROR_SUCCESS) return nullptr;
  HKEY company = nullptr;
  LONG rc = RegCreateKeyEx(software, s_company, 0, nullptr, REG_OPTION_NON_VOLATILE, kSettingsAccess, nullptr,
                           &company, nullptr);
  RegCloseKey(software);
  return rc == ERROR_SUCCESS ? company : nullptr;
}

HKEY CRegistry::OpenSubKey(LPCTSTR subkey) {
  HKEY company = OpenCompanyKey();
  if (!company || !subkey || !*subkey) return company;
  HKEY key = nullptr;
  LONG rc = RegCreateKeyEx(company, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, kSettingsAccess, nullptr,
                           &key, nullptr);
  RegCloseKey(company);
  return rc == ERROR_SUCCESS ? key : nullptr;
}

DWORD CRegistry::ReadDword(LPCTSTR subkey, LPCTSTR name, DWORD defaultValue) {
  HKEY key = OpenSubKey(subkey);
  if (!key) return defaultValue;
  DWORD value = 0;
  DWORD size = sizeof value;
  LONG rc = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  // Data shorter than four bytes would leave part of the number unread: take the default.
  return rc == ERROR_SUCCESS && size == sizeof value ? value : defaultValue;
}

CString CRegistry::ReadString(LPCTSTR subkey, LPCTSTR name, LPCTSTR defaultValue) {
  CString result(defaultValue);
  HKEY key = OpenSubKey(subkey);
  if (!key) return result;
  DWORD size = 0;
  if (RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size + sizeof(TCHAR));
    size = static_cast<DWORD>(data.size());
    if (RegQueryValueEx(key, name, nullptr, nullptr, data.data(), &size) == ERROR_SUCCESS)
      result = textOfData(data.data(), size);
  }
  RegCloseKey(key);
  return result;
}

BOOL CRegistry::WriteDword(LPCTSTR subkey, LPCTSTR name, DWORD value) {
  HKEY key = OpenSubKey(subkey);
  if (!key) return FALSE;
  LONG rc = RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

BOOL CRegistry::WriteString(LPCTSTR subkey, LPCTSTR name, LPCTSTR text) {
  HKEY key = OpenSubKey(subkey);
  if (!key) return FALSE;
  if (!text) text = _T("");
  DWORD size = static_cast<DWORD>((_tcslen(text) + 1) * sizeof(TCHAR));
  LONG rc = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

BOOL CRegistry::DeleteValue(LPCTSTR subkey, LPCTSTR name) {
  HKEY key = OpenSubKey(subkey);
  if (!key) return FALSE;
  LONG rc = RegDeleteValue(key, name);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

void CRegistry::Enumerate(HKEY root, CString path, CStringArray* names, CStringArray* values) {
  if (s_company.IsEmpty() || !names || !values) return;
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  DWORD count = 0, longestName = 0, longestData = 0;
  if (RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                      &longestData, nullptr, nullptr) == ERROR_SUCCESS) {
    // Buffers sized from the key itself, so that no value is lost for being long.
    std::vector<TCHAR> name(longestName + 1);
    std::vector<BYTE> data(longestData + sizeof(TCHAR));
    for (DWORD i = 0; i < count; ++i) {
      DWORD type = REG_NONE, nameChars = 0, dataSize = 0;
      LONG rc = ERROR_MORE_DATA;
      // A value that grew since the key was measured: widen the buffers and read it again.
      for (int attempt = 0; attempt < 3 && rc == ERROR_MORE_DATA; ++attempt) {
        nameChars = static_cast<DWORD>(name.size());
        dataSize = static_cast<DWORD>(data.size());
        rc = RegEnumValue(key, i, name.data(), &nameChars, nullptr, &type, data.data(), &dataSize);
        if (rc == ERROR_MORE_DATA) {
          if (name.size() < kMaxValueNameChars) name.resize(kMaxValueNameChars);
          if (dataSize > data.size()) data.resize(dataSize);
        }
      }
      if (rc != ERROR_SUCCESS || type != REG_SZ) continue;
      names->Add(CString(name.data(), static_cast<int>(nameChars)));
      values->Add(textOfData(data.data(), dataSize));
    }
  }
  RegCloseKey(key);
}
