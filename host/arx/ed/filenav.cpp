// acedGetFileNavDialog: the host's own file dialog. The chosen files come back as a chain of
// RTSTR buffers, one full path each, which the caller releases with acutRelRb.
#include "standin_filenav.h"
#include "acutads.h"
#include "standin_cstring.h"
#include "standin_win.h"
#include <climits>
#include <unistd.h>

namespace {
standin::FileNavDriver& driver() {
  static standin::FileNavDriver d;
  return d;
}

std::string utf8OrEmpty(const ACHAR* text) {
  return text ? standin::utf8(text) : std::string();
}

std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  std::string dir = cwd;
  return dir == "/" ? "/" + path : dir + "/" + path;
}

// Flag bit that lets the user choose several files at once.
constexpr int kMultipleSelection = 4096;
}  // namespace

void standin::setFileNavDriver(FileNavDriver d) {
  driver() = std::move(d);
}

int acedGetFileNavDialog(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, const ACHAR* dlgname,
                         int flags, resbuf** result) {
  if (!result) return RTERROR;
  *result = nullptr;
  standin::FileNavRequest request;
  request.title = utf8OrEmpty(title);
  request.defaultName = utf8OrEmpty(defawlt);
  request.extension = utf8OrEmpty(ext);
  request.dialogName = utf8OrEmpty(dlgname);
  request.flags = flags;
  standin::FileNavAnswer answer = driver() ? driver()(request) : standin::FileNavAnswer();
  if (!answer.chosen || answer.paths.empty()) return RTCAN;
  if (answer.paths.size() > 1 && !(flags & kMultipleSelection)) answer.paths.resize(1);
  resbuf* last = nullptr;
  for (const std::string& path : answer.paths) {
    resbuf* rb = acutBuildList(RTSTR, standin::fromUtf8(absolute(path)).GetString(), RTNONE);
    if (!rb) {
      acutRelRb(*result);
      *result = nullptr;
      return RTERROR;
    }
    (last ? last->rbnext : *result) = rb;
    last = rb;
  }
  return RTNORM;
}
