// The host's file navigation dialog (acedGetFileNavDialog) as cadhost and the tests drive it: a
// driver plays the user who picks one or more files (no driver: the user cancels).
#pragma once
#include "acedads.h"
#include <functional>
#include <string>
#include <vector>

namespace standin {
HOST_API_BEGIN

// What the dialog shows (texts UTF-8).
struct FileNavRequest {
  std::string title, defaultName, extension, dialogName;
  int flags = 0;
};

// The user's answer: the paths as typed; a relative path is made absolute against the current
// directory. Several paths are accepted only when the flags allow a multiple selection.
struct FileNavAnswer {
  bool chosen = false;
  std::vector<std::string> paths;
};

using FileNavDriver = std::function<FileNavAnswer(const FileNavRequest&)>;
void setFileNavDriver(FileNavDriver driver);

HOST_API_END
}  // namespace standin
