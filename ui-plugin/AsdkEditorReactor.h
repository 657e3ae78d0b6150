// The editor reactor: follows table-editing commands for the table-edit state.
#pragma once
#include "StdAfx.h"
#include "aced.h"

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
