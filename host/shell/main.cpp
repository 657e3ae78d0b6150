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
#include "standin_menugroups.h"
#include "standin_win.h"
#include "shell_options.h"
#include "standin_wintables.h"
#include "standin_excel.h"
#include "script_run.h"
#include "standin_shell.h"
#include <cstdio>
#include <fstream>
#include <iostream>
#include "standin_cstring.h"

namespace {
// Shell opens are printed, not launched: verb, show mode and what would be opened.
void printShellOpen(const standin::ShellOpenRecord& open) {
  static const char* shows[] = {"SW_HIDE",          "SW_SHOWNORMAL",     "SW_SHOWMINIMIZED",
                                "SW_SHOWMAXIMIZED", "SW_SHOWNOACTIVATE", "SW_SHOW"};
  std::string show =
      open.showCmd >= 0 && open.showCmd <= 5 ? shows[open.showCmd] : std::to_string(open.showCmd);
  std::string text = "\n[Shell " + (open.verb.empty() ? std::string("(default)") : open.verb) + " " + show +
                     "] " + open.file;
  if (!open.parameters.empty()) text += " | parameters: " + open.parameters;
  if (!open.directory.empty()) text += " | in: " + open.directory;
  standin::hostPrint(standin::fromUtf8(text));
}
}  // namespace

int main(int argc, char** argv) {
  ShellOptions opts;
  std::string error;
  if (!parseShellOptions(argc, argv, opts, error)) {
    fprintf(stderr, "cadhost: %s\n%s", error.c_str(), shellUsage());
    return 2;
  }
  std::ifstream file;
  if (!opts.script.empty()) {
    file.open(opts.script);
    if (!file) {
      fprintf(stderr, "cadhost: cannot open script %s\n", opts.script.c_str());
      return 2;
    }
  }
  // The script answers what the plug-ins show while they load, as it answers what comes later:
  // a box of start-up is in the transcript like every other.
  ScriptReader reader(opts.script.empty() ? std::cin : file);
  installScriptDrivers(reader);
  standin::setShellOpenHandler(printShellOpen);

  applyShellOptions(opts);
  standin::registerHostCommands();
  // The menus of the last session are there before any application loads.
  standin::restoreMenus();
  if (!opts.noDocument) standin::newDocument();
  if (!opts.noPlugins) {
    CString arx = standin::fromUtf8(opts.pluginDir) + _T("/Tallyver.arx");
    if (acedArxLoad(arx) != RTNORM) standin::hostPrint(CString(_T("\nCannot load ")) + arx + _T("."));
  }
  runScriptLines(reader);
  standin::rememberMenus();
  shutDownHost();
  standin::hostPrint(_T("\n"));
  return 0;
}
