// What the block count page writes and reads without its controls: the field code from the
// page's choices, and the choices read back from the text a field keeps.
#pragma once
#include "afx.h"
#include "AdditionalFormat.h"
#include "StringArrayEx.h"
#include "gepnt3d.h"
#include "fieldcodes/BlockCountCode.h"

// The page's choices as the code carries them.
struct CBlockCountChoices {
  CStringArray names;  // the checked blocks, in list order
  CStringArrayEx layers;
  CString tag, value, op;
  bool nested = false;
  // Release 19: a window within the named space.
  bool window = false;
  CString spaceHandle;
  AcGePoint3d first, second;
  CAdditionalFormat extra;
};

// The additional format alone: the page writes no units and no precision.
CString buildBlockCountFormat(const CAdditionalFormat& extra);
// "%<\AcBlockCount >%" without names; else the quoted names, the filters, " \nested", the
// window and the format, in that order. Corners keep every digit they need.
CString buildBlockCountCode(const CBlockCountChoices& choices);

// Reads the kept text of a field back: names, window (release 19), layers, attribute filter and
// nested. What the text does not hold keeps the value it had.
void readBlockCountData(CString text, CBlockCountChoices* choices);
