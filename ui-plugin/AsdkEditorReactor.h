// The editor reactor: follows table-editing commands for the table-edit state, re-evaluates the
// formula fields of the edited table when such a command ends, and keeps the table cell fields
// of a copied table pointing at the copy.
#pragma once
#include "StdAfx.h"
#include "aced.h"

class AcDbTable;

class AsdkEditorReactor : public AcEditorReactor {
 public:
  explicit AsdkEditorReactor(bool attachNow);
  ~AsdkEditorReactor() override;

  void endDeepClone(AcDbIdMapping& mapping) override;
  void commandWillStart(const ACHAR* name) override;
  void commandEnded(const ACHAR* name) override;
  void commandCancelled(const ACHAR* name) override;
  void commandFailed(const ACHAR* name) override;

  virtual void Attach();
  virtual void Detach();
  virtual AcEditor* Subject() const;
  virtual bool IsAttached() const { return m_attached; }

 private:
  bool m_attached = false;
};

// Re-evaluates the formula fields of the table's cells, alone or as the one child of a text field.
void updateTableFormulaFields(AcDbTable* table);

// The code with every "(<handle>)" of the source table, in any letter case, replaced by the
// copy's handle; the rest of the code keeps its letters. False when nothing was replaced.
bool repointTableHandle(const CString& code, const CString& sourceHandle, const CString& copyHandle,
                        CString& result);
