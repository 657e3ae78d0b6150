// Windows of the program's own classes: registration, creation over a dialog, the capture's
// change notices, the font asked with WM_GETFONT and what a paint draws.
#include "tchar_test.h"
#include "afxwin.h"
#include "standin_window.h"

namespace {
// CWnd subclass whose message map routes capture-change and paint messages to the two handlers
// below; tests drive the messages and then read what the handlers left behind.
class Probe : public CWnd {
 public:
  // One entry per WM_CAPTURECHANGED received: the handle of the window that took the capture, or
  // null when the capture was released to no window.
  std::vector<HWND> captureTakenBy;

 protected:
  // The window taking capture can be null, so null is recorded instead of reading m_hWnd through
  // it.
  afx_msg void OnCaptureChanged(CWnd* wnd) { captureTakenBy.push_back(wnd ? wnd->m_hWnd : nullptr); }
  afx_msg void OnPaint() {
    // CPaintDC begins the paint and ends it when it goes out of scope. Both colours are set before
    // TextOut so the drawn text carries them, which the Paint test reads back.
    CPaintDC dc(this);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(4, 5, 6));
    dc.TextOut(0, 0, _T("drawn"));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Probe, CWnd)
ON_WM_CAPTURECHANGED()
ON_WM_PAINT()
END_MESSAGE_MAP()

WNDCLASS probeClass(LPCTSTR name) {
  // Zero-initialising leaves style, instance, cursor and the rest empty; only the procedure and
  // the name are filled before registering.
  WNDCLASS wc = {};
  wc.lpfnWndProc = ::DefWindowProc;
  wc.lpszClassName = name;
  return wc;
}

TEST(WindowClass, RegisteredOnceByNameWhateverTheCase) {
  WNDCLASS wc = probeClass(_T("ProbeOnce"));
  EXPECT_NE(RegisterClass(&wc), 0);
  WNDCLASS again = probeClass(_T("PROBEONCE"));
  // Class names compare without regard to case, so the upper-case spelling counts as the same
  // class and RegisterClass returns 0.
  EXPECT_EQ(RegisterClass(&again), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  // MFC's registration takes a class already there as done.
  EXPECT_TRUE(AfxRegisterClass(&again));
  WNDCLASS found;
  // A third spelling of the name still finds the class registered above.
  EXPECT_TRUE(GetClassInfo(nullptr, _T("probeonce"), &found));
}

TEST(WindowClass, AnUnknownClassMakesNoWindow) {
  Probe p;
  // The class was never registered, so Create fails and m_hWnd is left null.
  EXPECT_FALSE(p.Create(_T("NoSuchClass"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 5));
  EXPECT_EQ(p.m_hWnd, nullptr);
}

TEST(Capture, TheWindowLosingItIsToldWhoTookIt) {
  WNDCLASS wc = probeClass(_T("ProbeWnd"));
  // The result is not checked: another test may already have registered this name, and
  // AfxRegisterClass reports an existing class as success either way.
  AfxRegisterClass(&wc);
  Probe a, b;
  ASSERT_TRUE(a.Create(_T("ProbeWnd"), _T(""), WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 1));
  ASSERT_TRUE(b.Create(_T("ProbeWnd"), _T(""), WS_VISIBLE, CRect(20, 0, 30, 10), nullptr, 2));
  a.SetCapture();
  a.SetCapture();  // again: no change, no notice
  b.SetCapture();
  // ReleaseCapture leaves no owner, so b is told with a null window.
  ReleaseCapture();
  // a got exactly one notice: its second SetCapture changed nothing, and b taking over sent b's
  // handle.
  EXPECT_EQ(a.captureTakenBy, std::vector<HWND>{b.m_hWnd});
  EXPECT_EQ(b.captureTakenBy, std::vector<HWND>{nullptr});
  EXPECT_EQ(GetCapture(), nullptr);
  a.DestroyWindow();
  b.DestroyWindow();
}

TEST(Capture, PointsMoveBetweenClientAndScreen) {
  WNDCLASS wc = probeClass(_T("ProbeWnd"));
  AfxRegisterClass(&wc);
  Probe a;
  ASSERT_TRUE(a.Create(_T("ProbeWnd"), _T(""), WS_VISIBLE, CRect(7, 23, 119, 32), nullptr, 1));
  CPoint p(3, 4);
  a.ClientToScreen(&p);
  // The test expects the client origin at the window's top-left (7, 23), so (3, 4) becomes (3 + 7,
  // 4 + 23) = (10, 27); ScreenToClient undoes it.
  EXPECT_EQ(p, CPoint(10, 27));
  a.ScreenToClient(&p);
  EXPECT_EQ(p, CPoint(3, 4));
  a.DestroyWindow();
}

TEST(Paint, WhatTheWindowDrewIsKeptWithItsColours) {
  WNDCLASS wc = probeClass(_T("ProbeWnd"));
  AfxRegisterClass(&wc);
  Probe a;
  ASSERT_TRUE(a.Create(_T("ProbeWnd"), _T(""), WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 1));
  // windowOf finds the headless record behind the handle; paintWindow runs a paint through
  // Probe::OnPaint, and the record collects what was drawn.
  standin::HeadlessWindow* w = standin::windowOf(a.m_hWnd);
  standin::paintWindow(w);
  standin::paintWindow(w);  // a paint starts afresh
  // After two paints there is one entry, so the second paint dropped what the first one drew.
  ASSERT_EQ(w->painted.size(), 1u);
  EXPECT_EQ(U(w->painted[0].text), "drawn");
  EXPECT_EQ(w->painted[0].textColor, RGB(1, 2, 3));
  EXPECT_EQ(w->painted[0].backColor, RGB(4, 5, 6));
  EXPECT_FALSE(w->painted[0].underline);
  a.DestroyWindow();
}

TEST(LogicalFont, UnderlineSurvivesTheRoundTrip) {
  CFont base;
  // CreatePointFont takes tenths of a point, so 80 asks for an 8-point font.
  ASSERT_TRUE(base.CreatePointFont(80, _T("MS Sans Serif")));
  LOGFONT lf = {};
  // GetLogFont returns the number of bytes it copied, here the whole LOGFONT.
  ASSERT_EQ(base.GetLogFont(&lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfUnderline, 0);
  lf.lfUnderline = 1;
  CFont underlined;
  // The copied LOGFONT differs only in lfUnderline. Reading it back must return the flag, and the
  // height, width and face must be unchanged.
  ASSERT_TRUE(underlined.CreateFontIndirect(&lf));
  LOGFONT back = {};
  underlined.GetLogFont(&back);
  EXPECT_EQ(back.lfUnderline, 1);
  EXPECT_EQ(back.lfHeight, lf.lfHeight);
  EXPECT_EQ(back.lfWidth, lf.lfWidth);
  EXPECT_EQ(U(back.lfFaceName), "MS Sans Serif");
}
}  // namespace
