// The editor: its reactors, typed input, the host's own commands, menus and application loading.
#pragma once
#include "dbmain.h"
#include "accmd.h"
#include "acdocman.h"
HOST_API_BEGIN

class AcDbIdMapping;

class AcEditorReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEditorReactor);
  virtual void commandWillStart(const ACHAR*) {}
  virtual void commandEnded(const ACHAR*) {}
  virtual void commandCancelled(const ACHAR*) {}
  virtual void commandFailed(const ACHAR*) {}
  virtual void beginDeepClone(AcDbDatabase*, AcDbIdMapping&) {}
  virtual void endDeepClone(AcDbIdMapping&) {}
  virtual void beginSave(AcDbDatabase*, const ACHAR*) {}
  virtual void saveComplete(AcDbDatabase*, const ACHAR*) {}
};

class AcEditor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEditor);
  void addReactor(AcEditorReactor* reactor);
  void removeReactor(AcEditorReactor* reactor);
  bool hasReactor(const AcEditorReactor* reactor) const;
  const std::vector<AcEditorReactor*>& reactors() const { return m_reactors; }
  static AcEditor* instance();

 private:
  std::vector<AcEditorReactor*> m_reactors;
};

#define acedEditor (AcEditor::instance())

// Runs host commands with their answers: a list of RTSTR/RTREAL/RTPOINT... values ending with RTNONE.
int acedCommand(int type, ...);
int acedCmd(const resbuf* args);
// Queues a LISP expression; the host understands (command "NAME" ...).
int ads_queueexpr(const ACHAR* expr);
#define acedPostCommand(x) ads_queueexpr(x)

int acedArxLoad(const ACHAR* path);
int acedArxUnload(const ACHAR* name);
resbuf* acedArxLoaded();

// Menus: "P%d.1=?" asks for a pull-down; "P%d=+GROUP.POP1" inserts one.
int acedMenuCmd(const ACHAR* command);
bool acedIsMenuGroupLoaded(const ACHAR* groupName);

int acedGetVar(const ACHAR* name, resbuf* result);
int acedSetVar(const ACHAR* name, const resbuf* value);

// Typed input.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen);
int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
int acedGetInt(const ACHAR* prompt, int* result);
int acedGetKword(const ACHAR* prompt, ACHAR* result);
int acedInitGet(int flags, const ACHAR* keywords);

HOST_API_END
