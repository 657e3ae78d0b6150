// The editor's transaction manager: the part the plug-ins call, the flush of queued graphics.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

class AcTransactionManager {
 public:
  virtual ~AcTransactionManager() = default;
  // Draws what changed entities queued for the screen; headless, nothing is drawn.
  virtual void flushGraphics();
};

AcTransactionManager* acTransactionManagerPtr();
#define actrTransactionManager (acTransactionManagerPtr())

HOST_API_END
