// CWnd state shared by the headless controls.
#include "afxcwnd.h"
#include "afxdc.h"

void CWnd::SetFont(CFont* font, BOOL) {
  m_font = font ? static_cast<HFONT>(*font) : nullptr;
}

CFont* CWnd::GetFont() const {
  return m_font ? CFont::FromHandle(m_font) : nullptr;
}
