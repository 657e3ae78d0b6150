/*
 * Runs the script's lines as commands until their end or a QUIT or _QUIT line; while it runs,
 * every prompt of a command reads the same reader, so a command's answers follow it in the script.
 * Shut-down sends the quit message to the plug-ins before documents close and modules unload.
 */
#include "script_run.h"
#include "rxdlinkr.h"
#include "standin_editor.h"
#include "standin_excel.h"
#include "standin_host.h"
#include "standin_linker.h"

void runScriptLines(ScriptReader& reader) {
  standin::setInputProvider([&reader](CString& line) { return reader.next(line); });
  standin::runQueuedInput();
  CString line;
  while (reader.next(line)) {
    CString trimmed = line;
    trimmed.Trim();
    if (trimmed.IsEmpty()) continue;
    if (trimmed.CompareNoCase(_T("QUIT")) == 0 || trimmed.CompareNoCase(_T("_QUIT")) == 0) {
      standin::hostPrint(CString(_T("\nCommand: ")) + trimmed);
      break;
    }
    standin::runCommandLine(trimmed);
  }
  standin::setInputProvider(nullptr);
}

void shutDownHost() {
  standin::LinkerAccess::sendToAll(AcRx::kQuitMsg, nullptr);
  standin::closeAllDocuments();
  standin::LinkerAccess::unloadAll();
  standin::endAllExcel();
}
