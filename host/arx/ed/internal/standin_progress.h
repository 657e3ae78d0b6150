// The status bar's progress meter as the tests read it.
#pragma once
#include "afx.h"
#include <vector>

namespace standin {

struct ProgressMeter {
  bool shown = false;
  CString label;
  int minPos = 0, maxPos = 0;
  // Every position set since the meter was last shown.
  std::vector<int> positions;
};

const ProgressMeter& progressMeter();

}  // namespace standin
