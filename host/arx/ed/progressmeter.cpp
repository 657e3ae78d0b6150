// The status bar's progress meter. Headless, each change is a transcript line: "[Progress]
// label (min to max)" when it is shown, "[Progress] n" for a position, "[Progress] done" when
// the status bar is restored.
#include "aced.h"
#include "standin_host.h"
#include "standin_progress.h"

namespace {
standin::ProgressMeter& meter() {
  static standin::ProgressMeter m;
  return m;
}
}  // namespace

const standin::ProgressMeter& standin::progressMeter() {
  return meter();
}

int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos) {
  if (minPos > maxPos) return -1;
  standin::ProgressMeter& m = meter();
  m.shown = true;
  m.label = label ? label : _T("");
  m.minPos = minPos;
  m.maxPos = maxPos;
  m.positions.clear();
  CString line;
  line.Format(_T("\n[Progress] %s (%d to %d)"), m.label.GetString(), minPos, maxPos);
  standin::hostPrint(line);
  return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
  standin::ProgressMeter& m = meter();
  if (!m.shown) return -1;
  // A negative position moves the meter on by that much.
  if (pos < 0) pos = (m.positions.empty() ? m.minPos : m.positions.back()) - pos;
  if (pos > m.maxPos) pos = m.maxPos;
  m.positions.push_back(pos);
  CString line;
  line.Format(_T("\n[Progress] %d"), pos);
  standin::hostPrint(line);
  return 0;
}

void acedRestoreStatusBar() {
  standin::ProgressMeter& m = meter();
  if (!m.shown) return;
  m.shown = false;
  standin::hostPrint(_T("\n[Progress] done"));
}
