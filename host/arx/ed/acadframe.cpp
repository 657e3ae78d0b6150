// The host's main frame window: headless, one for the whole session.
#include "rxmfcapi.h"

CWnd* acedGetAcadFrame() {
  static CWnd frame;
  return &frame;
}
