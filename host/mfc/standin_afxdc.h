// Headless GDI: fonts and device contexts. A font's glyphs all have the same advance, so text
// extents are character counts times the font's character width.
#pragma once
#include "afx.h"
#include "atltypes.h"
HOST_API_BEGIN

class CWnd;

class CGdiObject : public CObject {
 public:
  HGDIOBJ m_hObject = nullptr;
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  ~CGdiObject() override;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL DeleteObject();
};

// Fonts: a point font of n points advances round(n * 7 / 8) pixels per character at 96 dpi,
// so the 8-point dialog font measures 7 pixels a character.
class CFont : public CGdiObject {
 public:
  BOOL CreatePointFont(int pointSizeTenths, LPCTSTR faceName, class CDC* dc = nullptr);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  // From a logical description: its height (pixels, either sign), average width, underline.
  BOOL CreateFontIndirect(const LOGFONT* logFont);
  int GetLogFont(LOGFONT* logFont) const;
  // The CFont of a handle; an object this library keeps for handles no CFont owns.
  static CFont* FromHandle(HFONT font);
};

class CDC : public CObject {
 public:
  HDC m_hDC = nullptr;
  CDC();
  ~CDC() override;
  HDC GetSafeHdc() const { return m_hDC; }
  // Selects the font and returns the one it replaces; null (nothing changed) for a null font.
  CFont* SelectObject(CFont* font);
  CFont* GetCurrentFont() const;
  CSize GetTextExtent(LPCTSTR text, int count) const;
  CSize GetTextExtent(const CString& text) const;
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  int SetBkMode(int mode);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetBkColor() const { return m_bkColor; }
  // Drawn into the window the DC belongs to, where the driver reads it.
  BOOL TextOut(int x, int y, const CString& text);

 protected:
  HWND m_hDrawWnd = nullptr;
  COLORREF m_textColor = 0, m_bkColor = 0xFFFFFF;
  int m_bkMode = 2;
  // A DC starts with the system font: 8 pixels a character, 16 high.
  HFONT m_font;
};

// The client-area DC of a window, released when the object goes out of scope.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

// The DC of a window's WM_PAINT.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
};

#define TRANSPARENT 1
#define OPAQUE 2
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
HGDIOBJ GetStockObject(int object);

HOST_API_END
