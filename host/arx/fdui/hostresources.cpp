// The host's own resource module: its scripts (acadres.rc, acadres.jpn.rc) lie beside the host
// library, as the host's resource library lies beside the program.
#include "standin_fielddialog.h"
#include "standin_win.h"
#include <dlfcn.h>

namespace standin {
HMODULE hostResourceModule() {
  static HMODULE module = [] {
    Dl_info info;
    std::string dir = ".";
    if (dladdr(reinterpret_cast<void*>(&hostResourceModule), &info) && info.dli_fname) {
      std::string lib = info.dli_fname;
      size_t slash = lib.find_last_of('/');
      if (slash != std::string::npos) dir = lib.substr(0, slash);
    }
    return registerModule(dir + "/acadres.dll");
  }();
  return module;
}
}  // namespace standin
