// CWnd over the headless window states: text, style, focus, the message map dispatch and the
// wrappers that GetDlgItem hands out.
#include "afxwin.h"
#include "afxcmn.h"
#include "standin_window.h"
#include "standin_dialogs.h"
#include "standin_win.h"
#include <memory>
#include <algorithm>
#include <deque>
#include <set>

namespace standin {
namespace {
// Never destroyed: windows held by statics (the command line, say) are destroyed at exit after it.
std::set<const HeadlessWindow*>& live() {
  // Every HeadlessWindow adds itself here when built and removes itself when destroyed; windowOf
  // accepts a handle only while its window is in this set.
  static auto* s = new std::set<const HeadlessWindow*>;
  return *s;
}
// The window holding the focus, if any; a window's destructor clears it when that window goes.
HeadlessWindow* g_focus = nullptr;
// This is kept as a handle rather than a pointer, and GetCapture checks it against the live set
// before returning it.
HWND g_capture = nullptr;

// One message queued by PostMessage, delivered in order by pumpPostedMessages.
struct Posted {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::deque<Posted>& posted() {
  static std::deque<Posted> q;
  return q;
}
}  // namespace

HeadlessWindow::HeadlessWindow() {
  live().insert(this);
}
// The destructor clears the focus, the capture and the permanent wrapper's handle, so none of them
// point at the dead window; it then destroys the children it owns.
HeadlessWindow::~HeadlessWindow() {
  if (g_focus == this) g_focus = nullptr;
  // A window destroyed while it holds the capture lets it go.
  if (g_capture == handle()) g_capture = nullptr;
  if (permanent) permanent->m_hWnd = nullptr;
  children.clear();
  live().erase(this);
}

// This is a linear search by control id, and the first child with that id wins; it gives null when
// none has it.
HeadlessWindow* HeadlessWindow::child(int childId) const {
  for (auto& c : children)
    if (c->id == childId) return c.get();
  return nullptr;
}

// A handle is the window's own address; it is turned back into a pointer only when that window is
// still live, otherwise null.
HeadlessWindow* windowOf(HWND hwnd) {
  auto* w = reinterpret_cast<HeadlessWindow*>(hwnd);
  return live().count(w) ? w : nullptr;
}
bool isHeadlessWindow(HWND hwnd) {
  return windowOf(hwnd) != nullptr;
}
HeadlessWindow* focusWindow() {
  return g_focus;
}
void setFocusWindow(HeadlessWindow* w) {
  g_focus = w;
}
// The new focus is set before the old Edit control's parent hears EN_KILLFOCUS, so the handler
// sees the new focus; giving the focus to the window that already has it sends nothing.
void moveFocus(HeadlessWindow* w) {
  HeadlessWindow* old = g_focus;
  g_focus = w;
  if (old && old != w && old->className == "Edit") notifyParent(old, EN_KILLFOCUS);
}

// A permanent owner (from Create or Attach) comes first; otherwise one temporary wrapper of the
// class that matches the window class is made on first use, owned by the window, and reused until
// the window dies or is attached.
CWnd* wrapperOf(HeadlessWindow* w) {
  if (!w) return nullptr;
  if (w->permanent) return w->permanent;
  if (!w->temporary) {
    const std::string& c = w->className;
    CWnd* wrap;
    if (c == "ComboBox")
      wrap = new CComboBox;
    else if (c == "ListBox")
      wrap = (w->style & LBS_OWNERDRAWFIXED) ? new CCheckListBox : new CListBox;
    else if (c == "Edit")
      wrap = new CEdit;
    else if (c == "Button")
      wrap = new CButton;
    else if (c == "SysListView32")
      wrap = new CListCtrl;
    else if (c == "Static")
      wrap = new CStatic;
    else
      wrap = new CWnd;
    // The wrapper shares the handle but does not become the permanent owner, so Attach can still
    // claim the window, which discards this wrapper.
    wrap->m_hWnd = w->handle();
    w->temporary.reset(wrap);
  }
  return w->temporary.get();
}

// The parent gets WM_COMMAND synchronously, with the control id in the low word, the code in the
// high word, and the control's handle in lParam; a control with no parent notifies no one.
void notifyParent(HeadlessWindow* control, UINT code) {
  if (!control || !control->parent) return;
  CWnd* parent = wrapperOf(control->parent);
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(control->id, code), reinterpret_cast<LPARAM>(control->handle()));
}

// The painted record is cleared first, so after the call it holds only what this WM_PAINT drew.
void paintWindow(HeadlessWindow* w) {
  if (!w) return;
  w->painted.clear();
  wrapperOf(w)->SendMessage(WM_PAINT);
}

// Each message leaves the queue before it is sent, so messages that a handler posts are delivered
// in this same loop; messages for windows destroyed since posting are dropped.
void pumpPostedMessages() {
  while (!posted().empty()) {
    Posted p = posted().front();
    posted().pop_front();
    if (HeadlessWindow* w = windowOf(p.hwnd)) wrapperOf(w)->SendMessage(p.message, p.wParam, p.lParam);
  }
}

}  // namespace standin

using standin::HeadlessWindow;

// --- message maps ------------------------------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root map has only its end marker, and its null base ends FindEntry's walk up the chain.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr, AFX_NO_MORE}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

// The search runs from the most derived map to its bases; WM_COMMAND and WM_NOTIFY entries need
// the same code and an id within nID..nLastID, so an entry for 100..105 with code 0 answers
// OnCmdMsg(103, 0); any other message takes the first entry with that message.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != message) continue;
      if (message == WM_COMMAND || message == WM_NOTIFY) {
        if (e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
      } else {
        return e;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, static_cast<UINT>(code), id);
  if (!e) return FALSE;
  // Range handlers receive the command id; plain handlers take no arguments.
  if (e->nSig == AfxSigCmd_RANGE)
    (this->*(e->pfnRange))(id);
  else
    (this->*(e->pfn))();
  return TRUE;
}

// --- CWnd ----------------------------------------------------------------------------------------

CWnd::CWnd() = default;
// The window outlives the object; only the permanent link is cleared, and only when it points
// here.
CWnd::~CWnd() {
  if (HeadlessWindow* w = standin::windowOf(m_hWnd))
    if (w->permanent == this) w->permanent = nullptr;
}

// Without a live window, the object makes its own detached state once, with the class from
// HeadlessClass and a visible child style, so setters called before Create or Attach have
// somewhere to write.
HeadlessWindow& CWnd::Headless() const {
  if (HeadlessWindow* w = standin::windowOf(m_hWnd)) return *w;
  if (!m_detached) {
    m_detached.reset(new HeadlessWindow);
    m_detached->className = HeadlessClass();
    m_detached->style = WS_CHILD | WS_VISIBLE;
  }
  return *m_detached;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  return standin::wrapperOf(standin::windowOf(hwnd));
}
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  HeadlessWindow* w = standin::windowOf(hwnd);
  return w ? w->permanent : nullptr;
}

BOOL CWnd::Attach(HWND hwnd) {
  HeadlessWindow* w = standin::windowOf(hwnd);
  // This fails for a handle that is not live, for an object that already has a window, and for a
  // window that another object already owns.
  if (!w || m_hWnd || w->permanent) return FALSE;
  // What was set on the object before it had a window carries over (a list filled early).
  if (m_detached && w->items.Count() == 0) w->items = m_detached->items;
  // The font carries over only when the window has none.
  if (m_detached && !w->font) w->font = m_detached->font;
  m_detached.reset();
  w->permanent = this;
  // Any wrapper that GetDlgItem or FromHandle gave out for this window is deleted here, so
  // pointers to it must not be kept across Attach.
  w->temporary.reset();
  m_hWnd = hwnd;
  return TRUE;
}

// The window stays alive without an owner; later lookups get a temporary wrapper for it.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (HeadlessWindow* w = standin::windowOf(h))
    if (w->permanent == this) w->permanent = nullptr;
  m_hWnd = nullptr;
  return h;
}

// This fails when the parent has no such control or when that control already has a permanent
// owner.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  CWnd* item = parent->GetDlgItem(static_cast<int>(id));
  return item ? Attach(item->m_hWnd) : FALSE;
}

BOOL CWnd::DestroyWindow() {
  HeadlessWindow* w = standin::windowOf(m_hWnd);
  if (!w) return FALSE;
  // The capture is let go while the window still exists, so its WM_CAPTURECHANGED handler runs on
  // a live window.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (w->parent) {
    auto& pages = w->parent->childDialogs;
    pages.erase(std::remove(pages.begin(), pages.end(), w), pages.end());
    // A control belongs to its parent's list: it leaves the list, then goes.
    auto& controls = w->parent->children;
    for (auto it = controls.begin(); it != controls.end(); ++it)
      if (it->get() == w) {
        // The unique_ptr gives up the window before it is erased, so the list does not delete it;
        // the delete below does.
        it->release();
        controls.erase(it);
        break;
      }
  }
  // The list is copied, because each child dialog's DestroyWindow removes it from w->childDialogs;
  // only dialogs with a permanent owner are destroyed here.
  for (HeadlessWindow* page : std::vector<HeadlessWindow*>(w->childDialogs))
    if (CWnd* p = page->permanent) p->DestroyWindow();
  // The wrapper GetDlgItem handed out belongs to the window: when it is this object, it outlives
  // the window until this call is done with it.
  std::unique_ptr<CWnd> self;
  // Deleting w would otherwise delete this object through the window's temporary slot; self keeps
  // it alive until this function returns, after PostNcDestroy.
  if (w->temporary.get() == this) self = std::move(w->temporary);
  delete w;
  m_hWnd = nullptr;
  PostNcDestroy();
  return TRUE;
}

void CWnd::SetFont(CFont* font, BOOL) {
  Headless().font = font ? static_cast<HFONT>(*font) : nullptr;
}
CFont* CWnd::GetFont() const {
  HFONT f = Headless().font;
  return f ? CFont::FromHandle(f) : nullptr;
}

void CWnd::SetWindowText(LPCTSTR text) {
  HeadlessWindow& w = Headless();
  w.text = text ? text : _T("");
  // An edit control tells its parent of every change of its text, the program's own included.
  if (w.className == "Edit") standin::notifyParent(&w, EN_CHANGE);
}
// At most maxCount - 1 characters are copied, then a terminator; for example, "Hello" with
// maxCount 4 gives "Hel" and returns 3.
int CWnd::GetWindowText(LPTSTR text, int maxCount) const {
  if (!text || maxCount <= 0) return 0;
  const CString& s = Headless().text;
  int n = std::min(s.GetLength(), maxCount - 1);
  std::copy(s.GetString(), s.GetString() + n, text);
  text[n] = 0;
  return n;
}
void CWnd::GetWindowText(CString& text) const {
  text = Headless().text;
}
int CWnd::GetWindowTextLength() const {
  return Headless().text.GetLength();
}

BOOL CWnd::EnableWindow(BOOL enable) {
  HeadlessWindow& w = Headless();
  // Returns whether the window was disabled before the call.
  BOOL wasDisabled = !w.enabled();
  if (enable)
    w.style &= ~static_cast<DWORD>(WS_DISABLED);
  else
    w.style |= WS_DISABLED;
  return wasDisabled;
}
BOOL CWnd::IsWindowEnabled() const {
  return Headless().enabled();
}
BOOL CWnd::ShowWindow(int cmdShow) {
  HeadlessWindow& w = Headless();
  BOOL was = w.visible();
  // Any command other than SW_HIDE shows the window; the return is the visibility before the
  // change.
  if (cmdShow == SW_HIDE)
    w.style &= ~static_cast<DWORD>(WS_VISIBLE);
  else
    w.style |= WS_VISIBLE;
  return was;
}
// Visible when it and every window above it are shown.
BOOL CWnd::IsWindowVisible() const {
  for (const HeadlessWindow* w = &Headless(); w; w = w->parent)
    if (!w->visible()) return FALSE;
  return TRUE;
}
int CWnd::GetDlgCtrlID() const {
  return Headless().id;
}
int CWnd::SetDlgCtrlID(int id) {
  int old = Headless().id;
  Headless().id = id;
  return old;
}
DWORD CWnd::GetStyle() const {
  return Headless().style;
}
DWORD CWnd::GetExStyle() const {
  return Headless().exStyle;
}
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  HeadlessWindow& w = Headless();
  DWORD old = w.style;
  // Bits are removed before they are added, so a bit named in both ends up set; style 0x3 with
  // remove 0x1 and add 0x1 stays 0x3 and returns FALSE.
  w.style = (w.style & ~remove) | add;
  return old != w.style;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  HeadlessWindow& w = Headless();
  DWORD old = w.exStyle;
  w.exStyle = (w.exStyle & ~remove) | add;
  return old != w.exStyle;
}
CWnd* CWnd::GetParent() const {
  return standin::wrapperOf(Headless().parent);
}
CWnd* CWnd::SetParent(CWnd* newParent) {
  HeadlessWindow& w = Headless();
  CWnd* old = GetParent();
  HeadlessWindow* np = newParent ? standin::windowOf(newParent->m_hWnd) : nullptr;
  // The old parent's wrapper is returned even when nothing moves.
  if (w.parent == np) return old;
  // Only dialogs move between parents here: controls stay with the dialog that owns them.
  if (w.className != "#32770") return old;
  if (w.parent) {
    auto& pages = w.parent->childDialogs;
    pages.erase(std::remove(pages.begin(), pages.end(), &w), pages.end());
  }
  w.parent = np;
  // A null new parent leaves the dialog without any parent.
  if (np) np->childDialogs.push_back(&w);
  return old;
}
CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  // A handle that is not live clears the focus.
  standin::moveFocus(standin::windowOf(m_hWnd));
  return old;
}
CWnd* CWnd::GetFocus() {
  return standin::wrapperOf(standin::focusWindow());
}
void CWnd::GetWindowRect(LPRECT rect) const {
  if (rect) *rect = Headless().rect;
}
void CWnd::GetClientRect(LPRECT rect) const {
  if (!rect) return;
  const RECT& r = Headless().rect;
  *rect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  // The rectangle is stored as given, and the repaint flag is ignored.
  Headless().rect = RECT{x, y, x + width, y + height};
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

CWnd* CWnd::GetDlgItem(int id) const {
  return standin::wrapperOf(Headless().child(id));
}
void CWnd::SetDlgItemText(int id, LPCTSTR text) {
  if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}
int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  // With no such control the text stays empty and the length returned is 0.
  if (CWnd* c = GetDlgItem(id)) c->GetWindowText(text);
  return text.GetLength();
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  CString s;
  GetDlgItemText(id, s);
  s.Trim();
  CStringA a(s);
  char* end = nullptr;
  long v = strtol(a.GetString(), &end, 10);
  // The trimmed text must be non-empty and read entirely as a number, and negatives need isSigned;
  // " -12 " signed gives -12 returned as a UINT, while unsigned it gives 0 and FALSE, and "12a"
  // fails either way.
  bool ok = !a.IsEmpty() && end && *end == 0 && (isSigned || v >= 0);
  if (translated) *translated = ok;
  return ok ? static_cast<UINT>(v) : 0;
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  CString s;
  if (isSigned)
    s.Format(_T("%d"), static_cast<int>(value));
  else
    s.Format(_T("%u"), value);
  SetDlgItemText(id, s);
}
void CWnd::CheckDlgButton(int id, UINT check) {
  // The check state is stored on the child with no notification, and an id with no control is
  // ignored.
  if (HeadlessWindow* c = Headless().child(id)) c->check = static_cast<int>(check);
}
UINT CWnd::IsDlgButtonChecked(int id) const {
  HeadlessWindow* c = Headless().child(id);
  return c ? static_cast<UINT>(c->check) : 0;
}
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  // Every id in the range gets a state, checked only for checkId; ids without a control are
  // skipped.
  for (int id = firstId; id <= lastId; ++id) CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  // Returns the first checked id in the range, or 0 when none is checked.
  return 0;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Sending is synchronous, through the virtual WindowProc.
  return WindowProc(message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!standin::windowOf(m_hWnd)) return FALSE;
  // Queued until pumpPostedMessages runs; there is no live window to post to, it returns FALSE.
  standin::posted().push_back({m_hWnd, message, wParam, lParam});
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The message map comes first, and DefWindowProc handles only what it leaves.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, result);
  // Other messages match on the message alone, and an entry whose signature has no case below
  // falls through to DefWindowProc.
  const AFX_MSGMAP_ENTRY* e = FindEntry(message, 0, 0);
  if (!e) return FALSE;
  switch (e->nSig) {
    case AfxSig_lwl:
      *result = (this->*(e->pfnMessage))(wParam, lParam);
      return TRUE;
    case AfxSig_vv:
      (this->*(e->pfn))();
      return TRUE;
    case AfxSig_vwp:
      (this->*(e->pfnMouse))(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return TRUE;
    case AfxSig_bWww:
      *result = (this->*(e->pfnSetCursor))(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam),
                                           HIWORD(lParam));
      return TRUE;
    case AfxSig_vW:
      (this->*(e->pfnWnd))(FromHandle(reinterpret_cast<HWND>(lParam)));
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
  // Only the font messages have a default; every other message returns 0.
  if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(Headless().font);
  if (message == WM_SETFONT) Headless().font = reinterpret_cast<HFONT>(wParam);
  return 0;
}

void CWnd::ClientToScreen(LPPOINT point) const {
  if (!point) return;
  // Only this window's own rectangle offsets the point, not its parents'; with left 10 and top 20,
  // the point (5, 5) becomes (15, 25).
  point->x += Headless().rect.left;
  point->y += Headless().rect.top;
}
void CWnd::ScreenToClient(LPPOINT point) const {
  if (!point) return;
  point->x -= Headless().rect.left;
  point->y -= Headless().rect.top;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
  HeadlessWindow* p = parent ? standin::windowOf(parent->m_hWnd) : nullptr;
  // This fails when the object already has a window, when the class name is missing, or when a
  // child style has no live parent.
  if (m_hWnd || !className || ((style & WS_CHILD) && !p)) return FALSE;
  std::string name = standin::utf8(CString(className));
  bool custom = standin::windowClassRegistered(standin::widen(name));
  static const char* controls[] = {"Static", "Button", "Edit", "ComboBox", "ListBox"};
  bool control = std::any_of(std::begin(controls), std::end(controls), [&](const char* c) {
    // The built-in control names match without case; any other class must have been registered.
    return CString(CStringA(c)).CompareNoCase(className) == 0;
  });
  if (!custom && !control) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  auto w = std::make_unique<HeadlessWindow>();
  w->className = name;
  w->customClass = custom;
  w->text = windowName ? windowName : _T("");
  w->id = static_cast<int>(id);
  w->style = style;
  w->rect = rect;
  w->parent = p;
  // The window takes its parent's module.
  w->module = p ? p->module : nullptr;
  w->permanent = this;
  m_detached.reset();
  m_hWnd = w->handle();
  // A child belongs to its parent's list; a top-level window is owned by no container, and
  // DestroyWindow deletes it.
  if (p)
    p->children.push_back(std::move(w));
  else
    w.release();
  return TRUE;
}

CWnd* CWnd::SetCapture() {
  return FromHandle(::SetCapture(m_hWnd));
}
CWnd* CWnd::GetCapture() {
  return FromHandle(::GetCapture());
}

using standin::g_capture;

HWND SetCapture(HWND hwnd) {
  HWND old = g_capture;
  // A handle that is not live clears the capture.
  g_capture = standin::windowOf(hwnd) ? hwnd : nullptr;
  // The old holder hears WM_CAPTURECHANGED only when the capture changes hands, with the new
  // holder's handle; the old handle is returned even if stale.
  if (old && old != g_capture)
    if (HeadlessWindow* w = standin::windowOf(old))
      standin::wrapperOf(w)->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(g_capture));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = g_capture;
  g_capture = nullptr;
  // The former holder is told with an lParam of 0, and the call always reports success.
  if (old)
    if (HeadlessWindow* w = standin::windowOf(old))
      standin::wrapperOf(w)->SendMessage(WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  return standin::windowOf(g_capture) ? g_capture : nullptr;
}

BOOL AfxRegisterClass(WNDCLASS* wndClass) {
  if (!wndClass) return FALSE;
  WNDCLASS existing;
  // A class already registered for that instance counts as success and is not registered again.
  if (GetClassInfo(wndClass->hInstance, wndClass->lpszClassName, &existing)) return TRUE;
  return RegisterClass(wndClass) != 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  // The control id is in the low word and the notification code in the high word.
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return FALSE;
  const AFX_MSGMAP_ENTRY* e = FindEntry(WM_NOTIFY, hdr->code, static_cast<UINT>(hdr->idFrom));
  // An entry with no notify handler counts as unhandled.
  if (!e || !e->pfnNotify) return FALSE;
  (this->*(e->pfnNotify))(hdr, result);
  return TRUE;
}
