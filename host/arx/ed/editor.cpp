// The editor: the command line, prompts answered from the input, and command reactors.
#include "aced.h"
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "standin_rxclass.h"
#include "acutads.h"
#include <cmath>
#include <algorithm>
#include <cstdarg>
#include <deque>
#include <map>
#include <set>

ACRX_HOST_DEFINE_MEMBERS(AcEditorReactor, AcRxObject)
ACRX_HOST_DEFINE_MEMBERS(AcEditor, AcRxObject)

namespace {
// Input sources are read in this order: front, then queued, then provider. The provider returning
// false means the input has ended.
struct EditorState {
  std::deque<CString> front;   // answers pushed by acedCommand
  std::deque<CString> queued;  // input queued for execution after the current command
  std::function<bool(CString&)> provider;
  std::vector<CString> active;  // running commands, outermost first
  // Set when a prompt is cancelled. runCommand saves and clears it around each command, so a
  // nested command's cancel is reported for that command alone.
  bool cancelled = false;
  std::map<CString, standin::HostCommand> hostCommands;  // keys upper case
  std::set<CString> lineCommands;                        // answered by the rest of their line
};
EditorState& state() {
  static EditorState s;
  return s;
}

CString upper(CString s) {
  s.MakeUpper();
  return s;
}

// Leading "_" and "." pick the global and the built-in command; here both are the one command.
CString stripPrefixes(CString name) {
  while (!name.IsEmpty() && (name[0] == _T('_') || name[0] == _T('.'))) name = name.Mid(1);
  return name;
}

void fire(void (AcEditorReactor::*fn)(const ACHAR*), const CString& name) {
  // Reactors are copied so one may remove itself while notified; hasReactor skips any removed
  // meanwhile.
  std::vector<AcEditorReactor*> reactors = standin::EditorAccess::reactors();
  for (AcEditorReactor* r : reactors)
    if (acedEditor->hasReactor(r)) (r->*fn)(name);
}

// Splits "OPEN a.dwg" into the command and its answers; double quotes keep blanks together.
std::vector<CString> splitLine(const CString& line) {
  // Example: OPEN "my file.dwg" gives "OPEN" and "my file.dwg". A lone "" gives one empty part,
  // which answers a prompt with Enter. Quotes inside a word join it to what follows, so a"b c"
  // gives "ab c".
  std::vector<CString> parts;
  CString cur;
  bool quoted = false, any = false;
  for (int i = 0; i < line.GetLength(); ++i) {
    TCHAR c = line[i];
    if (c == _T('"')) {
      quoted = !quoted;
      any = true;
      continue;
    }
    if (!quoted && (c == _T(' ') || c == _T('\t'))) {
      if (any || !cur.IsEmpty()) parts.push_back(cur);
      cur.Empty();
      any = false;
      continue;
    }
    cur += c;
  }
  if (any || !cur.IsEmpty()) parts.push_back(cur);
  return parts;
}

// Returns false for an unknown command without firing any reactor.
bool runCommand(const CString& typed) {
  CString name = stripPrefixes(typed);
  auto host = state().hostCommands.find(upper(name));
  // A "." before the name asks for the host's own command, even where an application
  // registered one of the same name.
  const bool builtIn = typed.Left(typed.GetLength() - name.GetLength()).Find(_T('.')) >= 0 &&
                       host != state().hostCommands.end();
  const AcEdCommandEntry* entry = builtIn ? nullptr : acedRegCmds->lookupCmd(name);
  // A registered name that itself starts with "_" or "." is still found by its full typed form.
  if (!entry && !builtIn) entry = acedRegCmds->lookupCmd(typed);
  if (!entry && host == state().hostCommands.end()) {
    standin::hostPrint(CString(_T("\nUnknown command \"")) + upper(name) + _T("\".  Press F1 for help."));
    return false;
  }
  // Reactors get the entry's global name in upper case, or for a host command the typed name
  // without prefixes, in upper case.
  CString global = entry ? upper(entry->globalName) : upper(name);
  state().active.push_back(global);
  bool wasCancelled = state().cancelled;
  state().cancelled = false;
  fire(&AcEditorReactor::commandWillStart, global);
  bool failed = false;
  try {
    if (entry) {
      HINSTANCE res = entry->resourceHandle;
      if (res) acDocManager->pushResourceHandle(res);
      // The resource handle of the registering module stays current while its function runs.
      entry->function();
      if (res) acDocManager->popResourceHandle();
    } else {
      host->second();
    }
  } catch (...) {
    // Any exception becomes commandFailed and is not thrown on to the caller.
    failed = true;
  }
  bool cancelled = state().cancelled;
  state().cancelled = wasCancelled;
  state().active.pop_back();
  if (failed)
    fire(&AcEditorReactor::commandFailed, global);
  else if (cancelled)
    fire(&AcEditorReactor::commandCancelled, global);
  else
    fire(&AcEditorReactor::commandEnded, global);
  // True only when the command neither threw nor had a prompt cancelled.
  return !failed && !cancelled;
}
}  // namespace

AcEditor* AcEditor::instance() {
  // The editor is created once, put into the system registry under "AcEditor", and never freed.
  static AcEditor* editor = [] {
    auto* e = new AcEditor();
    acrxSysRegistry()->atPut(_T("AcEditor"), e);
    return e;
  }();
  return editor;
}

namespace {
// The host's editor is in the system registry from start-up: an application loaded before any
// command ran finds it there.
[[maybe_unused]] const bool g_editorRegistered = AcEditor::instance() != nullptr;
}  // namespace
// Null and already added reactors are ignored, so each reactor is notified once per event.
void AcEditor::addReactor(AcEditorReactor* r) {
  if (r && !hasReactor(r)) m_reactors.push_back(r);
}
void AcEditor::removeReactor(AcEditorReactor* r) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), r), m_reactors.end());
}
bool AcEditor::hasReactor(const AcEditorReactor* r) const {
  return std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end();
}

namespace standin {

// Pushing in reverse keeps the order: {"a","b"} ends up as a, b, ahead of any answers already
// waiting.
void pushInputFront(const std::vector<CString>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) state().front.push_front(*it);
}
void setInputProvider(std::function<bool(CString&)> provider) {
  state().provider = std::move(provider);
}
void queueForExecution(const std::vector<CString>& lines) {
  for (const CString& l : lines) state().queued.push_back(l);
}
void dropQueuedExecution() {
  state().queued.clear();
}

// Answers from acedCommand come first, then input queued for execution, then the provider.
bool nextInput(CString& line) {
  if (!state().front.empty()) {
    line = state().front.front();
    state().front.pop_front();
    return true;
  }
  // Inside a command, queued input answers its prompts before the script does.
  if (!state().queued.empty()) {
    line = state().queued.front();
    state().queued.pop_front();
    return true;
  }
  // A missing provider, or one returning false, ends the input; readAnswer treats that as a
  // cancel.
  return state().provider && state().provider(line);
}

bool commandActive() {
  return !state().active.empty();
}
CString activeCommand() {
  // The last entry is the innermost running command.
  return state().active.empty() ? CString() : state().active.back();
}

void registerHostCommand(const CString& name, HostCommand fn) {
  // Registering a name again replaces the earlier function, since names are stored in upper case.
  state().hostCommands[upper(name)] = std::move(fn);
}
void registerHostLineCommand(const CString& name, HostCommand fn) {
  registerHostCommand(name, std::move(fn));
  // A line command gets everything after its name as a single answer.
  state().lineCommands.insert(upper(name));
}
void registerHostDrawingCommand(const CString& name, HostCommand fn) {
  // The wrapped command runs only when cmd::workingDrawing() yields a drawing; otherwise it does
  // nothing and still counts as ended.
  registerHostCommand(name, [fn = std::move(fn)] {
    if (cmd::workingDrawing()) fn();
  });
}
// The names come out in upper case and in the map's sorted order.
std::vector<CString> hostCommandNames() {
  std::vector<CString> names;
  for (auto& [n, f] : state().hostCommands) names.push_back(n);
  return names;
}

void runCommandLine(const CString& line) {
  hostPrint(CString(_T("\nCommand: ")) + line);
  std::vector<CString> parts = splitLine(line);
  if (parts.empty()) return;
  std::vector<CString> answers(parts.begin() + 1, parts.end());
  // Example: SAVEAS my file.dwg gives the one answer "my file.dwg". That is the text after the
  // first blank or tab, with outer blanks trimmed.
  if (state().lineCommands.count(upper(stripPrefixes(parts[0]))) && parts.size() > 1) {
    CString rest = line.Mid(line.FindOneOf(_T(" \t")) + 1);
    answers.assign(1, rest.Trim());
  }
  // When selectTableCellAt accepts a single word, no command runs; only the queued input is run.
  if (parts.size() == 1 && selectTableCellAt(parts[0])) {
    runQueuedInput();
    return;
  }
  // Only the answers this line pushes are dropped afterwards. Answers an enclosing acedCommand
  // left waiting stay in place.
  size_t frontBefore = state().front.size();
  pushInputFront(answers);
  runCommand(parts[0]);
  // Answers the command did not read are dropped, not run as commands.
  while (state().front.size() > frontBefore) state().front.pop_front();
  runQueuedInput();
}

void runQueuedInput() {
  // Queued lines run as commands only when no command is active. Inside a command they answer its
  // prompts through nextInput instead.
  while (!state().queued.empty() && !commandActive()) {
    CString line = state().queued.front();
    state().queued.pop_front();
    runCommandLine(line);
  }
}

}  // namespace standin

namespace {
// Reads one answer for a prompt; "*CANCEL*" or the end of input cancels.
int readAnswer(const ACHAR* prompt, CString& answer) {
  // The prompt and then the answer are echoed, as on the host's command line.
  if (prompt) standin::hostPrint(CString(_T("\n")) + prompt);
  if (!standin::nextInput(answer)) {
    state().cancelled = true;
    standin::hostPrint(_T("*Cancel*"));
    return RTCAN;
  }
  standin::hostPrint(answer);
  // The match ignores case, so "*cancel*" also cancels.
  if (answer.CompareNoCase(_T("*CANCEL*")) == 0) {
    state().cancelled = true;
    return RTCAN;
  }
  return RTNORM;
}

}  // namespace

int standin::getInputLine(const ACHAR* prompt, CString& answer) {
  return readAnswer(prompt, answer);
}

int acedGetString(int, const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  CString answer;
  int rc = readAnswer(prompt, answer);
  if (rc != RTNORM) return rc;
  // bufLen counts the terminator: "abc" needs 4. With bufLen 3 the call gives RTINPUTTRUNCATED and
  // result is left unwritten.
  if (static_cast<size_t>(answer.GetLength()) + 1 > bufLen) return RTINPUTTRUNCATED;
  _tcscpy(result, answer);
  return RTNORM;
}
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  // Without a length the buffer is taken to hold 133 characters.
  return acedGetString(cronly, prompt, result, 133);
}

int acedGetPoint(const ads_point, const ACHAR* prompt, ads_point result) {
  CString answer;
  int rc = readAnswer(prompt, answer);
  if (rc != RTNORM) return rc;
  // An empty answer, like Enter, gives RTNONE rather than a point.
  if (answer.IsEmpty()) return RTNONE;
  AcGePoint3d p;
  if (!standin::cmd::parseCoordinates(answer, p)) {
    standin::hostPrint(_T("\nInvalid point."));
    return RTERROR;
  }
  result[0] = p.x;
  result[1] = p.y;
  result[2] = p.z;
  return RTNORM;
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
  CString answer;
  int rc = readAnswer(prompt, answer);
  if (rc != RTNORM) return rc;
  if (answer.IsEmpty()) return RTNONE;
  TCHAR* end = nullptr;
  double v = _tcstod(answer, &end);
  // The whole answer must parse as a number: "2.5" is accepted, "2.5m" stops at 'm' and gives
  // RTERROR. Infinities and NaN are refused as well.
  if (!end || *end || !std::isfinite(v)) return RTERROR;
  *result = v;
  return RTNORM;
}

int acedGetInt(const ACHAR* prompt, int* result) {
  ads_real r = 0;
  int rc = acedGetReal(prompt, &r);
  // The real is cut toward zero, so "2.9" gives 2 and "-2.9" gives -2.
  if (rc == RTNORM) *result = static_cast<int>(r);
  return rc;
}

// Read as a plain string; acedInitGet keeps no keywords, so nothing checks the answer against
// them.
int acedGetKword(const ACHAR* prompt, ACHAR* result) {
  return acedGetString(0, prompt, result);
}
int acedInitGet(int, const ACHAR*) {
  return RTNORM;
}

// Each item is turned into the text a user would type. The first becomes the command and the rest
// become its answers. RTCAN covers an unknown, failed or cancelled command.
int acedCmd(const resbuf* args) {
  std::vector<CString> parts;
  for (const resbuf* rb = args; rb; rb = rb->rbnext) {
    CString s;
    switch (rb->restype) {
      case RTSTR:
        s = rb->resval.rstring;
        break;
      case RTREAL:
        // %.16g keeps enough digits to give back the same double, so 0.1 is written as "0.1".
        s.Format(_T("%.16g"), rb->resval.rreal);
        break;
      case RTSHORT:
        s.Format(_T("%d"), rb->resval.rint);
        break;
      case RTLONG:
        s.Format(_T("%d"), rb->resval.rlong);
        break;
      case RTPOINT:
      case RT3DPOINT:
        // A point becomes "x,y,z" text, for example "1,2,0", which is the form parseCoordinates
        // reads back.
        s.Format(_T("%.16g,%.16g,%.16g"), rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        break;
      case RTNONE:
        break;
      default:
        // An unsupported type fails before anything runs.
        return RTERROR;
    }
    if (rb->restype != RTNONE) parts.push_back(s);
  }
  if (parts.empty()) return RTNORM;
  size_t frontBefore = state().front.size();
  standin::pushInputFront(std::vector<CString>(parts.begin() + 1, parts.end()));
  bool ok = runCommand(parts[0]);
  while (state().front.size() > frontBefore) state().front.pop_front();
  return ok ? RTNORM : RTCAN;
}

int acedCommand(int type, ...) {
  va_list ap;
  va_start(ap, type);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // Arguments are read in pairs, a type and then its value, until RTNONE or 0.
  for (int t = type; t != RTNONE && t != 0; t = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(t);
    switch (t) {
      case RTSTR: {
        const ACHAR* s = va_arg(ap, const ACHAR*);
        // A null string is stored as an empty one, which answers a prompt with Enter.
        rb->resval.rstring = static_cast<ACHAR*>(malloc((_tcslen(s ? s : _T("")) + 1) * sizeof(ACHAR)));
        _tcscpy(rb->resval.rstring, s ? s : _T(""));
        break;
      }
      case RTREAL:
      case RTANG:
        rb->resval.rreal = va_arg(ap, double);
        break;
      case RTSHORT:
        rb->resval.rint = static_cast<short>(va_arg(ap, int));
        break;
      case RTLONG:
        // Two-dimensional points are still read as three doubles, so the caller must pass three.
        rb->resval.rlong = va_arg(ap, int32_t);
        break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p[i];
        break;
      }
      default:
        // On an unknown type the partly built list is freed and nothing runs.
        acutRelRb(rb);
        acutRelRb(head);
        va_end(ap);
        return RTERROR;
    }
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  va_end(ap);
  int rc = acedCmd(head);
  // The list is freed after acedCmd has turned it into text.
  acutRelRb(head);
  return rc;
}

// The host's LISP reader understands what plug-ins queue: (command "NAME" "answer" ...).
int ads_queueexpr(const ACHAR* expr) {
  if (!expr) return RTERROR;
  CString e(expr);
  e.Trim();
  // Only the form (command ...) is accepted; "(command " is nine characters long.
  if (e.Left(9).CompareNoCase(_T("(command ")) != 0 || e.Right(1) != _T(")")) return RTERROR;
  std::vector<CString> lines;
  // The body runs from after "(command " to before the closing parenthesis.
  CString body = e.Mid(9, e.GetLength() - 10);
  // Only the double-quoted strings become lines; numbers and symbols are skipped. Example:
  // (command "LINE" "0,0" "1,1" "") queues LINE, 0,0, 1,1 and an empty line.
  for (int i = 0; i < body.GetLength();) {
    if (body[i] == _T('"')) {
      int end = body.Find(_T('"'), i + 1);
      // An unclosed quote fails the whole call, and nothing is queued.
      if (end < 0) return RTERROR;
      lines.push_back(body.Mid(i + 1, end - i - 1));
      i = end + 1;
    } else {
      ++i;
    }
  }
  standin::queueForExecution(lines);
  return RTNORM;
}
