// The document's input point manager: switches of how the editor picks while a command asks
// for points or objects.
#pragma once
#include "acadstrc.h"
HOST_API_BEGIN

class AcEdInputPointManager {
 public:
  virtual ~AcEdInputPointManager() {}
  // A forced pick takes the object under the cursor without a selection window.
  virtual Acad::ErrorStatus turnOnForcedPick() = 0;
  virtual Acad::ErrorStatus turnOffForcedPick() = 0;
  virtual int forcedPickCount() = 0;
  // While on, a selection window also reaches the entities inside block references, for a
  // selection that asks for nested entities.
  virtual Acad::ErrorStatus turnOnSubentityWindowSelection() = 0;
  virtual Acad::ErrorStatus turnOffSubentityWindowSelection() = 0;
};

HOST_API_END
