// CHyperlink: a text drawn as a link over a static control of a dialog; it turns to the hover
// colour while the pointer is over it and opens its address when clicked.
#pragma once
#include "StdAfx.h"

class CHyperlink : public CWnd {
 public:
  CHyperlink();
  ~CHyperlink() override;

  void SetColors(COLORREF hover, COLORREF normal, COLORREF background);
  void SetLinkText(LPCTSTR text) { m_linkText = text; }
  void SetLinkUrl(LPCTSTR url) { m_url = url; }
  // Takes effect at the next CreateFromStatic.
  void SetUnderline(BOOL underline) { m_underline = underline; }
  void SetLinkCursor(HCURSOR cursor) { m_cursor = cursor; }
  // The link window in the static's place, with the static's font; FALSE when the window class
  // cannot be registered or the window not made.
  BOOL CreateFromStatic(CWnd* staticControl, UINT id);

  COLORREF GetCurrentColor() const { return m_currentColor; }
  const CString& GetLinkText() const { return m_linkText; }
  const CString& GetLinkUrl() const { return m_url; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnCaptureChanged(CWnd* wnd);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_currentColor;
  COLORREF m_hoverColor;
  COLORREF m_backgroundColor = 0;
  COLORREF m_normalColor = 0;
  CString m_linkText;
  CString m_url;
  CFont m_font;
  BOOL m_underline = FALSE;
  HCURSOR m_cursor;
};
