// cadhost on a script: the input is run line by line as cadhost runs a script file, in a host
// with one new drawing and both plug-ins loaded, all in a scratch folder. Everything is closed
// and unloaded again after each input, so that one input never depends on the one before.
// Lines between ";file NAME" and ";end" are no script lines: they are written to the file NAME
// in the scratch folder first, so that a script can open a drawing (or read a text) it brings.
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
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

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

struct Input {
  std::string script;
  std::vector<std::pair<std::string, std::string>> files;  // name, contents
};

Input SplitFiles(const std::string& bytes) {
  Input input;
  std::istringstream in(bytes);
  std::string line;
  std::pair<std::string, std::string>* file = nullptr;
  while (std::getline(in, line)) {
    const std::string bare = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    if (file && bare == ";end") {
      file = nullptr;
    } else if (file) {
      file->second += line + "\n";
    } else if (bare.compare(0, 6, ";file ") == 0 && bare.size() > 6) {
      input.files.emplace_back(bare.substr(6), std::string());
      file = &input.files.back();
    } else {
      input.script += line + "\n";
    }
  }
  return input;
}

void EmptyScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchDir(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input input = SplitFiles(fuzz::Bytes(data, size));
  // Paths stay inside the scratch folder: a script that names another folder is not run, nor
  // one that brings a file under a name that is no plain file name.
  if (input.script.find('/') != std::string::npos) return 0;
  for (const auto& file : input.files)
    if (file.first.find_first_of(std::string("/\0", 2)) != std::string::npos || file.first == "." ||
        file.first == "..")
      return 0;
  SetUpOnce();
  EmptyScratch();
  for (const auto& [name, contents] : input.files)
    std::ofstream(fuzz::ScratchPath(name.c_str()), std::ios::binary | std::ios::trunc) << contents;
  standin::setRegistryFile(fuzz::ScratchPath("registry.json"));
  std::istringstream in(input.script);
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
