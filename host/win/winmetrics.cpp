// System metrics of the headless display. Unknown indexes give 0, as on Windows.
#include "windows.h"

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return 1920;
    case SM_CYSCREEN:
      return 1080;
    case SM_CXVSCROLL:
      return 17;
    case SM_CYHSCROLL:
      return 17;
    case SM_CXBORDER:
      return 1;
    case SM_CYBORDER:
      return 1;
    default:
      return 0;
  }
}
