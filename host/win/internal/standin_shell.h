// Controls of the stand-in shell folder browser, used by cadhost and the tests: a driver plays
// the user who picks a folder (no driver: the user cancels).
#pragma once
#include "windows.h"
#include <functional>
#include <string>
#include <vector>
HOST_API_BEGIN

namespace standin {

// What the browser shows: owner window, title (UTF-8) and the BIF_ flags it was given.
struct FolderBrowserRequest {
  HWND owner = nullptr;
  std::string title;
  UINT flags = 0;
};

// The user's answer. A chosen item with fileSystem false is a virtual folder (such as the
// Control Panel) that has no file-system path; path is then its display name.
struct FolderBrowserAnswer {
  bool chosen = false;
  std::string path;
  bool fileSystem = true;
};

using FolderBrowserDriver = std::function<FolderBrowserAnswer(const FolderBrowserRequest&)>;

// Installs the driver for every following browser; an empty driver cancels them.
void setFolderBrowserDriver(FolderBrowserDriver driver);

// Item lists handed out by the browser and not yet released with CoTaskMemFree.
size_t liveItemIdLists();

}  // namespace standin

HOST_API_END

HOST_API_BEGIN
namespace standin {

// One ShellExecute call as the shell received it (texts in UTF-8, null arguments empty).
struct ShellOpenRecord {
  HWND owner = nullptr;
  std::string verb, file, parameters, directory;
  int showCmd = 0;
};
// Called for every open after it is logged (cadhost prints it); empty: no one is told.
using ShellOpenHandler = std::function<void(const ShellOpenRecord& open)>;
void setShellOpenHandler(ShellOpenHandler handler);
const std::vector<ShellOpenRecord>& shellOpenLog();
void clearShellOpenLog();

}  // namespace standin
HOST_API_END
