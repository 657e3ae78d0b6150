// cadhost: a headless host that loads the plug-ins and runs a script (or standard input)
// line by line, as the host runs a script file.
#include "acedads.h"
#include "standin_linker.h"
#include "aced.h"
#include "dbapserv.h"
#include "dbents.h"
#include "rxdlinkr.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "standin_win.h"
#include "shell_options.h"
#include "standin_wintables.h"
#include "standin_excel.h"
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace {
// The entity added last to the current drawing, as (entlast) gives it: a main entity, never an
// attribute of a block reference or an entity of a block definition.
CString lastEntityHandle() {
  ads_name last;
  if (acdbEntLast(last) != RTNORM) return CString();
  AcDbObjectId id;
  return acdbGetObjectId(id, last) == Acad::eOk ? id.handle().text() : CString();
}

class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : m_in(in) {}
  // The next input line with comments skipped and {name} replaced by the kept handle.
  bool next(CString& line) {
    std::string raw;
    while (std::getline(m_in, raw)) {
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      if (!raw.empty() && raw[0] == ';') continue;
      CString l(CStringA(raw.c_str()));
      if (l.Left(5).CompareNoCase(_T("SETQ ")) == 0) {
        CString name = l.Mid(5);
        name.Trim();
        m_vars[name] = lastEntityHandle();
        continue;
      }
      for (auto& [name, value] : m_vars) l.Replace(CString(_T("{")) + name + _T("}"), value);
      line = l;
      return true;
    }
    return false;
  }

 private:
  std::istream& m_in;
  std::map<CString, CString> m_vars;
};
}  // namespace

int main(int argc, char** argv) {
  ShellOptions opts;
  std::string error;
  if (!parseShellOptions(argc, argv, opts, error)) {
    fprintf(stderr, "cadhost: %s\n%s", error.c_str(), shellUsage());
    return 2;
  }
  applyShellOptions(opts);
  // Message boxes are shown in the transcript and answered with their default button.
  standin::setMessageBoxHandler([](const standin::MessageBoxRecord& box) {
    standin::hostPrint(CString(_T("\n[")) + CString(CStringA(box.caption.c_str())) + _T("] ") +
                       CString(CStringA(box.text.c_str())));
    return standin::defaultMessageBoxAnswer(box.type);
  });
  standin::registerHostCommands();
  if (!opts.noDocument) standin::newDocument();
  if (!opts.noPlugins) {
    CString arx = CString(CStringA(opts.pluginDir.c_str())) + _T("/Tallyver.arx");
    if (acedArxLoad(arx) != RTNORM) standin::hostPrint(CString(_T("\nCannot load ")) + arx + _T("."));
  }

  std::ifstream file;
  if (!opts.script.empty()) {
    file.open(opts.script);
    if (!file) {
      fprintf(stderr, "cadhost: cannot open script %s\n", opts.script.c_str());
      return 2;
    }
  }
  ScriptReader reader(opts.script.empty() ? std::cin : file);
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
  standin::LinkerAccess::sendToAll(AcRx::kQuitMsg, nullptr);
  standin::closeAllDocuments();
  standin::LinkerAccess::unloadAll();
  standin::endAllExcel();
  standin::hostPrint(_T("\n"));
  return 0;
}
