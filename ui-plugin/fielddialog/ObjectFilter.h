// The object types of the object filter dialog: which boxes a caller's mask shows, and their
// states as kept in the registry under the caller's subkey (area or length field settings).
// The layer choice is not here: it lives in the page for one Field dialog only.
#pragma once
#include "afx.h"

// One type box: the bit of the caller's mask, the DWORD value name and the check box.
struct CObjectTypeBox {
  DWORD bit;
  LPCTSTR valueName;
  UINT controlId;
};
constexpr int kObjectTypeCount = 8;
extern const CObjectTypeBox kObjectTypeBoxes[kObjectTypeCount];

bool isObjectTypeShown(DWORD mask, DWORD bit);

// The boxes' states as the dialog opens: the stored DWORD, or when there is none 1 for a box
// the mask shows and 0 for one it hides.
void readObjectTypeStates(LPCTSTR subkey, DWORD mask, DWORD states[kObjectTypeCount]);
// Writes all eight states, hidden boxes included; FALSE when a write failed.
BOOL writeObjectTypeStates(LPCTSTR subkey, const DWORD states[kObjectTypeCount]);
