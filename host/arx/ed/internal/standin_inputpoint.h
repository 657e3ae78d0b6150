// The stand-in's input point manager, readable by its selection code and the tests.
#pragma once
#include "acedinpt.h"
HOST_API_BEGIN

namespace standin {
class InputPointManager : public AcEdInputPointManager {
 public:
  Acad::ErrorStatus turnOnForcedPick() override {
    ++m_forcedPicks;
    return Acad::eOk;
  }
  Acad::ErrorStatus turnOffForcedPick() override {
    if (m_forcedPicks == 0) return Acad::eNotApplicable;
    --m_forcedPicks;
    return Acad::eOk;
  }
  int forcedPickCount() override { return m_forcedPicks; }
  Acad::ErrorStatus turnOnSubentityWindowSelection() override {
    m_subentityWindows = true;
    return Acad::eOk;
  }
  Acad::ErrorStatus turnOffSubentityWindowSelection() override {
    m_subentityWindows = false;
    return Acad::eOk;
  }
  bool subentityWindowSelection() const { return m_subentityWindows; }

 private:
  int m_forcedPicks = 0;
  bool m_subentityWindows = false;
};

// Whether the current document's manager has sub-entity window selection on.
bool subentityWindowSelection();
}  // namespace standin

HOST_API_END
