// CCmdTarget and CWnd: the base of MFC's windows and controls. Headless: the handle names a
// window state of the stand-in (text, style, items, checks); a CWnd without a window keeps a
// detached state of its own, so a control object works before it is attached.
#pragma once
#include "afx.h"
#include "afxmsg_.h"
#include <memory>
HOST_API_BEGIN

class CFont;
class CDC;
namespace standin {
struct HeadlessWindow;
}

typedef struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR;

struct IDispatch;

class CCmdTarget : public CObject {
 public:
  // Runs the handler that the message map has for the control notification; FALSE if none.
  virtual BOOL OnCmdMsg(UINT id, int code);
  // The object's automation interface; null for an object that offers none.
  IDispatch* GetIDispatch(BOOL addRef);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // The first entry of this class's map or its bases' that matches.
  const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code, UINT id) const;
  friend class CCmdUI;
};

class CWnd : public CCmdTarget {
 public:
  HWND m_hWnd = nullptr;

  CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  ~CWnd() override;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return GetSafeHwnd(); }
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);
  BOOL Attach(HWND hwnd);
  HWND Detach();
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  BOOL SubclassWindow(HWND hwnd) { return Attach(hwnd); }
  HWND UnsubclassWindow() { return Detach(); }
  virtual BOOL DestroyWindow();

  // The window takes the handle only; the caller keeps the CFont alive, as with WM_SETFONT.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  // Null while no font was set: the window draws with the system font.
  CFont* GetFont() const;
  // The window's client-area device context; every one handed out is given back to ReleaseDC.
  CDC* GetDC();
  // 1 when the context came from this window's GetDC, else 0 (and nothing is released).
  int ReleaseDC(CDC* dc);

  // A message box owned by this window (in a CWnd member it hides the Windows function of the
  // same name: that one is reached as ::MessageBox).
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

  void SetWindowText(LPCTSTR text);
  int GetWindowText(LPTSTR text, int maxCount) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int cmdShow);
  BOOL IsWindowVisible() const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* newParent);
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  void ScreenToClient(LPRECT) const {}
  void ClientToScreen(LPRECT) const {}
  // A control's "screen" is its dialog's client area: the point moves by the window's origin.
  void ClientToScreen(LPPOINT point) const;
  void ScreenToClient(LPPOINT point) const;
  // A child window of a class registered with RegisterClass (or a control class), over the
  // parent's client rectangle; its messages go through this object's message map.
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                      UINT id, void* context = nullptr);
  CWnd* SetCapture();
  static CWnd* GetCapture();
  void Invalidate(BOOL = TRUE) {}
  void UpdateWindow() {}
  void SetRedraw(BOOL = TRUE) {}
  void CenterWindow(CWnd* = nullptr) {}
  BOOL SetForegroundWindow() { return TRUE; }

  CWnd* GetDlgItem(int id) const;
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, CString& text) const;
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queued on the dialog loop and delivered once the current action has run.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Moves values between the controls and the members (DoDataExchange); FALSE when a value
  // did not validate (the user was told).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // WM_GETFONT and WM_SETFONT; 0 for the rest.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The framework's handlers of window messages: the default processing.
  afx_msg void OnPaint() {}
  afx_msg void OnMouseMove(UINT, CPoint) {}
  afx_msg void OnLButtonDown(UINT, CPoint) {}
  afx_msg void OnLButtonUp(UINT, CPoint) {}
  afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
  afx_msg void OnCaptureChanged(CWnd*) {}
  virtual void DoDataExchange(class CDataExchange*) {}
  virtual void PostNcDestroy() {}
  // The window class a detached state of this object takes.
  virtual const char* HeadlessClass() const { return "Static"; }

 public:
  // The stand-in's window behind this object (the attached one or a detached state of its own).
  standin::HeadlessWindow& Headless() const;

 private:
  mutable std::unique_ptr<standin::HeadlessWindow> m_detached;
};

HOST_API_END
