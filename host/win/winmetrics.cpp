// System metrics of the headless display. Unknown indexes give 0, as on Windows. Tests may set a
// metric of their own (another display) and clear it again.
#include "windows.h"
#include "standin_metrics.h"
#include <map>

namespace {
std::map<int, int>& overrides() {
  static std::map<int, int> m;
  return m;
}
}  // namespace

namespace standin {
void setSystemMetric(int index, int value) {
  overrides()[index] = value;
}
void clearSystemMetrics() {
  overrides().clear();
}
}  // namespace standin

int GetSystemMetrics(int index) {
  auto it = overrides().find(index);
  if (it != overrides().end()) return it->second;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return 1920;
    case SM_CYSCREEN:
      return 1080;
    // The screen less the task bar (40) and a caption (23).
    case SM_CYFULLSCREEN:
      return 1017;
    case SM_CXVSCROLL:
      return 17;
    case SM_CYHSCROLL:
      return 17;
    case SM_CXBORDER:
      return 1;
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CYCAPTION:
      return 23;
    default:
      return 0;
  }
}
