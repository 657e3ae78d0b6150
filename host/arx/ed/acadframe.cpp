// The host's main frame window (headless, one for the whole session) and the current document.
#include "rxmfcapi.h"
#include "acdocman.h"

CWnd* acedGetAcadFrame() {
  static CWnd frame;
  return &frame;
}

CDocument* acedGetAcadDoc() {
  AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  return doc ? doc->cDoc() : nullptr;
}
