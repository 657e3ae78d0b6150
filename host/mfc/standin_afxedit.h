// CEdit, CButton and CStatic: headless controls over the window state.
#pragma once
#include "standin_afxcwnd.h"
HOST_API_BEGIN

class CEdit : public CWnd {
 public:
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void SetSel(DWORD selection, BOOL noScroll = FALSE) {
    SetSel(LOWORD(selection), HIWORD(selection), noScroll);
  }
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;
  // Replaces the selection with the text (a programmatic change: EN_CHANGE goes to the parent).
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
  void LimitText(int maxChars = 0);
  void SetLimitText(UINT maxChars) { LimitText(static_cast<int>(maxChars)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);

 protected:
  const char* HeadlessClass() const override { return "Edit"; }
};

class CButton : public CWnd {
 public:
  // Sets the check state only: no BN_CLICKED, as with BM_SETCHECK.
  void SetCheck(int check);
  int GetCheck() const;
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);

 protected:
  const char* HeadlessClass() const override { return "Button"; }
};

class CStatic : public CWnd {
 protected:
  const char* HeadlessClass() const override { return "Static"; }
};

HOST_API_END
