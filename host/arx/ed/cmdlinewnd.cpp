// The docked command-line window. Headless: it notes each character sent to it, so that what a
// plug-in types there (an Escape to cancel a command) can be seen.
#include "rxmfcapi.h"
#include "standin_cmdline.h"
#include "standin_window.h"

std::vector<UINT>& standin::commandLineChars() {
  static std::vector<UINT> chars;
  return chars;
}

namespace {
class CommandLineWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CHAR) {
      standin::commandLineChars().push_back(static_cast<UINT>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};
}  // namespace

CWnd* acedGetAcadDockCmdLine() {
  static CommandLineWindow* window = [] {
    auto* w = new CommandLineWindow();
    RECT rect{0, 0, 800, 60};
    w->Create(_T("Edit"), _T(""), WS_VISIBLE, rect, nullptr, 0);
    return w;
  }();
  return window;
}

std::vector<standin::DrawnVector>& standin::drawnVectors() {
  static std::vector<DrawnVector> vectors;
  return vectors;
}
