// The editor and its reactors, queued expressions and menu groups.
#pragma once
#include "dbmain.h"
#include "accmd.h"
#include "acdocman.h"
#include "acedads.h"
HOST_API_BEGIN

class AcDbIdMapping;
class AcDbViewport;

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
  static AcEditor* instance();

 private:
  friend struct standin::EditorAccess;
  std::vector<AcEditorReactor*> m_reactors;
};

#define acedEditor (AcEditor::instance())

// Queues a LISP expression; the host understands (command "NAME" ...).
int ads_queueexpr(const ACHAR* expr);
#define acedPostCommand(x) ads_queueexpr(x)

bool acedIsMenuGroupLoaded(const ACHAR* groupName);

// The viewport entity the editor works in: null in model space (TILEMODE 1) and in a layout
// that has none current.
AcDbObjectId acedGetCurViewportObjectId();
// Makes a viewport of the working drawing's paper space current; refused in model space.
Acad::ErrorStatus acedSetCurrentVPort(const AcDbViewport* pVp);

// The status bar's progress meter: shown with a label and a range (0, or -1 for a range the
// other way round), moved (a negative position moves it on by that much), then the status bar
// restored.
int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos);
int acedSetStatusBarProgressMeterPos(int pos);
void acedRestoreStatusBar();

HOST_API_END
