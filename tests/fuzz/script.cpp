// cadhost on a script: the input is run line by line as cadhost runs a script file, in a host
// with one new drawing and both plug-ins loaded, all in a scratch folder. Everything is closed
// and unloaded again after each input, so that one input never depends on the one before.
#include "FuzzSupport.h"
#include "script_run.h"
#include "aced.h"
#include "acedads.h"
#include "dbapserv.h"
#include "rxdlinkr.h"
#include "standin_editor.h"
#include "standin_excel.h"
#include "standin_host.h"
#include "standin_internet.h"
#include "standin_linker.h"
#include "standin_filedialog.h"
#include "standin_menus.h"
#include "standin_shell.h"
#include "standin_registry.h"
#include "standin_win.h"
#include "standin_wintables.h"
#include <dlfcn.h>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  standin::setPrintSink([](const std::string&) {});
  standin::registerHostCommands();
  // A fuzzed update check stays on this machine: nothing listens at the discard port.
  standin::mapWebHost("tallyver.example.com", "127.0.0.1", 9);
  // libFuzzer keeps counting in the coverage counters of every module it has seen: pinned, a
  // plug-in stays mapped when an input unloads it (its next load finds the same copy).
  for (const char* name : {"/Tallyver.arx", "/TallyverEval.dbx"})
    if (!dlopen((std::string(FUZZ_PLUGIN_DIR) + name).c_str(), RTLD_NOW | RTLD_NODELETE)) {
      std::fprintf(stderr, "%s\n", dlerror());
      std::abort();
    }
  // Whatever a script saves or writes lands in the scratch folder.
  if (chdir(fuzz::ScratchDir().c_str()) != 0) std::abort();
}

void EmptyScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchDir(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script = fuzz::Bytes(data, size);
  // Paths stay inside the scratch folder: a script that names another folder is not run.
  if (script.find('/') != std::string::npos) return 0;
  SetUpOnce();
  EmptyScratch();
  standin::setRegistryFile(fuzz::ScratchPath("registry.json"));
  std::istringstream in(script);
  ScriptReader lines(in);
  // Dialogs, message boxes, file dialogs, menus and the folder browser take their answers from
  // the input's lines, as in cadhost, from the plug-ins' start-up on.
  installScriptDrivers(lines);
  standin::newDocument();
  acedArxLoad(CString(CStringA(FUZZ_PLUGIN_DIR "/Tallyver.arx")));
  runScriptLines(lines);
  shutDownHost();
  removeScriptDrivers();
  standin::killAllTimers();
  // The logs of boxes and shell opens would grow from input to input.
  standin::clearMessageBoxLog();
  standin::clearShellOpenLog();
  return 0;
}
