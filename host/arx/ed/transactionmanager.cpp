// The editor's transaction manager: no screen, so a flush has nothing to draw.
#include "actrans.h"

void AcTransactionManager::flushGraphics() {}

AcTransactionManager* acTransactionManagerPtr() {
  static AcTransactionManager manager;
  return &manager;
}
