// The editor reactor. Every command's end clears the table-edit state.
#include "AsdkEditorReactor.h"
#include "TableEditState.h"
#include "aced.h"
#include "rxobject.h"

namespace {
AcEditor* hostEditor() {
  return static_cast<AcEditor*>(acrxSysRegistry()->at(_T("AcEditor")));
}
bool isTableEditCommand(const ACHAR* name) {
  return name && (_tcsicmp(name, _T("TABLEDIT")) == 0 || _tcsicmp(name, _T("EDITTABLECELL")) == 0);
}
void clearTableEditState() {
  g_currentTableId = 0;
  g_tableEditTracking = 0;
}
}  // namespace

AsdkEditorReactor::AsdkEditorReactor(bool attachNow) {
  if (attachNow) Attach();
}

AsdkEditorReactor::~AsdkEditorReactor() {
  Detach();
}

void AsdkEditorReactor::Attach() {
  Detach();
  if (AcEditor* editor = hostEditor()) {
    editor->addReactor(this);
    m_attached = true;
  }
}

void AsdkEditorReactor::Detach() {
  if (!m_attached) return;
  if (AcEditor* editor = hostEditor()) editor->removeReactor(this);
  m_attached = false;
}

AcEditor* AsdkEditorReactor::Subject() const {
  return hostEditor();
}

void AsdkEditorReactor::endDeepClone(AcDbIdMapping& mapping) {
  AcEditorReactor::endDeepClone(mapping);
}

void AsdkEditorReactor::commandWillStart(const ACHAR* name) {
  AcEditorReactor::commandWillStart(name);
  if (isTableEditCommand(name)) g_tableEditTracking = 1;
}

void AsdkEditorReactor::commandEnded(const ACHAR* name) {
  AcEditorReactor::commandEnded(name);
  clearTableEditState();
}

void AsdkEditorReactor::commandCancelled(const ACHAR* name) {
  AcEditorReactor::commandCancelled(name);
  clearTableEditState();
}

void AsdkEditorReactor::commandFailed(const ACHAR* name) {
  AcEditorReactor::commandFailed(name);
  clearTableEditState();
}
