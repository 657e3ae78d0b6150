// WRITEFILE: a script plays the user editing a text file beside the drawing. The new contents
// replace the old through a temporary file, and the file's last-write time moves at least two
// seconds on, so a script sees a later write even within one clock second.
// COPYFILE: another program saves a file over one beside the drawing (a workbook, say); the
// copy's last-write time moves on the same way.
// FILEREADS: how many files the host's file layer has opened for reading, so a script shows
// whether a field read its source again. DWGREADS: the same for drawing files.
#include "aced.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "standin_files.h"
#include "standin_drawingfiles.h"
#include "standin_filetimes.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <system_error>
#include "standin_win.h"

namespace {
namespace fs = std::filesystem;

// Replaces name with what fill writes into a temporary file beside it; the last-write time of a
// file that was there moves at least two seconds on.
template <typename Fill>
void replaceFile(const CString& name, Fill fill) {
  fs::path path(standin::utf8(name));
  std::error_code ec;
  const standin::LaterWriteTime later(path);
  fs::path temp = path;
  temp += ".~" + std::to_string(getpid()) + ".tmp";
  if (!fill(temp)) {
    fs::remove(temp, ec);
    standin::hostPrint(_T("\nCannot write ") + CString(name) + _T("."));
    return;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    standin::hostPrint(_T("\nCannot write ") + CString(name) + _T("."));
    return;
  }
  later.apply();
}

void writeFile() {
  CString name, text;
  if (standin::getInputLine(_T("File name: "), name) != RTNORM) return;
  if (standin::getInputLine(_T("Text: "), text) != RTNORM) return;
  replaceFile(name, [&](const fs::path& temp) {
    std::ofstream out(temp, std::ios::binary);
    out << standin::utf8(text);
    return static_cast<bool>(out.flush());
  });
}

void copyFile() {
  CString from, to;
  if (standin::getInputLine(_T("Copy from: "), from) != RTNORM) return;
  if (standin::getInputLine(_T("Copy to: "), to) != RTNORM) return;
  replaceFile(to, [&](const fs::path& temp) {
    std::error_code ec;
    return fs::copy_file(fs::path(standin::utf8(from)), temp, fs::copy_options::overwrite_existing, ec);
  });
}

void fileReads() {
  CString msg;
  msg.Format(_T("\n%ld file(s) opened for reading."), standin::filesOpenedForReading());
  standin::hostPrint(msg);
}

void drawingReads() {
  CString msg;
  msg.Format(_T("\n%ld drawing file(s) read."), standin::drawingFilesRead());
  standin::hostPrint(msg);
}

const bool registered = (standin::registerHostCommand(_T("WRITEFILE"), writeFile),
                         standin::registerHostCommand(_T("COPYFILE"), copyFile),
                         standin::registerHostCommand(_T("FILEREADS"), fileReads),
                         standin::registerHostCommand(_T("DWGREADS"), drawingReads), true);

}  // namespace
