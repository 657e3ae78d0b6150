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

namespace {
// The headless drawing window: one view, showing whichever drawing is current.
class CDrawingView : public CView {
 public:
  void Show(CDocument* doc) { m_pDocument = doc; }
};
}  // namespace

CView* acedGetAcadDwgView() {
  static CDrawingView view;
  CDocument* doc = acedGetAcadDoc();
  if (!doc) return nullptr;
  view.Show(doc);
  return &view;
}
