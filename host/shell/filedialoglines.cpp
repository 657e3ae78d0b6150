// cadhost's file dialog line: an Open or Save As dialog is shown in the transcript and the next
// "@file PATH" line answers it as the user's typed path.
#include "script_reader.h"
#include "standin_filedialog.h"
#include "standin_host.h"

void installFileDialogLines(ScriptReader& reader) {
  standin::setFileDialogDriver([&reader](const standin::FileDialogRequest& request) {
    CString shown = request.open ? _T("\n[Open]") : _T("\n[Save As]");
    if (!request.filter.empty()) shown += _T(" ") + CString(CStringA(request.filter.c_str()));
    standin::hostPrint(shown);
    standin::FileDialogAnswer answer;
    CString line, path;
    if (!takeAnswerLine(reader, _T("@file"), line, path)) return answer;
    standin::hostPrint(_T("\n") + line);
    answer.chosen = !path.IsEmpty();
    answer.path = CStringA(path).str();
    return answer;
  });
}
