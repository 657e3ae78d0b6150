// cadhost's line for the host's file navigation dialog: the dialog is shown in the transcript as
// "[title] *.ext" and the next "@file PATH ..." line answers it with one or more paths, separated
// by blanks (a path with blanks in double quotes); "@file" alone cancels.
#include "script_reader.h"
#include "standin_cstring.h"
#include "standin_filenav.h"
#include "standin_host.h"
#include "standin_win.h"

namespace {
std::vector<std::string> splitPaths(const CString& text) {
  std::vector<std::string> paths;
  std::string rest = standin::utf8(text), current;
  bool quoted = false, any = false;
  for (char c : rest) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) paths.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) paths.push_back(current);
  return paths;
}
}  // namespace

void installFileNavLines(ScriptReader& reader) {
  standin::setFileNavDriver([&reader](const standin::FileNavRequest& request) {
    CString shown = _T("\n[") + standin::fromUtf8(request.title) + _T("]");
    if (!request.extension.empty()) shown += _T(" *.") + standin::fromUtf8(request.extension);
    standin::hostPrint(shown);
    standin::FileNavAnswer answer;
    CString line, paths;
    if (!takeAnswerLine(reader, _T("@file"), line, paths)) return answer;
    standin::hostPrint(_T("\n") + line);
    answer.paths = splitPaths(paths);
    answer.chosen = !answer.paths.empty();
    return answer;
  });
}
