// cadhost's folder line: the shell folder browser is shown in the transcript and the next
// "@folder PATH" line picks the folder.
#include "script_reader.h"
#include "standin_host.h"
#include "standin_shell.h"
#include <climits>
#include <unistd.h>
#include "standin_win.h"
#include "standin_cstring.h"

void installFolderLines(ScriptReader& reader) {
  standin::setFolderBrowserDriver([&reader](const standin::FolderBrowserRequest& request) {
    standin::hostPrint(_T("\n[Browse for folder] ") + standin::fromUtf8(request.title));
    standin::FolderBrowserAnswer answer;
    CString line, path;
    if (!takeAnswerLine(reader, _T("@folder"), line, path)) return answer;
    standin::hostPrint(_T("\n") + line);
    answer.chosen = !path.IsEmpty();
    answer.path = standin::utf8(path);
    // The browser hands back full paths; a relative one is taken from the current directory.
    char cwd[PATH_MAX];
    if (answer.chosen && answer.path[0] != '/' && getcwd(cwd, sizeof cwd))
      answer.path = std::string(cwd) + "/" + answer.path;
    return answer;
  });
}
