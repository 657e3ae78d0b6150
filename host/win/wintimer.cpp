// Timers on the main loop. The clock only moves when the script or a test advances it, so
// what fires when is the same at every run.
#include "standin_win.h"
#include <map>

namespace {
struct Timer {
  UINT elapse;
  DWORD due;
  TIMERPROC proc;
};
DWORD g_now = 0;
UINT_PTR g_nextId = 1;
std::map<UINT_PTR, Timer>& timers() {
  static std::map<UINT_PTR, Timer> t;
  return t;
}
}  // namespace

UINT_PTR SetTimer(HWND, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (elapseMs == 0) elapseMs = 1;
  if (id == 0 || timers().count(id) == 0) id = g_nextId++;
  timers()[id] = Timer{elapseMs, g_now + elapseMs, proc};
  return id;
}

BOOL KillTimer(HWND, UINT_PTR id) {
  return timers().erase(id) ? TRUE : FALSE;
}

namespace standin {
DWORD clockNow() {
  return g_now;
}
size_t activeTimerCount() {
  return timers().size();
}
void killAllTimers() {
  timers().clear();
}

void advanceClock(DWORD ms) {
  DWORD end = g_now + ms;
  for (;;) {
    // The earliest due timer within the step; ties go to the lower id.
    UINT_PTR id = 0;
    DWORD due = end + 1;
    for (auto& [tid, t] : timers())
      if (t.due <= end && t.due < due) {
        id = tid;
        due = t.due;
      }
    if (id == 0) break;
    g_now = due;
    Timer t = timers()[id];
    timers()[id].due = due + t.elapse;
    if (t.proc) t.proc(nullptr, WM_TIMER, id, g_now);
  }
  g_now = end;
}
}  // namespace standin
