// The driver of headless dialogs: what a user does to the dialog on top (type into an edit,
// pick an item, tick a box, press a button), with the notifications Windows would send, and
// the text of what the dialog shows. Tests and cadhost's dialog lines go through here.
#pragma once
#include "afxwin.h"
#include <functional>
#include <string>

namespace standin {

struct HeadlessWindow;

// Builds a dialog window and its controls from the template: the given module first, then the
// current resource handle and the chain. Null when no module has the template.
HeadlessWindow* createDialogWindow(UINT id, const std::string& name, HMODULE preferred);
void pumpPostedMessages();

// Modal dialogs open now, the last on top.
class ModalScope {
 public:
  explicit ModalScope(CDialog* dialog);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};
CDialog* topDialog();
std::vector<CDialog*> modalDialogs();

// Called once for each modal dialog after its initialisation; whatever it leaves open is
// cancelled. Empty: no one answers (Cancel).
using DialogDriver = std::function<void(CDialog& dialog)>;
void setDialogDriver(DialogDriver driver);
void driveDialog(CDialog& dialog);
int templateIdOf(const CWnd* dialog);

// A user's actions on the dialog (and its visible child dialogs). Each returns an empty text,
// or why the action cannot be done (no such control, disabled, hidden, no such item).
std::string userSetText(CWnd* dialog, int id, const CString& text);
std::string userSelect(CWnd* dialog, int id, const CString& item);
std::string userSelectIndex(CWnd* dialog, int id, int index);
// Ctrl+click on a list view row: the row joins the selection (or leaves it when it was in).
std::string userToggleRow(CWnd* dialog, int id, const CString& item);
// A click into an edit control that puts the caret before the character at that position.
std::string userPlaceCaret(CWnd* dialog, int id, int position);
std::string userDoubleClick(CWnd* dialog, int id, const CString& item);
std::string userCheck(CWnd* dialog, int id, bool on);
std::string userCheckItem(CWnd* dialog, int id, const CString& item, bool on);
// A click on a button; on a window of a registered class, the pointer moves onto it and the
// left button goes down and up there.
std::string userClick(CWnd* dialog, int id);
// The pointer moves onto the control (id 0: onto the dialog's face, away from every control):
// WM_SETCURSOR and WM_MOUSEMOVE to the window under it, or WM_MOUSEMOVE alone to the window
// holding the capture.
std::string userHover(CWnd* dialog, int id);

// Every visible control: labels, values, items and selection, check marks, disabled state.
std::string describeDialog(const CWnd* dialog);
// The control id as the templates name it (IDC_..., IDOK), or the number.
std::string controlName(const CWnd* dialog, int id);
// The id of a name used in the dialog's templates, a built-in name or a number.
bool controlId(const CWnd* dialog, const std::string& name, int& id);

}  // namespace standin
