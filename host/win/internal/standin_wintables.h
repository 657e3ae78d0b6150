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

// Operating-system version reported by GetVersionEx (10.0 unless set).
void setOsVersion(DWORD major, DWORD minor);

}  // namespace standin
HOST_API_END
