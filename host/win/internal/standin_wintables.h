// Controls of the stand-in window, process and message-box tables, used by the stand-in's own
// programs (Excel), cadhost and the tests; no plug-in includes this.
#pragma once
#include "windows.h"
#include <functional>
#include <string>
#include <vector>

HOST_API_BEGIN
namespace standin {

// Processes: another program's process shows up under an id; ending it (TerminateProcess)
// calls its end handler once, then the id is gone.
DWORD createProcess(const std::string& imageName, std::function<void(UINT exitCode)> onEnd);
void endProcess(DWORD processId);  // the program ended by itself: no handler call
bool processExists(DWORD processId);
std::string processImageName(DWORD processId);
size_t openHandleCount();

// Top-level windows, in creation order (the order EnumWindows reports them).
HWND createWindow(const std::string& className, const std::string& title, DWORD processId,
                  bool visible = true);
void destroyWindow(HWND hwnd);
void setWindowTitle(HWND hwnd, const std::string& title);
void setWindowVisible(HWND hwnd, bool visible);
std::vector<HWND> topLevelWindows();

// Message boxes: every box shown is logged; the handler answers it (by default the
// box's default button). Tests and the script driver replace the handler.
struct MessageBoxRecord {
  std::string text;
  std::string caption;
  UINT type = 0;
  int answer = 0;
};
using MessageBoxHandler = std::function<int(const MessageBoxRecord& box)>;
void setMessageBoxHandler(MessageBoxHandler handler);  // empty: back to the default
int defaultMessageBoxAnswer(UINT type);
const std::vector<MessageBoxRecord>& messageBoxLog();
void clearMessageBoxLog();
void setMessageBoxCaption(const std::string& caption);  // AfxMessageBox's title
std::string messageBoxCaption();

// The system GetVersionEx describes: Windows 10 (NT 10.0, build 19045, workstation) unless set.
struct OsVersionInfo {
  DWORD platformId = VER_PLATFORM_WIN32_NT;
  DWORD major = 10, minor = 0, build = 19045;
  std::string servicePack;  // UTF-8; cut to the record's 127 characters
  WORD suiteMask = 0;
  BYTE productType = VER_NT_WORKSTATION;
  // Systems before NT 4.0 SP6 know the basic record only: an extended request fails.
  bool extended = true;
};
void setOsVersionInfo(const OsVersionInfo& info);
OsVersionInfo osVersionInfo();
// Keeps the rest of the record.
void setOsVersion(DWORD major, DWORD minor);
// "nt 5.1.2600", then optional ", sp=Service Pack 3", ", type=workstation|server|dc",
// ", suite=0x200", ", basic" (no extended record), ", producttype=WINNT" (the ProductOptions
// value). Platforms: win32s, 9x, nt. False, with the reason, when the text does not parse.
bool parseOsVersionSpec(const std::string& spec, OsVersionInfo& info, std::wstring& productType,
                        std::string& error);

}  // namespace standin
HOST_API_END
