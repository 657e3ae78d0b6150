// cadhost's dialog lines: while a dialog is up the script's "@" lines act on it as a user
// would, and every line and answer goes to the transcript.
#include "script_reader.h"
#include "standin_dialogs.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "standin_wintables.h"
#include "standin_win.h"
#include "standin_cstring.h"
#include "standin_dhtml.h"

namespace {

CString utf8ToText(const std::string& s) {
  return standin::fromUtf8(s);
}

// Splits off the first word of the line.
CString word(CString& rest) {
  rest.TrimLeft();
  int sp = rest.Find(_T(' '));
  CString w = sp < 0 ? rest : rest.Left(sp);
  // With no blank left the whole rest is the word and rest becomes empty.
  rest = sp < 0 ? CString() : rest.Mid(sp + 1);
  return w;
}

// Only "on" or "off", in any case, is accepted; any other word leaves on unchanged and returns
// false.
bool onOff(const CString& w, bool& on) {
  if (w.CompareNoCase(_T("on")) == 0)
    on = true;
  else if (w.CompareNoCase(_T("off")) == 0)
    on = false;
  else
    return false;
  return true;
}

// The line still begins with '@', which Mid(1) drops. An empty result means the line was done; any
// other text is a reason that the dialog driver prints as "** reason.".
std::string runLine(CDialog& dlg, const CString& line) {
  CString rest = line.Mid(1);
  CString verb = word(rest);
  if (verb.CompareNoCase(_T("show")) == 0) {
    CString text = utf8ToText(standin::describeDialog(&dlg));
    text.TrimRight();
    // Every line of the description is indented two spaces under the echoed script line.
    text.Replace(_T("\n"), _T("\n  "));
    standin::hostPrint(_T("\n  ") + text);
    return std::string();
  }
  CString idText = word(rest);
  int id = 0;
  // A hover with no id is passed on with id 0.
  if (verb.CompareNoCase(_T("hover")) == 0) {
    if (!idText.IsEmpty() && !standin::controlId(&dlg, standin::utf8(idText), id))
      return "no control " + standin::utf8(idText);
    return standin::userHover(&dlg, id);
  }
  if (idText.IsEmpty()) return "a control id is needed";
  // A dialog that shows a page takes a click on a page element by the element's id.
  if (verb.CompareNoCase(_T("click")) == 0 && standin::HtmlPage::of(&dlg) &&
      !standin::controlId(&dlg, standin::utf8(idText), id))
    return standin::userClickElement(&dlg, standin::utf8(idText));
  // Every verb from here on needs an id that the dialog knows.
  if (!standin::controlId(&dlg, standin::utf8(idText), id)) return "no control " + standin::utf8(idText);
  if (verb.CompareNoCase(_T("set")) == 0) return standin::userSetText(&dlg, id, rest);
  if (verb.CompareNoCase(_T("select")) == 0) {
    // "#N" selects by index, "+text" toggles a row by its text, anything else selects by text;
    // _ttoi makes "#x" index 0.
    if (rest.Left(1) == _T("#")) return standin::userSelectIndex(&dlg, id, _ttoi(rest.Mid(1)));
    if (rest.Left(1) == _T("+")) return standin::userToggleRow(&dlg, id, rest.Mid(1));
    return standin::userSelect(&dlg, id, rest);
  }
  bool on = true;
  if (verb.CompareNoCase(_T("check")) == 0) {
    if (!onOff(word(rest), on)) return "on or off is needed";
    return standin::userCheck(&dlg, id, on);
  }
  if (verb.CompareNoCase(_T("checkitem")) == 0) {
    rest.TrimRight();
    // The last word is on or off and everything before it is the item, so an item may hold blanks:
    // "Red apple on" checks item "Red apple".
    int sp = rest.ReverseFind(_T(' '));
    if (sp < 0 || !onOff(rest.Mid(sp + 1), on)) return "an item and on or off are needed";
    return standin::userCheckItem(&dlg, id, rest.Left(sp), on);
  }
  if (verb.CompareNoCase(_T("click")) == 0) return standin::userClick(&dlg, id);
  if (verb.CompareNoCase(_T("caret")) == 0) {
    rest.Trim();
    // Only plain digits are a position, so "-1" or "3a" is refused.
    if (rest.IsEmpty() || rest.SpanIncluding(_T("0123456789")) != rest) return "a position is needed";
    return standin::userPlaceCaret(&dlg, id, _ttoi(rest));
  }
  if (verb.CompareNoCase(_T("dblclick")) == 0) return standin::userDoubleClick(&dlg, id, rest);
  return "unknown dialog line @" + standin::utf8(verb);
}

// Names accepted after "@click" when a message box is answered, compared without regard to case,
// with the button id each returns.
const struct {
  const TCHAR* name;
  int id;
} kAnswers[] = {{_T("IDOK"), IDOK},       {_T("IDCANCEL"), IDCANCEL}, {_T("IDABORT"), IDABORT},
                {_T("IDRETRY"), IDRETRY}, {_T("IDIGNORE"), IDIGNORE}, {_T("IDYES"), IDYES},
                {_T("IDNO"), IDNO}};

// The buttons a message box of this type shows.
bool hasButton(UINT type, int id) {
  // Rows follow the MB_ button kinds from MB_OK (0) to MB_RETRYCANCEL (5); a 0 pads a short row
  // and never equals a button id.
  static const int buttons[][3] = {
      {IDOK, 0, 0},     {IDOK, IDCANCEL, 0},   {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
      {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0}};
  UINT kind = type & MB_TYPEMASK;
  // A kind above 5 is checked against the OK-only row.
  if (kind > 5) kind = 0;
  for (int b : buttons[kind])
    if (b == id) return true;
  return false;
}

}  // namespace

void installDialogLines(ScriptReader& reader) {
  standin::setDialogDriver([&reader](CDialog& dlg) {
    CString line;
    // dialogEnded is tested before a line is read, so once the dialog closes the next line is left
    // for whoever reads after it.
    while (!standin::dialogEnded(dlg) && reader.next(line)) {
      CString trimmed = line;
      trimmed.Trim();
      if (trimmed.IsEmpty()) continue;
      standin::hostPrint(_T("\n") + trimmed);
      // A line without '@' is echoed and skipped, not run as a command.
      if (trimmed[0] != _T('@')) {
        standin::hostPrint(_T("\n** A dialog is open: the line is not a dialog line."));
        continue;
      }
      std::string why = runLine(dlg, trimmed);
      if (!why.empty()) standin::hostPrint(_T("\n** ") + utf8ToText(why) + _T("."));
    }
  });
  // Message boxes are shown in the transcript; a following "@click ID" line answers one.
  standin::setMessageBoxHandler([&reader](const standin::MessageBoxRecord& box) {
    standin::hostPrint(CString(_T("\n[")) + utf8ToText(box.caption) + _T("] ") + utf8ToText(box.text));
    CString line;
    // Only peeked, so a line that is not an answer stays unread for the command loop or the next
    // driver.
    if (reader.peek(line)) {
      CString rest = line;
      rest.Trim();
      // The assignment drops the '@' from rest before word splits off the verb.
      if (rest.Left(1) == _T("@") && word(rest = rest.Mid(1)).CompareNoCase(_T("click")) == 0) {
        CString name = word(rest);
        for (auto& a : kAnswers)
          if (name.CompareNoCase(a.name) == 0 && hasButton(box.type, a.id)) {
            // Takes the peeked line out of the reader before it is echoed.
            reader.next(line);
            standin::hostPrint(_T("\n") + line);
            return a.id;
          }
      }
    }
    return standin::defaultMessageBoxAnswer(box.type);
  });
}
