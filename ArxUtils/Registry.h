// CRegistry: the one way settings reach the registry. Every call opens its key, makes one
// registry call and closes the key; until SetRoot gives a company, reads give their defaults
// and writes fail.
#pragma once
#include "afx.h"

class CRegistry {
 public:
  static void SetRoot(HKEY root, CString company);

  // The company key below root\software (created when missing), or null. The caller closes it.
  static HKEY OpenCompanyKey();
  // The company key itself for a null or empty subkey name, else that subkey (created when
  // missing), or null. The caller closes it.
  static HKEY OpenSubKey(LPCTSTR subkey);

  static DWORD ReadDword(LPCTSTR subkey, LPCTSTR name, DWORD defaultValue);
  static CString ReadString(LPCTSTR subkey, LPCTSTR name, LPCTSTR defaultValue);
  static BOOL WriteDword(LPCTSTR subkey, LPCTSTR name, DWORD value);
  static BOOL WriteString(LPCTSTR subkey, LPCTSTR name, LPCTSTR text);
  static BOOL DeleteValue(LPCTSTR subkey, LPCTSTR name);

  // Appends the name and data of every REG_SZ value of root\path to the two arrays, which stay
  // parallel. A key that cannot be opened leaves them as they are.
  static void Enumerate(HKEY root, CString path, CStringArray* names, CStringArray* values);

 private:
  static HKEY s_root;
  static CString s_company;
};
