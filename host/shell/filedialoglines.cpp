// cadhost's file dialog line: an Open or Save As dialog is shown in the transcript and the next
// "@file PATH" line answers it as the user's typed path.
#include "script_reader.h"
#include "standin_filedialog.h"
#include "standin_host.h"
#include "standin_win.h"
#include "standin_cstring.h"

void installFileDialogLines(ScriptReader& reader) {
  standin::setFileDialogDriver([&reader](const standin::FileDialogRequest& request) {
    CString shown = request.open ? _T("\n[Open]") : _T("\n[Save As]");
    if (!request.filter.empty()) shown += _T(" ") + standin::fromUtf8(request.filter);
    standin::hostPrint(shown);
    standin::FileDialogAnswer answer;
    CString line, path;
    if (!takeAnswerLine(reader, _T("@file"), line, path)) return answer;
    standin::hostPrint(_T("\n") + line);
    answer.chosen = !path.IsEmpty();
    answer.path = standin::utf8(path);
    return answer;
  });
}
