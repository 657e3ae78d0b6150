// CWnd: the base of MFC's windows and controls. Headless: no native window behind it, only the
// state that controls and helpers read (the font for now).
#pragma once
#include "afx.h"
HOST_API_BEGIN

class CFont;
class CDC;

class CWnd : public CObject {
 public:
  HWND m_hWnd = nullptr;

  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  ~CWnd() override = default;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The window keeps the handle only; the caller keeps the CFont alive, as with WM_SETFONT.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  // Null while no font was set: the window draws with the system font.
  CFont* GetFont() const;

 private:
  HFONT m_font = nullptr;
};

HOST_API_END
