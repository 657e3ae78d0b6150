// The link control of the update dialog.
#include "Hyperlink.h"
#include "shellapi.h"

namespace {
// Registered in CreateFromStatic. AfxRegisterClass also succeeds when the class is already
// registered, so several links can share it.
const TCHAR* const kClassName = _T("HyperlinkWnd");
}

BEGIN_MESSAGE_MAP(CHyperlink, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

// Blue until the pointer comes over it, red while it is there.
CHyperlink::CHyperlink()
    : m_currentColor(RGB(0, 0, 255)),
      m_hoverColor(RGB(255, 0, 0)),
      m_cursor(LoadCursor(nullptr, IDC_ARROW)) {}

CHyperlink::~CHyperlink() = default;

// Until this is called the normal colour is 0, so the text turns to it after the first hover even
// though it starts blue.
void CHyperlink::SetColors(COLORREF hover, COLORREF normal, COLORREF background) {
  m_hoverColor = hover;
  m_normalColor = normal;
  m_backgroundColor = background;
}

BOOL CHyperlink::CreateFromStatic(CWnd* staticControl, UINT id) {
  if (!staticControl) return FALSE;
  WNDCLASS wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.lpszClassName = kClassName;
  if (!AfxRegisterClass(&wc)) return FALSE;

  CRect rect;
  staticControl->GetWindowRect(&rect);
  CWnd* parent = staticControl->GetParent();
  if (parent) parent->ScreenToClient(&rect);
  // The link takes the static's rectangle, turned into the parent's client coordinates; the static
  // itself is left in place.
  BOOL created = Create(kClassName, _T(""), WS_CHILD | WS_VISIBLE, rect, parent, id);

  // The static's own font, underlined as asked; a static without one draws with the GUI font.
  HFONT font = reinterpret_cast<HFONT>(staticControl->SendMessage(WM_GETFONT));
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONT lf = {};
  ::GetObject(font, sizeof lf, &lf);
  lf.lfUnderline = m_underline ? 1 : 0;
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  return created;
}

void CHyperlink::OnPaint() {
  CPaintDC dc(this);
  CFont* old = dc.SelectObject(&m_font);
  dc.SetBkColor(m_backgroundColor);
  dc.SetTextColor(m_currentColor);
  // Drawn from the top-left corner in the current colour.
  dc.TextOut(0, 0, m_linkText);
  if (old) dc.SelectObject(old);
}

void CHyperlink::OnMouseMove(UINT flags, CPoint point) {
  CRect rect;
  GetWindowRect(&rect);
  // The window rectangle is in screen coordinates, so the point is converted before the test. The
  // capture keeps moves arriving after the pointer leaves, so the colour can go back.
  ClientToScreen(&point);
  if (rect.PtInRect(point)) {
    SetCapture();
    m_currentColor = m_hoverColor;
  } else {
    m_currentColor = m_normalColor;
    ReleaseCapture();
  }
  Invalidate(TRUE);
  CWnd::OnMouseMove(flags, point);
}

void CHyperlink::OnCaptureChanged(CWnd* wnd) {
  // Another window taking the capture also ends the hover.
  if (wnd != this) {
    m_currentColor = m_normalColor;
    // The capture is already gone: this only makes sure.
    if (GetCapture() == this) ReleaseCapture();
    Invalidate(TRUE);
  }
  CWnd::OnCaptureChanged(wnd);
}

BOOL CHyperlink::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(m_cursor);
  return TRUE;
}

void CHyperlink::OnLButtonUp(UINT flags, CPoint point) {
  // The address goes to the shell's "open" verb, so its default handler opens it when the button
  // is released.
  ShellExecute(nullptr, _T("open"), m_url, nullptr, nullptr, SW_SHOW);
  CWnd::OnLButtonUp(flags, point);
}
