// browseForFolder: lets the user pick a file-system folder with the shell's folder browser.
#pragma once
#include "afx.h"

// The chosen folder's path; an empty string when the user cancels or picks an item that has no
// file-system path.
CString browseForFolder(HWND owner, LPCTSTR title);
