// cadhost's EXCEL command: one script line plays the user's own running Excel; EXCEL STATE
// prints what it shows.
// EXCELSTARTS: how many Excel instances were started and workbook files opened, so a script
// shows whether fields over workbooks went to Excel at all.
#include "standin_excel.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "aced.h"
#include "standin_win.h"
#include "standin_cstring.h"

namespace {
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
      continue;
    }
    if (!quoted && (c == ' ' || c == '\t')) {
      if (any || !cur.empty()) out.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur += c;
  }
  if (any || !cur.empty()) out.push_back(cur);
  return out;
}

void excelCommand() {
  TCHAR buf[4096];
  if (acedGetString(1, _T("Excel: "), buf, 4096) != RTNORM) return;
  std::vector<std::string> args = words(standin::utf8(CString(buf)).c_str());
  // STATE prints what the user's Excel shows: workbook, sheet and selection.
  if (args.size() == 1 && CString(args[0].c_str()).CompareNoCase(_T("STATE")) == 0) {
    std::string state = standin::excelUserState();
    standin::hostPrint(CString(_T("\nExcel: ")) +
                       standin::fromUtf8(state.empty() ? "no workbook is shown" : state));
    return;
  }
  std::string error;
  if (!standin::excelScriptCommand(args, error))
    standin::hostPrint(CString(_T("\nExcel: ")) + standin::fromUtf8(error));
}

void excelStarts() {
  CString msg;
  msg.Format(_T("\n%ld Excel instance(s) started, %ld workbook(s) opened."), standin::excelStartCount(),
             standin::excelWorkbookOpenCount());
  standin::hostPrint(msg);
}

const bool registered = (standin::registerHostLineCommand(_T("EXCEL"), excelCommand),
                         standin::registerHostCommand(_T("EXCELSTARTS"), excelStarts), true);
}  // namespace
