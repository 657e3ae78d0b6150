// Controls of the stand-in's Open and Save As dialogs, used by cadhost and the tests: a driver
// plays the user who types or picks a path (no driver: the user cancels).
#pragma once
#include "windows.h"
#include <functional>
#include <string>
HOST_API_BEGIN

namespace standin {

// What the dialog shows (texts UTF-8; the filter as the program gave it, with '|' separators).
struct FileDialogRequest {
  bool open = true;
  std::string defaultExt, fileName, filter, title;
  DWORD flags = 0;
  bool vistaStyle = true;
  HWND owner = nullptr;
};

// The user's answer: the path as typed. A relative path is made absolute against the current
// directory; the filter does not restrict it.
struct FileDialogAnswer {
  bool chosen = false;
  std::string path;
};

using FileDialogDriver = std::function<FileDialogAnswer(const FileDialogRequest&)>;
void setFileDialogDriver(FileDialogDriver driver);

// GetOpenFileName and GetSaveFileName, with the dialog style that CFileDialog asks for.
BOOL runFileDialog(OPENFILENAMEW& ofn, bool open, bool vistaStyle);
BOOL runFileDialog(OPENFILENAMEA& ofn, bool open, bool vistaStyle);

}  // namespace standin

HOST_API_END
