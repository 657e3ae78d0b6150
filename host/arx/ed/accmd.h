// The command stack: commands registered by applications in named groups.
#pragma once
#include "acadstrc.h"
#include "afx.h"
#include <vector>
HOST_API_BEGIN

#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPAPERSPACE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000020
#define ACRX_CMD_SESSION 0x00200000

namespace standin {
struct EditorAccess;
}

typedef void (*AcRxFunctionPtr)();
class AcEdUIContext;

// One registered command: the group it was added under, its global and local names, its ACRX_CMD_*
// flags, the function it runs, a function code and the resource handle passed with it.
struct AcEdCommandEntry {
  CString group;
  CString globalName;
  CString localName;
  int flags;
  AcRxFunctionPtr function;
  int functionCode;
  HINSTANCE resourceHandle;
};

class AcEdCommandStack {
 public:
  // flags is an OR of the ACRX_CMD_* bits above; for example, ACRX_CMD_TRANSPARENT |
  // ACRX_CMD_USEPICKSET gives 3.
  Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName,
                               int flags, AcRxFunctionPtr function, AcEdUIContext* uiContext = nullptr,
                               int functionCode = -1, HINSTANCE resourceHandle = nullptr,
                               void* reserved = nullptr);
  Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName);
  Acad::ErrorStatus removeGroup(const ACHAR* groupName);
  // A command by its global or local name, without regard to case.
  const AcEdCommandEntry* lookupCmd(const ACHAR* name) const;
  static AcEdCommandStack* instance();

 private:
  // EditorAccess reaches m_commands directly, without going through addCommand or removeCmd.
  friend struct standin::EditorAccess;
  // Commands of every group share this one list, and each entry carries its own group name.
  std::vector<AcEdCommandEntry> m_commands;
};

// Each use calls instance(), so acedRegCmds->addCommand(...) reaches the stack that instance()
// answers.
#define acedRegCmds (AcEdCommandStack::instance())

HOST_API_END
