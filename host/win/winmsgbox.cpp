// Headless message boxes: each box is logged and answered by the installed handler.
#include "afxwin.h"
#include "standin_win.h"
#include "standin_wintables.h"

namespace {
// Shared by every box: the handler that answers, the log that keeps each box in call order, and
// the caption used by AfxMessageBox and by CWnd::MessageBox when it is given no caption.
struct MessageBoxState {
  standin::MessageBoxHandler handler;
  std::vector<standin::MessageBoxRecord> log;
  std::string caption = "AutoCAD";
};
MessageBoxState& state() {
  static MessageBoxState s;
  return s;
}

// The answer is set before the record is logged, so each log entry carries the value the caller
// got back; the handler receives the record with answer still 0, and with no handler installed the
// answer comes from defaultMessageBoxAnswer.
int show(const std::string& text, const std::string& caption, UINT type) {
  standin::MessageBoxRecord box{text, caption, type, 0};
  box.answer = state().handler ? state().handler(box) : standin::defaultMessageBoxAnswer(type);
  state().log.push_back(box);
  return box.answer;
}
}  // namespace

// The owner window is ignored; a null text becomes empty and a null caption becomes "Error", not
// the stored caption.
int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  return show(text ? text : "", caption ? caption : "Error", type);
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  return show(text ? standin::narrow(text) : std::string(), caption ? standin::narrow(caption) : "Error",
              type);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
  return show(standin::utf8(text), state().caption, type);
}

// Without a caption the box shows the application's name, as AfxMessageBox does.
int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  return show(standin::utf8(text), caption ? standin::utf8(caption) : state().caption, type);
}

// The text comes from GetErrorMessage first, then from the string resource messageId, then from
// the fixed sentence; it is shown through AfxMessageBox, so the stored caption applies.
int CException::ReportError(UINT type, UINT messageId) {
  TCHAR text[512];
  CString message;
  if (GetErrorMessage(text, 512))
    message = text;
  else if (messageId)
    message.LoadString(messageId);
  if (message.IsEmpty()) message = _T("No error message is available.");
  return AfxMessageBox(message, type);
}

namespace standin {

void setMessageBoxHandler(MessageBoxHandler handler) {
  state().handler = std::move(handler);
}

// A row per button set, a column per default button; two-button rows repeat their last button.
// Example: MB_YESNO | MB_DEFBUTTON2 gives kind 4 and def 1, so IDNO; an unknown kind above 5 falls
// back to the OK row, a default above 2 to the first button.
int defaultMessageBoxAnswer(UINT type) {
  static const int buttons[][3] = {{IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},
                                   {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                   {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
  UINT kind = type & MB_TYPEMASK;
  if (kind > 5) kind = 0;
  UINT def = (type & MB_DEFMASK) >> 8;
  return buttons[kind][def > 2 ? 0 : def];
}

const std::vector<MessageBoxRecord>& messageBoxLog() {
  return state().log;
}
void clearMessageBoxLog() {
  state().log.clear();
}
void setMessageBoxCaption(const std::string& caption) {
  state().caption = caption;
}
std::string messageBoxCaption() {
  return state().caption;
}

}  // namespace standin
