// Headless GDI: font records behind HFONT handles, device contexts that measure text with the
// selected font, and the bookkeeping that tells a test when a DC was released holding a font.
#include "standin_afxdc.h"
#include "standin_afxcwnd.h"
#include "standin_gdi.h"
#include "standin_window.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include "standin_win.h"

namespace {

// Each font handle is a pointer to one of these records, and a DC measures and paints text from
// its fields. Stock records are static objects and are never freed.
struct FontRecord {
  std::string face;  // UTF-8
  int charWidth;     // pixels a character
  int height;        // pixels
  bool stock;
  bool underline = false;
};

// These are the two stock fonts GetStockObject hands out. Their stock flag stops DeleteObject from
// freeing them and stops the DC destructors from counting them.
FontRecord g_systemFont{"System", 8, 16, true, false};
FontRecord g_guiFont{"MS Shell Dlg", 7, 13, true, false};

// A handle is used directly as the record's address, so any handle passed here must come from
// CreatePointFont, CreateFontIndirect or GetStockObject.
FontRecord* recordOf(HGDIOBJ h) {
  return static_cast<FontRecord*>(h);
}

// Maps a handle to the CFont that answers for it. Owners are the CFont objects whose Create call
// made the record. Wrappers are made by FromHandle for handles with no owner, such as the stock
// fonts, so repeated lookups return the same object.
struct FontObjects {
  std::map<HGDIOBJ, CFont*> owners;    // CFont objects that created the font
  std::map<HGDIOBJ, CFont*> wrappers;  // objects made by FromHandle for the other handles
};
FontObjects& fontObjects() {
  static FontObjects* objects = new FontObjects;  // outlives static destructors of callers
  return *objects;
}

// Frees the wrapper CFont of a handle. The wrapper's handle is cleared first, so its destructor
// (which calls DeleteObject) finds nothing and does not free the record a second time.
void dropWrapper(HGDIOBJ h) {
  auto& w = fontObjects().wrappers;
  auto it = w.find(h);
  if (it == w.end()) return;
  it->second->m_hObject = nullptr;  // the wrapper never owned the font
  delete it->second;
  w.erase(it);
}

// The CPaintDC and CClientDC destructors add to this count; dcsReleasedHoldingFont reads it and
// resetGdiChecks sets it back to zero.
size_t g_dcsReleasedHoldingFont = 0;
// Each CPaintDC and CClientDC takes the next value as its HDC, so the handles handed out in one
// run differ from each other.
uintptr_t g_nextDc = 0x1000;

// Counts characters rather than TCHAR units; a negative count means up to the terminating zero.
// With one-byte TCHAR, a character of two UTF-8 bytes counts once, so "a" followed by such a
// character gives 2. Null text gives 0.
size_t characterCount(LPCTSTR text, int count) {
  if (!text) return 0;
  size_t n = 0;
  for (int i = 0; count < 0 ? text[i] != 0 : i < count; ++i) {
    // Multi-byte text is UTF-8: continuation bytes belong to the character before them.
    if (sizeof(TCHAR) == 1 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    ++n;
  }
  return n;
}

}  // namespace

CGdiObject::~CGdiObject() {
  DeleteObject();
}

// Fonts are the only GDI objects of the headless display so far.
BOOL CGdiObject::DeleteObject() {
  // m_hObject is cleared before anything else, so a second call returns FALSE.
  if (!m_hObject) return FALSE;
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  FontRecord* rec = recordOf(h);
  // Stock records are static: only the handle is dropped.
  if (rec->stock) return TRUE;
  // The owner entry and any wrapper are removed before the record is freed, so neither map is left
  // holding a freed handle.
  fontObjects().owners.erase(h);
  dropWrapper(h);
  delete rec;
  return TRUE;
}

// Fails when this CFont already holds a font or when the size is not positive. For pointSizeTenths
// 100, charWidth is (700+40)/80 = 9 and height is (9600+360)/720+2 = 15. The width never drops
// below 1, and the CDC argument is ignored.
BOOL CFont::CreatePointFont(int pointSizeTenths, LPCTSTR faceName, CDC*) {
  if (m_hObject || pointSizeTenths <= 0) return FALSE;
  auto* rec = new FontRecord;
  rec->face = standin::utf8(CString(faceName));
  rec->charWidth = std::max(1, (pointSizeTenths * 7 + 40) / 80);
  rec->height = (pointSizeTenths * 96 + 360) / 720 + 2;
  rec->stock = false;
  m_hObject = rec;
  // Registering as the owner makes FromHandle return this object for the handle rather than a
  // wrapper.
  fontObjects().owners[m_hObject] = this;
  return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
  if (m_hObject || !lf) return FALSE;
  auto* rec = new FontRecord;
  rec->face = standin::utf8(CString(lf->lfFaceName));
  // A zero lfHeight gives 16; a negative height counts by its size, so -12 gives 12. Without a
  // positive lfWidth the width is half the height, so 12 gives 6, and it is never below 1.
  rec->height = lf->lfHeight ? std::abs(static_cast<int>(lf->lfHeight)) : 16;
  rec->charWidth = lf->lfWidth > 0 ? static_cast<int>(lf->lfWidth) : std::max(1, rec->height / 2);
  rec->stock = false;
  rec->underline = lf->lfUnderline != 0;
  m_hObject = rec;
  fontObjects().owners[m_hObject] = this;
  return TRUE;
}

// An empty CFont fills nothing and returns 0.
int CFont::GetLogFont(LOGFONT* lf) const {
  return m_hObject ? ::GetObject(m_hObject, sizeof(LOGFONT), lf) : 0;
}

// A handle with an owner returns that owner. Any other handle gets one wrapper, made on the first
// call and reused after that, and freed only when DeleteObject runs for that handle. A null handle
// gives null.
CFont* CFont::FromHandle(HFONT font) {
  if (!font) return nullptr;
  auto& objects = fontObjects();
  auto owner = objects.owners.find(font);
  if (owner != objects.owners.end()) return owner->second;
  // operator[] inserts a null entry on the first lookup, and the check below fills it.
  CFont*& wrapper = objects.wrappers[font];
  if (!wrapper) {
    wrapper = new CFont;
    wrapper->m_hObject = font;
  }
  return wrapper;
}

// Any other object id returns null.
HGDIOBJ GetStockObject(int object) {
  switch (object) {
    case SYSTEM_FONT:
      return &g_systemFont;
    case DEFAULT_GUI_FONT:
      return &g_guiFont;
    default:
      return nullptr;
  }
}

// A new DC starts with the system font, so GetTextExtent works before any SelectObject.
CDC::CDC() : m_font(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))) {}

CDC::~CDC() {}

// A null or empty CFont leaves the selection unchanged and returns null. The previous font comes
// back through FromHandle, so for a stock font it is a shared wrapper the caller must not delete.
CFont* CDC::SelectObject(CFont* font) {
  if (!font || !font->m_hObject) return nullptr;
  HFONT old = m_font;
  m_font = static_cast<HFONT>(*font);
  return CFont::FromHandle(old);
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(m_font);
}

// Width is the character count times the font's character width; height is the font's height. With
// the system font (8 wide, 16 high), "abc" gives 24 by 16.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  const FontRecord* rec = recordOf(m_font);
  return CSize(static_cast<int>(characterCount(text, count)) * rec->charWidth, rec->height);
}

CSize CDC::GetTextExtent(const CString& text) const {
  return GetTextExtent(text.GetString(), text.GetLength());
}

// Each of these setters returns the previous value. TextOut reads the current values when it
// records text.
COLORREF CDC::SetTextColor(COLORREF color) {
  COLORREF old = m_textColor;
  m_textColor = color;
  return old;
}
COLORREF CDC::SetBkColor(COLORREF color) {
  COLORREF old = m_bkColor;
  m_bkColor = color;
  return old;
}
int CDC::SetBkMode(int mode) {
  int old = m_bkMode;
  m_bkMode = mode;
  return old;
}

// Records the text, the DC's colours and background mode, and the underline of the selected font
// on the window's painted list. When m_hDrawWnd has no headless window, nothing is recorded and
// the call returns FALSE.
BOOL CDC::TextOut(int x, int y, const CString& text) {
  standin::HeadlessWindow* w = standin::windowOf(m_hDrawWnd);
  if (!w) return FALSE;
  standin::PaintedText p;
  p.x = x;
  p.y = y;
  p.text = text;
  p.textColor = m_textColor;
  p.backColor = m_bkColor;
  p.opaque = m_bkMode == OPAQUE;
  p.underline = recordOf(m_font)->underline;
  w->painted.push_back(p);
  return TRUE;
}

// A null window leaves m_hDrawWnd null, so TextOut on this DC fails.
CPaintDC::CPaintDC(CWnd* wnd) {
  m_hDrawWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  m_hDC = reinterpret_cast<HDC>(g_nextDc++);
  // A paint starts the window's picture afresh.
  if (standin::HeadlessWindow* w = standin::windowOf(m_hDrawWnd)) w->painted.clear();
}

CPaintDC::~CPaintDC() {
  // A DC destroyed while a non-stock font is still selected is counted, which lets a test see a
  // font left selected.
  if (!recordOf(m_font)->stock) ++g_dcsReleasedHoldingFont;
}

// Builds a LOGFONT of either width from the record, with the height negated. The face is copied up
// to LF_FACESIZE-1 elements, so the zero left by value-initialisation ends it. A null out returns
// the full size; otherwise the call copies min(count, size) bytes, or returns 0 when count is not
// positive.
template <class LF>
int logFontOf(HGDIOBJ object, int count, LPVOID out) {
  if (!object) return 0;
  const FontRecord* rec = recordOf(object);
  LF lf{};
  lf.lfHeight = -rec->height;
  lf.lfWidth = rec->charWidth;
  lf.lfWeight = FW_NORMAL;
  lf.lfUnderline = rec->underline ? 1 : 0;
  size_t n = 0;
  for (; n + 1 < LF_FACESIZE && n < rec->face.size(); ++n)
    lf.lfFaceName[n] = static_cast<unsigned char>(rec->face[n]);
  if (!out) return sizeof(LF);
  int size = std::min(count, static_cast<int>(sizeof(LF)));
  if (size <= 0) return 0;
  std::memcpy(out, &lf, static_cast<size_t>(size));
  return size;
}

int GetObjectW(HGDIOBJ object, int count, LPVOID out) {
  return logFontOf<LOGFONTW>(object, count, out);
}
int GetObjectA(HGDIOBJ object, int count, LPVOID out) {
  return logFontOf<LOGFONTA>(object, count, out);
}

// Works like CPaintDC, but the window's painted list is kept.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr) {
  m_hDrawWnd = m_hWnd;
  m_hDC = reinterpret_cast<HDC>(g_nextDc++);
}

// Counts a font left selected, the same way the CPaintDC destructor does.
CClientDC::~CClientDC() {
  if (!recordOf(m_font)->stock) ++g_dcsReleasedHoldingFont;
}

namespace {
// The contexts GetDC handed out, with the window each belongs to.
std::map<CDC*, const CWnd*>& windowDcs() {
  static std::map<CDC*, const CWnd*> dcs;
  return dcs;
}
}  // namespace

// The DC lives on the heap and is recorded with its window; only ReleaseDC on the same window
// deletes it.
CDC* CWnd::GetDC() {
  auto* dc = new CClientDC(this);
  windowDcs()[dc] = this;
  return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
  auto it = windowDcs().find(dc);
  // A DC that is unknown or belongs to another window is left alone, and the call returns 0.
  if (it == windowDcs().end() || it->second != this) return 0;
  windowDcs().erase(it);
  delete dc;
  return 1;
}

namespace standin {

size_t dcsReleasedHoldingFont() {
  return g_dcsReleasedHoldingFont;
}
void resetGdiChecks() {
  g_dcsReleasedHoldingFont = 0;
}

}  // namespace standin
