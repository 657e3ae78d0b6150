// What a user does to a headless dialog, with the notifications Windows sends for it: typing
// sends EN_CHANGE, picking from a combo box CBN_DROPDOWN then CBN_SELCHANGE, a list box
// LBN_SELCHANGE (only with LBS_NOTIFY), ticking a check list item CLBN_CHKCHANGE, and a click
// BN_CLICKED; a double-click on a list box item LBN_DBLCLK after the selection. The control acted
// on takes the focus, and an edit control losing it sends EN_KILLFOCUS.
#include "afxcmn.h"
#include "standin_dialogs.h"
#include "standin_resources.h"
#include "standin_window.h"
#include "standin_win.h"

namespace standin {
namespace {
// Simulates a user acting on headless dialogs. Each user* function returns an empty string on
// success, or otherwise the reason the action was refused. usable runs first: it checks that the
// dialog and control exist, are visible and are enabled along the parent chain, then moves the
// focus to the control. The action changes the control's model (text, items, rows or check) and
// sends the notifications Windows would. after() then pumps posted messages so that deferred
// handlers run before the call returns. ModalScope keeps a stack of open modal dialogs, and
// controlName and controlId translate between ids and resource symbols.
std::vector<CDialog*>& stack() {
  static std::vector<CDialog*> s;
  return s;
}
DialogDriver& driver() {
  // The driver is empty until setDialogDriver stores one; driveDialog tests for that before
  // calling it.
  static DialogDriver d;
  return d;
}

// The control by id: the dialog's own first, then those of its visible child dialogs.
HeadlessWindow* find(HeadlessWindow* dlg, int id) {
  if (HeadlessWindow* c = dlg->child(id)) return c;
  // Hidden child dialogs are skipped along with their children, so an id on a hidden page is
  // reported as missing.
  for (HeadlessWindow* page : dlg->childDialogs)
    if (page->visible())
      if (HeadlessWindow* c = find(page, id)) return c;
  return nullptr;
}

std::string usable(CWnd* dialog, int id, HeadlessWindow*& control) {
  HeadlessWindow* dlg = dialog ? windowOf(dialog->m_hWnd) : nullptr;
  if (!dlg) return "no dialog is open";
  if (!dlg->visible()) return "the dialog is hidden";
  // control is set before the visibility and enabled checks, so a caller may see a pointer even
  // when a reason is returned.
  control = find(dlg, id);
  std::string name = controlName(dialog, id);
  if (!control) return "no control " + name;
  if (!control->visible()) return "control " + name + " is hidden";
  // The whole parent chain is checked, so a control inside a disabled child dialog counts as
  // disabled.
  for (HeadlessWindow* w = control; w; w = w->parent)
    if (!w->enabled()) return "control " + name + " is disabled";
  // Whatever the user does to a control, it takes the focus first.
  moveFocus(control);
  return std::string();
}

void after() {
  pumpPostedMessages();
}

void notifyListView(HeadlessWindow* control, int item, UINT oldState, UINT newState) {
  if (!control->parent) return;
  // The structure lives on the stack, which is sufficient because SendMessage returns only after
  // the parent has handled it.
  NMLISTVIEW nm{};
  nm.hdr.hwndFrom = control->handle();
  nm.hdr.idFrom = static_cast<UINT_PTR>(control->id);
  nm.hdr.code = LVN_ITEMCHANGED;
  nm.iItem = item;
  nm.uOldState = oldState;
  nm.uNewState = newState;
  nm.uChanged = LVIF_STATE;
  wrapperOf(control->parent)
      ->SendMessage(WM_NOTIFY, static_cast<WPARAM>(control->id), reinterpret_cast<LPARAM>(&nm));
}

// Only rows whose state actually changes are notified. With rows 0 to 2, row 0 selected and index
// 1: row 0 loses its selected and focused bits, row 1 gains them, and row 2 stays silent.
std::string selectListView(HeadlessWindow* c, int index) {
  if (index < 0 || index >= static_cast<int>(c->rows.size())) return "no such row";
  // A click selects the row alone.
  for (int i = 0; i < static_cast<int>(c->rows.size()); ++i) {
    UINT& s = c->rows[static_cast<size_t>(i)].state;
    UINT old = s;
    UINT want = i == index ? (s | LVIS_SELECTED | LVIS_FOCUSED)
                           : (s & ~static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    if (want == old) continue;
    s = want;
    notifyListView(c, i, old, want);
  }
  return std::string();
}

std::string selectIndex(HeadlessWindow* c, int index) {
  if (c->className == "ComboBox") {
    if (!c->items.Valid(index)) return "no such item";
    // A combo copies the item into its edit text, then sends CBN_SELCHANGE followed by
    // CBN_CLOSEUP, which pairs with the CBN_DROPDOWN sent by dropDown.
    c->items.Select(index);
    c->text = c->items.Text(index);
    notifyParent(c, CBN_SELCHANGE);
    notifyParent(c, CBN_CLOSEUP);
  } else if (c->className == "ListBox") {
    if (!c->items.Valid(index)) return "no such item";
    c->items.Select(index);
    if (c->style & LBS_NOTIFY) notifyParent(c, LBN_SELCHANGE);
  } else if (c->className == "SysListView32") {
    return selectListView(c, index);
  } else {
    return "not a list";
  }
  after();
  return std::string();
}

int itemIndex(HeadlessWindow* c, const CString& item) {
  if (c->className == "SysListView32") {
    // A row is named by its first cell, or by all its cells as @show prints them ("a|b|c"),
    // which tells apart rows that share the first.
    for (size_t i = 0; i < c->rows.size(); ++i)
      if (!c->rows[i].cells.empty() && c->rows[i].cells[0].CompareNoCase(item) == 0)
        return static_cast<int>(i);
    for (size_t i = 0; i < c->rows.size(); ++i) {
      CString whole;
      for (size_t k = 0; k < c->rows[i].cells.size(); ++k)
        whole += (k ? _T("|") : _T("")) + c->rows[i].cells[k];
      if (whole.CompareNoCase(item) == 0) return static_cast<int>(i);
    }
    return -1;
  }
  // Other lists need an exact item match.
  return c->items.Find(-1, item, true);
}

// Opens the drop-down list first: its handler may fill the list.
void dropDown(HeadlessWindow* c) {
  if (c->className != "ComboBox") return;
  notifyParent(c, CBN_DROPDOWN);
  // Pumping before the item is looked up lets fills that were posted from the drop-down handler
  // arrive in time.
  after();
}

// The mouse message goes to the capture's owner, else to the window under the pointer, in that
// window's client coordinates.
void mouseMessage(HeadlessWindow* dlg, HeadlessWindow* over, UINT message, WPARAM keys) {
  // The point is the control's centre, or (0,0) for the dialog. A rect of (10,20,50,40) gives
  // (30,30), which becomes (20,10) once converted to the control's coordinates below.
  POINT at{0, 0};
  if (over) at = POINT{(over->rect.left + over->rect.right) / 2, (over->rect.top + over->rect.bottom) / 2};
  HeadlessWindow* target = windowOf(::GetCapture());
  HeadlessWindow* under = over ? over : dlg;
  // WM_SETCURSOR is sent only when no window holds the capture; it carries HTCLIENT with the mouse
  // message in the high word.
  if (!target) {
    target = under;
    wrapperOf(target)->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(under->handle()),
                                   MAKELPARAM(HTCLIENT, message));
  }
  // The target is looked up again by handle, and the message is dropped when no window answers to
  // it any more.
  if (!windowOf(target->handle())) return;
  if (target != dlg) {
    at.x -= target->rect.left;
    at.y -= target->rect.top;
  }
  wrapperOf(target)->SendMessage(message, keys, MAKELPARAM(at.x, at.y));
}

// Only raw mouse messages are sent; whether a click results is up to the control's own handlers.
std::string mouseClick(HeadlessWindow* dlg, HeadlessWindow* c) {
  mouseMessage(dlg, c, WM_MOUSEMOVE, 0);
  mouseMessage(dlg, c, WM_LBUTTONDOWN, MK_LBUTTON);
  mouseMessage(dlg, c, WM_LBUTTONUP, 0);
  after();
  return std::string();
}

// A custom-class control receives mouse messages instead of BN_CLICKED. For buttons, an auto check
// box toggles, an auto three-state box cycles unchecked, checked, indeterminate, and an auto radio
// button checks itself and clears its group. Any other button type keeps its state, so its
// BN_CLICKED handler must change it.
std::string click(HeadlessWindow* c) {
  if (c->customClass) return mouseClick(c->parent, c);
  if (c->className != "Button") return "not a button";
  switch (c->buttonType()) {
    case BS_AUTOCHECKBOX:
      c->check = c->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      break;
    case BS_AUTO3STATE:
      c->check = (c->check + 1) % 3;
      break;
    case BS_AUTORADIOBUTTON: {
      // The group runs from the last WS_GROUP control at or before it to the next WS_GROUP one.
      auto& sibs = c->parent->children;
      size_t at = 0;
      while (sibs[at].get() != c) ++at;
      // For siblings A(WS_GROUP), B, C and D(WS_GROUP) with a click on C, first goes back to A;
      // the loop below clears A to C and stops at D.
      size_t first = at;
      while (first > 0 && !(sibs[first]->style & WS_GROUP)) --first;
      for (size_t i = first; i < sibs.size(); ++i) {
        if (i > first && (sibs[i]->style & WS_GROUP)) break;
        if (sibs[i]->className == "Button" && sibs[i]->buttonType() == BS_AUTORADIOBUTTON)
          sibs[i]->check = BST_UNCHECKED;
      }
      c->check = BST_CHECKED;
      break;
    }
    default:
      break;
  }
  notifyParent(c, BN_CLICKED);
  after();
  return std::string();
}
}  // namespace

// Scopes must nest: the destructor pops the last entry whatever it is.
ModalScope::ModalScope(CDialog* dialog) {
  stack().push_back(dialog);
}
ModalScope::~ModalScope() {
  stack().pop_back();
}
CDialog* topDialog() {
  return stack().empty() ? nullptr : stack().back();
}
// Returns a copy, so a caller may keep it while dialogs open and close.
std::vector<CDialog*> modalDialogs() {
  return stack();
}

void setDialogDriver(DialogDriver d) {
  driver() = std::move(d);
}
void driveDialog(CDialog& dialog) {
  if (driver()) driver()(dialog);
}
int templateIdOf(const CWnd* dialog) {
  HeadlessWindow* w = dialog ? windowOf(dialog->m_hWnd) : nullptr;
  return w ? w->templateId : 0;
}

// The whole text is replaced and the caret moved to the end, with EN_UPDATE sent before EN_CHANGE.
// An editable combo also loses its list selection. A drop-down list is refused, as is a read-only
// edit, though the focus has already moved by then.
std::string userSetText(CWnd* dialog, int id, const CString& text) {
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  if (c->className == "Edit") {
    if (c->style & ES_READONLY) return "control " + controlName(dialog, id) + " is read-only";
    c->text = text;
    c->selStart = c->selEnd = text.GetLength();
    notifyParent(c, EN_UPDATE);
    notifyParent(c, EN_CHANGE);
  } else if (c->className == "ComboBox" && (c->style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST) {
    c->text = text;
    c->items.Select(-1);
    notifyParent(c, CBN_EDITUPDATE);
    notifyParent(c, CBN_EDITCHANGE);
  } else {
    return "control " + controlName(dialog, id) + " takes no typing";
  }
  after();
  return std::string();
}

std::string userSelect(CWnd* dialog, int id, const CString& item) {
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  // The drop-down notification is sent before the lookup, so it goes out even when the item turns
  // out to be missing.
  dropDown(c);
  int index = itemIndex(c, item);
  if (index < 0) return "no item \"" + standin::utf8(item) + "\" in " + controlName(dialog, id);
  return selectIndex(c, index);
}

std::string userToggleRow(CWnd* dialog, int id, const CString& item) {
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  if (c->className != "SysListView32") return "control " + controlName(dialog, id) + " is no list view";
  if (c->style & LVS_SINGLESEL) return "control " + controlName(dialog, id) + " selects one row only";
  const int index = itemIndex(c, item);
  if (index < 0) return "no item \"" + standin::utf8(item) + "\" in " + controlName(dialog, id);
  UINT& s = c->rows[static_cast<size_t>(index)].state;
  const UINT old = s;
  // Only this row's LVIS_SELECTED bit flips, and the others keep theirs; since the state always
  // changes, a notification always follows.
  s ^= LVIS_SELECTED;
  notifyListView(c, index, old, s);
  after();
  return std::string();
}

std::string userSelectIndex(CWnd* dialog, int id, int index) {
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  dropDown(c);
  std::string r = selectIndex(c, index);
  return r.empty() ? r : r + " in " + controlName(dialog, id);
}

std::string userPlaceCaret(CWnd* dialog, int id, int position) {
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  if (c->className != "Edit") return "control " + controlName(dialog, id) + " is no edit";
  // Any position from 0 to the text length inclusive is accepted. No notification is sent and
  // nothing is pumped.
  if (position < 0 || position > c->text.GetLength()) return "no such position";
  c->selStart = c->selEnd = position;
  return std::string();
}

std::string userDoubleClick(CWnd* dialog, int id, const CString& item) {
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  if (c->className != "ListBox") return "control " + controlName(dialog, id) + " is no list box";
  int index = itemIndex(c, item);
  if (index < 0) return "no item \"" + standin::utf8(item) + "\" in " + controlName(dialog, id);
  // The first click selects the item, the second one tells the parent.
  why = selectIndex(c, index);
  if (!why.empty()) return why;
  if (c->style & LBS_NOTIFY) notifyParent(c, LBN_DBLCLK);
  after();
  return std::string();
}

std::string userCheck(CWnd* dialog, int id, bool on) {
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  if (c->className != "Button") return "control " + controlName(dialog, id) + " is no check box";
  UINT type = c->buttonType();
  bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  if (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX && type != BS_3STATE && type != BS_AUTO3STATE && !radio)
    return "control " + controlName(dialog, id) + " is no check box";
  if (radio && !on) return "a radio button is cleared by choosing another";
  // A control already in the wanted state succeeds without a click or any notification.
  if ((c->check == BST_CHECKED) == on) return std::string();
  return click(c);
}

std::string userCheckItem(CWnd* dialog, int id, const CString& item, bool on) {
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  int index = itemIndex(c, item);
  if (index < 0) return "no item \"" + standin::utf8(item) + "\" in " + controlName(dialog, id);
  if (c->className == "ListBox") {
    // Only an owner-draw list box counts as a check list box here.
    if (!(c->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
      return "control " + controlName(dialog, id) + " has no check boxes";
    if (!c->items.Enabled(index)) return "the item is disabled";
    if ((c->items.Check(index) == BST_CHECKED) == on) return std::string();
    c->items.SetCheck(index, on ? BST_CHECKED : BST_UNCHECKED);
    notifyParent(c, CLBN_CHKCHANGE);
  } else if (c->className == "SysListView32") {
    if (!(c->listExStyle & LVS_EX_CHECKBOXES))
      return "control " + controlName(dialog, id) + " has no check boxes";
    UINT& s = c->rows[static_cast<size_t>(index)].state;
    UINT old = s;
    // List-view check boxes use state image 2 for checked and 1 for unchecked; a notification goes
    // out only when the state actually changes.
    s = (s & ~static_cast<UINT>(LVIS_STATEIMAGEMASK)) | INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    if (s != old) notifyListView(c, index, old, s);
  } else {
    return "control " + controlName(dialog, id) + " has no check boxes";
  }
  after();
  return std::string();
}

std::string userClick(CWnd* dialog, int id) {
  HeadlessWindow* dlg = dialog ? windowOf(dialog->m_hWnd) : nullptr;
  // OK and Cancel answer to Enter and Escape even where the template has no such button.
  if (dlg && (id == IDOK || id == IDCANCEL) && !find(dlg, id)) {
    if (!dlg->visible()) return "the dialog is hidden";
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    after();
    return std::string();
  }
  HeadlessWindow* c = nullptr;
  std::string why = usable(dialog, id, c);
  if (!why.empty()) return why;
  return click(c);
}

std::string userHover(CWnd* dialog, int id) {
  HeadlessWindow* dlg = dialog ? windowOf(dialog->m_hWnd) : nullptr;
  if (!dlg) return "no dialog is open";
  if (!dlg->visible()) return "the dialog is hidden";
  HeadlessWindow* c = nullptr;
  // An id of 0 hovers over the dialog itself, which mouseMessage then aims at (0,0).
  if (id) {
    std::string why = usable(dialog, id, c);
    if (!why.empty()) return why;
  }
  mouseMessage(dlg, c, WM_MOUSEMOVE, 0);
  after();
  return std::string();
}

std::string controlName(const CWnd* dialog, int id) {
  HeadlessWindow* dlg = dialog ? windowOf(dialog->m_hWnd) : nullptr;
  static const char* builtin[] = {nullptr,   "IDOK",     "IDCANCEL", "IDABORT",
                                  "IDRETRY", "IDIGNORE", "IDYES",    "IDNO"};
  // Ids 1 to 7 always get their fixed names, whatever the templates define.
  if (id >= 1 && id <= 7) return builtin[id];
  // Templates may reuse an id under another name: the one the showing template wrote wins.
  if (dlg)
    if (HeadlessWindow* c = find(dlg, id)) {
      long v = 0;
      if (!c->symbol.empty() && symbolValue(c->module, c->symbol, v) && v == id) return c->symbol;
    }
  if (dlg) {
    // Next come the dialog's module, then each child page's module in order, and finally the
    // decimal id.
    std::string n = symbolName(dlg->module, id);
    if (!n.empty()) return n;
    for (HeadlessWindow* page : dlg->childDialogs) {
      n = symbolName(page->module, id);
      if (!n.empty()) return n;
    }
  }
  return std::to_string(id);
}

bool controlId(const CWnd* dialog, const std::string& name, int& id) {
  if (name.empty()) return false;
  char* end = nullptr;
  // Base 0 reads decimal, hex and octal, so "1000" and "0x3E8" both give 1000 while "010" gives 8.
  // Only text that parses completely as a number skips the symbol lookup.
  long v = strtol(name.c_str(), &end, 0);
  if (end && *end == 0) {
    id = static_cast<int>(v);
    return true;
  }
  HeadlessWindow* dlg = dialog ? windowOf(dialog->m_hWnd) : nullptr;
  std::vector<HeadlessWindow*> windows;
  if (dlg) windows.push_back(dlg);
  if (dlg)
    for (HeadlessWindow* p : dlg->childDialogs) windows.push_back(p);
  // The dialog's module is searched first, then its child pages, then the built-in names such as
  // IDOK.
  for (HeadlessWindow* w : windows)
    if (symbolValue(w->module, name, v)) {
      id = static_cast<int>(v);
      return true;
    }
  if (builtinSymbol(name, v)) {
    id = static_cast<int>(v);
    return true;
  }
  return false;
}

}  // namespace standin
