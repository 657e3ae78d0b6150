// Headless edit, button and static controls.
#include "afxwin.h"
#include "standin_window.h"

// With text "hello" (n = 5): SetSel(4,1) gives 1..4 after the swap, SetSel(2,-1) gives 2..5, and
// SetSel(-1,0) collapses the selection to the old end, held to at most 5.
void CEdit::SetSel(int start, int end, BOOL) {
  auto& w = Headless();
  int n = w.text.GetLength();
  // -1 as the start removes the selection; -1 as the end means the end of the text.
  if (start < 0) {
    w.selStart = w.selEnd = std::min(w.selEnd, n);
    return;
  }
  if (end < 0 || end > n) end = n;
  w.selStart = std::min(start, n);
  w.selEnd = end;
  if (w.selStart > w.selEnd) std::swap(w.selStart, w.selEnd);
}

void CEdit::GetSel(int& start, int& end) const {
  start = Headless().selStart;
  end = Headless().selEnd;
}

DWORD CEdit::GetSel() const {
  return static_cast<DWORD>(MAKELONG(Headless().selStart, Headless().selEnd));
}

// Replaces the selection, clamped to the text's length. The caret is set again after SetWindowText
// so that it ends right after the inserted text, whatever that call does to the selection.
void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
  auto& w = Headless();
  CString t = w.text;
  int s = std::min(w.selStart, t.GetLength()), e = std::min(w.selEnd, t.GetLength());
  CString added(text ? text : _T(""));
  CString result = t.Left(s) + added + t.Mid(e);
  w.selStart = w.selEnd = s + added.GetLength();
  int keep = w.selStart;
  SetWindowText(result);
  w.selStart = w.selEnd = keep;
}

void CEdit::LimitText(int maxChars) {
  // Zero or a negative value clears the limit, and GetLimitText then reports 30000.
  Headless().limitText = maxChars > 0 ? static_cast<UINT>(maxChars) : 0;
}

UINT CEdit::GetLimitText() const {
  UINT l = Headless().limitText;
  return l ? l : 30000;
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  // The first argument is removed from the style and the second added, so ES_READONLY is set or
  // cleared.
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

void CButton::SetCheck(int check) {
  Headless().check = check;
}

int CButton::GetCheck() const {
  return Headless().check;
}

UINT CButton::GetButtonStyle() const {
  // The low byte of the style holds the button type; SetButtonStyle replaces only that byte and
  // keeps the upper bits.
  return Headless().style & 0xFF;
}

void CButton::SetButtonStyle(UINT style, BOOL) {
  auto& w = Headless();
  w.style = (w.style & ~0xFFu) | (style & 0xFF);
}
