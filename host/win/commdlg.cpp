// Headless Open and Save As dialogs: the installed driver answers in place of the user, and the
// answer is written back as the dialog would: the full path, its name offset and extension.
#include "standin_filedialog.h"
#include "standin_win.h"
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

// One driver and one last error serve every dialog call in the process; the function-local static
// creates them on first use.
struct FileDialogState {
  standin::FileDialogDriver driver;
  DWORD lastError = 0;
};
FileDialogState& state() {
  static FileDialogState s;
  return s;
}

// A null text becomes empty, so absent title, default extension or file name fields reach the
// driver as empty strings.
std::string utf8(const wchar_t* s) {
  return s ? standin::narrow(s) : std::string();
}
std::string utf8(const char* s) {
  return s ? std::string(s) : std::string();
}

// The zero-separated pairs back in the '|' form that MFC programs write them in.
template <typename C>
std::string filterText(const C* filter) {
  // Each zero-ended part gets a '|' and the whole gets one more, so L"DWG\0*.dwg\0\0" becomes
  // "DWG|*.dwg||"; a null or empty filter stays empty.
  if (!filter) return std::string();
  std::string out;
  for (const C* p = filter; *p;) {
    std::basic_string<C> part(p);
    out += utf8(part.c_str()) + "|";
    p += part.size() + 1;
  }
  return out.empty() ? out : out + "|";
}

// A relative answer is joined to the working directory, without a doubled slash at the root; if
// that directory cannot be read, the path is returned unchanged.
std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  std::string dir = cwd;
  return dir == "/" ? "/" + path : dir + "/" + path;
}

// Wide callers get UTF-16 from the UTF-8 answer; narrow callers get the UTF-8 bytes as they are.
template <typename C>
std::basic_string<C> native(const std::string& s) {
  if constexpr (sizeof(C) == sizeof(wchar_t))
    return standin::widen(s);
  else
    return s;
}

template <typename C>
BOOL run(tagOFN_T<C>& ofn, bool open, bool vistaStyle) {
  // Cleared first, so a cancel after an earlier failure reports 0 rather than the old error.
  state().lastError = 0;
  standin::FileDialogRequest request;
  request.open = open;
  request.defaultExt = utf8(ofn.lpstrDefExt);
  request.fileName = ofn.lpstrFile ? utf8(ofn.lpstrFile) : std::string();
  request.filter = filterText(ofn.lpstrFilter);
  request.title = utf8(ofn.lpstrTitle);
  request.flags = ofn.Flags;
  request.vistaStyle = vistaStyle;
  request.owner = ofn.hwndOwner;
  // A copy is called, so a driver that replaces itself through setFileDialogDriver while answering
  // does not destroy the function that is running.
  standin::FileDialogDriver driver = state().driver;
  standin::FileDialogAnswer answer = driver ? driver(request) : standin::FileDialogAnswer();
  // With no driver, a cancel or an empty path, the result is FALSE with error 0, which callers
  // read as a cancel.
  if (!answer.chosen || answer.path.empty()) return FALSE;
  std::basic_string<C> path = native<C>(absolute(answer.path));
  // Room is needed for the path and its terminator: a 10-character path needs nMaxFile of at least
  // 11.
  if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
    // As Windows does: the first two bytes of the buffer hold the size it would need.
    if (ofn.lpstrFile && ofn.nMaxFile >= 2) ofn.lpstrFile[0] = static_cast<C>(path.size() + 1);
    state().lastError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::copy(path.begin(), path.end(), ofn.lpstrFile);
  ofn.lpstrFile[path.size()] = 0;
  // For "/tmp/a.dwg", nFileOffset is 5 and nFileExtension is 7; a dot before the name, as in
  // "/tmp.d/file", gives extension offset 0.
  size_t slash = path.rfind(C('/'));
  size_t nameAt = slash == std::basic_string<C>::npos ? 0 : slash + 1;
  size_t dot = path.rfind(C('.'));
  ofn.nFileOffset = static_cast<WORD>(nameAt);
  ofn.nFileExtension = static_cast<WORD>(dot == std::basic_string<C>::npos || dot < nameAt ? 0 : dot + 1);
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    std::basic_string<C> name = path.substr(nameAt);
    // A short title buffer gets a cut name that still ends in a terminator.
    size_t n = std::min(name.size(), static_cast<size_t>(ofn.nMaxFileTitle - 1));
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), ofn.lpstrFileTitle);
    ofn.lpstrFileTitle[n] = 0;
  }
  return TRUE;
}

}  // namespace

// A null structure fails without touching the last error; these entry points never ask for the
// Vista-style dialog.
BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
  return ofn ? run(*ofn, true, false) : FALSE;
}
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
  return ofn ? run(*ofn, true, false) : FALSE;
}
BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) {
  return ofn ? run(*ofn, false, false) : FALSE;
}
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) {
  return ofn ? run(*ofn, false, false) : FALSE;
}
DWORD CommDlgExtendedError() {
  return state().lastError;
}

namespace standin {
void setFileDialogDriver(FileDialogDriver driver) {
  state().driver = std::move(driver);
}
// Lets host code choose the Vista style that the Windows entry points always leave off.
BOOL runFileDialog(OPENFILENAMEW& ofn, bool open, bool vistaStyle) {
  return run(ofn, open, vistaStyle);
}
BOOL runFileDialog(OPENFILENAMEA& ofn, bool open, bool vistaStyle) {
  return run(ofn, open, vistaStyle);
}
}  // namespace standin
