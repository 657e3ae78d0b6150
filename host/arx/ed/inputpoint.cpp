// Each document's input point manager, made when first asked for.
#include "acdocman.h"
#include "standin_inputpoint.h"

AcEdInputPointManager* AcApDocument::inputPointManager() {
  if (!m_inputPointManager) m_inputPointManager = new standin::InputPointManager();
  return m_inputPointManager;
}

bool standin::subentityWindowSelection() {
  AcApDocument* doc = curDoc();
  auto* manager = doc ? static_cast<InputPointManager*>(doc->inputPointManager()) : nullptr;
  return manager && manager->subentityWindowSelection();
}
