// Data exchange as MFC does it: numbers read from the whole text (spaces around allowed; a real
// number must be finite), written with %d, %u, %ld, %lu or %.15g (%.6g for float); a refused
// value shows MFC's message in the system's language and fails the exchange.
#include "afxwin.h"
#include "afxcmn.h"
#include "standin_window.h"
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include "standin_cstring.h"
#include <limits>

namespace {

// Moves values between a dialog's controls and its members in the direction set by CDataExchange's
// m_bSaveAndValidate: when set, control text or state is read, parsed and checked; otherwise
// members are written into the controls. Each exchange first calls PrepareCtrl or PrepareEditCtrl,
// which record the last control touched. Fail then puts the focus on that control and, for an
// edit, selects all of its text before throwing a CUserException. UpdateData runs DoDataExchange
// and turns that exception into FALSE. Numbers are parsed by readLong and readDouble, and rejected
// input goes through refuse, which shows a prompt in English or Japanese.
enum Prompt { kParseInt, kParseUInt, kParseReal, kRangeInt, kRangeReal, kMaxChars };

// MFC's own prompts (its resources), English and Japanese.
CString prompt(Prompt p) {
  // Both tables are indexed by Prompt, so their entries must stay in the enum's order; %1 and %2
  // are filled in by refuse.
  static const char* en[] = {"Please enter an integer.",
                             "Please enter a positive integer.",
                             "Please enter a number.",
                             "Please enter an integer between %1 and %2.",
                             "Please enter a number between %1 and %2.",
                             "Please enter no more than %1 characters."};
  static const char* ja[] = {"整数を入力してください。",
                             "正の整数を入力してください。",
                             "数値を入力してください。",
                             "%1 から %2 までの整数を入力してください。",
                             "%1 から %2 までの数値を入力してください。",
                             "%1 文字以内で入力してください。"};
  // Only the primary language is compared, so every Japanese sublanguage picks ja and every other
  // language falls back to English.
  bool japanese = PRIMARYLANGID(GetSystemDefaultLangID()) == LANG_JAPANESE;
  return standin::fromUtf8(japanese ? ja[p] : en[p]);
}

// refuse never returns normally, because Fail throws on both of its paths; code after a refusal
// runs only for accepted input.
void refuse(CDataExchange* pDX, Prompt p, const CString& a = CString(), const CString& b = CString()) {
  CString text = prompt(p);
  // A missing argument replaces its placeholder with nothing. For example, kMaxChars with a = "10"
  // gives "Please enter no more than 10 characters."
  text.Replace(_T("%1"), a);
  text.Replace(_T("%2"), b);
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  pDX->Fail();
}

CString textOf(CDataExchange* pDX, int id) {
  CString s;
  // PrepareEditCtrl marks the control as an edit so that Fail will select its text. A missing
  // control yields empty text, which every number parse rejects.
  if (CWnd* c = CWnd::FromHandle(pDX->PrepareEditCtrl(id))) c->GetWindowText(s);
  return s;
}

// As MFC's AfxSetWindowText: an unchanged text is not set again, so no EN_CHANGE follows.
void setText(CDataExchange* pDX, int id, const CString& s) {
  CWnd* c = CWnd::FromHandle(pDX->PrepareEditCtrl(id));
  CString old;
  if (c) c->GetWindowText(old);
  if (c && old != s) c->SetWindowText(s);
}

// The whole text as a number; surrounding spaces are allowed, nothing else.
bool readLong(const CString& text, long long& v) {
  CStringA a(text);
  a.Trim();
  if (a.IsEmpty()) return false;
  char* end = nullptr;
  v = strtoll(a.GetString(), &end, 10);
  return end && *end == 0;
}
// strtod also takes exponents, so " 1e3 " reads as 1000; a trailing character fails as it does in
// readLong.
bool readDouble(const CString& text, double& v) {
  CStringA a(text);
  a.Trim();
  if (a.IsEmpty()) return false;
  char* end = nullptr;
  v = strtod(a.GetString(), &end);
  // Infinities and NaN ("1e400", "nan") are no number a user can mean.
  return end && *end == 0 && std::isfinite(v);
}

// Every integer type is parsed through long long. Unsigned targets reject negative text with the
// "positive integer" prompt: a UINT given "-5" is refused, while "7" stores 7.
template <typename T>
void exchangeInteger(CDataExchange* pDX, int id, T& value, bool isSigned, const TCHAR* format) {
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    bool ok = readLong(textOf(pDX, id), v);
    if (!ok || (!isSigned && v < 0)) refuse(pDX, isSigned ? kParseInt : kParseUInt);
    value = static_cast<T>(v);
  } else {
    CString s;
    // The format passed in must match T (%d for int, %u for UINT, %ld for long), because Format is
    // variadic and does no type checking.
    s.Format(format, value);
    setText(pDX, id, s);
  }
}

// digits is DBL_DIG (15) for double and FLT_DIG (6) for float. When reading a float, "1e39" parses
// as a finite double but exceeds FLT_MAX (about 3.4e38), so it is refused with the number prompt.
template <typename T>
void exchangeReal(CDataExchange* pDX, int id, T& value, int digits) {
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    // A float runs out of range before a double does.
    if (!readDouble(textOf(pDX, id), v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      refuse(pDX, kParseReal);
    value = static_cast<T>(v);
  } else {
    CString s;
    // %.*g takes its precision from digits, so a double 0.1 is shown as "0.1" and not as its full
    // binary expansion.
    s.Format(_T("%.*g"), digits, static_cast<double>(value));
    setText(pDX, id, s);
  }
}

// Uses PrepareCtrl rather than PrepareEditCtrl, so a later Fail focuses this control without
// selecting any text.
standin::HeadlessWindow* control(CDataExchange* pDX, int id) {
  return standin::windowOf(pDX->PrepareCtrl(id));
}

}  // namespace

// The exception is thrown as a heap pointer; UpdateData catches CUserException* and frees it with
// Delete.
void AfxThrowUserException() {
  throw new CUserException;
}

// The id is recorded even when no such control exists, and the edit flag is reset; PrepareEditCtrl
// sets it again afterwards.
HWND CDataExchange::PrepareCtrl(int id) {
  CWnd* c = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  return c ? c->m_hWnd : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND h = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return h;
}

// When writing to controls, Fail throws at once without moving the focus; only while reading does
// it focus the last prepared control.
void CDataExchange::Fail() {
  if (!m_bSaveAndValidate) AfxThrowUserException();
  if (CWnd* c = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(m_idLastControl) : nullptr) {
    c->SetFocus();
    if (m_bEditLastControl) {
      auto& w = c->Headless();
      // Selecting from 0 to the text length highlights the whole entry, so the user can retype it.
      w.selStart = 0;
      w.selEnd = w.text.GetLength();
    }
  }
  AfxThrowUserException();
}

// Exchanges that ran before a failure keep their effect; the FALSE result only reports that one of
// them threw.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// Strings pass through unparsed and unchecked; any length limit comes from a DDV_MaxChars call
// that follows.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate)
    value = textOf(pDX, nIDC);
  else
    setText(pDX, nIDC, value);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  exchangeInteger(pDX, nIDC, value, true, _T("%d"));
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  exchangeInteger(pDX, nIDC, value, false, _T("%u"));
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  exchangeInteger(pDX, nIDC, value, true, _T("%ld"));
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  exchangeReal(pDX, nIDC, value, DBL_DIG);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  exchangeReal(pDX, nIDC, value, FLT_DIG);
}

// A missing control is skipped silently, and value keeps what it had.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  standin::HeadlessWindow* c = control(pDX, nIDC);
  if (!c) return;
  if (pDX->m_bSaveAndValidate)
    value = c->check;
  else
    c->check = value;
}

// nIDC must be the first button of its group. The scan runs from it to the next WS_GROUP sibling
// and counts only radio buttons. Reading gives the index of the last checked button, or -1 when
// none is checked: with three radios and the second checked, value becomes 1. Writing -1 clears
// them all.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  standin::HeadlessWindow* c = control(pDX, nIDC);
  if (!c || !c->parent) return;
  auto& sibs = c->parent->children;
  size_t at = 0;
  while (sibs[at].get() != c) ++at;
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (size_t i = at; i < sibs.size(); ++i) {
    // The check skips i == at, since the first button of the group itself carries WS_GROUP.
    if (i > at && (sibs[i]->style & WS_GROUP)) break;
    UINT type = sibs[i]->buttonType();
    if (sibs[i]->className != "Button" || (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (sibs[i]->check == BST_CHECKED) value = index;
    } else {
      sibs[i]->check = index == value ? BST_CHECKED : BST_UNCHECKED;
    }
    ++index;
  }
}

// A control already attached is left alone, so repeated exchanges attach it only once. A failed
// attach throws without showing any message.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& ctl) {
  if (ctl.m_hWnd) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h || !ctl.Attach(h)) AfxThrowUserException();
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  standin::HeadlessWindow* c = control(pDX, nIDC);
  if (!c) return;
  if (pDX->m_bSaveAndValidate)
    index = c->items.Selection();
  else
    c->items.Select(index);
}

namespace {
void exchangeComboString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
  standin::HeadlessWindow* c = control(pDX, nIDC);
  if (!c) return;
  // CBS_DROPDOWNLIST has both the CBS_SIMPLE and CBS_DROPDOWN bits set, so a masked compare is
  // needed; a CBS_DROPDOWN box alone does not match.
  bool list = (c->style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
  if (pDX->m_bSaveAndValidate) {
    int sel = c->items.Selection();
    // With no selection, a drop-down list yields an empty string, while an editable combo yields
    // whatever has been typed into it.
    value = sel >= 0 ? c->items.Text(sel) : (list ? CString() : c->text);
  } else {
    int i = c->items.Find(-1, value, exact);
    c->items.Select(i);
    // A drop-down list's text changes only when a matching item is found. An editable combo shows
    // the found item's text, or else the value itself.
    if (!list || i >= 0) c->text = i >= 0 ? c->items.Text(i) : value;
  }
}
}  // namespace

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  exchangeComboString(pDX, nIDC, value, false);
}
void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  exchangeComboString(pDX, nIDC, value, true);
}

// List boxes keep their items in the same items model as combo boxes, so the index exchange is
// shared.
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  DDX_CBIndex(pDX, nIDC, index);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  standin::HeadlessWindow* c = control(pDX, nIDC);
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    int sel = c->items.Selection();
    // No selection reads as an empty string.
    value = sel >= 0 ? c->items.Text(sel) : CString();
  } else {
    c->items.Select(c->items.Find(-1, value, false));
  }
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  // The length is counted in CString characters. For example, a value of length 12 with nChars 10
  // is refused.
  if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
    CString n;
    n.Format(_T("%d"), nChars);
    refuse(pDX, kMaxChars, n);
  }
}
// Both bounds are inclusive. Since this runs after the DDX call for the same control, Fail focuses
// that control.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString a, b;
  a.Format(_T("%d"), minVal);
  b.Format(_T("%d"), maxVal);
  refuse(pDX, kRangeInt, a, b);
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString a, b;
  a.Format(_T("%u"), minVal);
  b.Format(_T("%u"), maxVal);
  // Unsigned ranges reuse the integer prompt, with the bounds printed by %u.
  refuse(pDX, kRangeInt, a, b);
}
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString a, b;
  // The bounds are printed with 15 significant digits, in the same way as the values exchanged
  // into edits.
  a.Format(_T("%.*g"), DBL_DIG, minVal);
  b.Format(_T("%.*g"), DBL_DIG, maxVal);
  refuse(pDX, kRangeReal, a, b);
}
