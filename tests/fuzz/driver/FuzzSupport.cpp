// The scratch folder of a fuzz target: made on first use, removed at exit.
#include "FuzzSupport.h"
#include <filesystem>
#include <system_error>

namespace fuzz {

const std::string& ScratchDir() {
  // Never destroyed: the handler that removes the folder at exit still reads it.
  static const std::string* dir = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "tallyver-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    return new std::string(pattern);
  }();
  static const bool removeAtExit = (std::atexit([] {
                                      std::error_code ignored;
                                      std::filesystem::remove_all(*dir, ignored);
                                    }),
                                    true);
  (void)removeAtExit;
  return *dir;
}

std::string ScratchPath(const char* name) {
  return ScratchDir() + "/" + name;
}

}  // namespace fuzz
