// Object type settings of the object filter dialog, read from and written to the registry.
#include "ObjectFilter.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "resource.h"

// Each box has its own bit, so a mask can show any mix of them. The order here is also the order
// of every states array read or written below.
const CObjectTypeBox kObjectTypeBoxes[kObjectTypeCount] = {
    {0x01, _T("Line"), IDC_TYPE_LINE},     {0x02, _T("Polyline"), IDC_TYPE_POLYLINE},
    {0x04, _T("MText"), IDC_TYPE_MTEXT},   {0x08, _T("Text"), IDC_TYPE_TEXT},
    {0x10, _T("Circle"), IDC_TYPE_CIRCLE}, {0x20, _T("Arc"), IDC_TYPE_ARC},
    {0x40, _T("Solid"), IDC_TYPE_SOLID},   {0x80, _T("BlockReference"), IDC_TYPE_BLOCKREF},
};

bool isObjectTypeShown(DWORD mask, DWORD bit) {
  return (mask & bit) != 0;
}

void readObjectTypeStates(LPCTSTR subkey, DWORD mask, DWORD states[kObjectTypeCount]) {
  for (int i = 0; i < kObjectTypeCount; ++i) {
    const CObjectTypeBox& box = kObjectTypeBoxes[i];
    states[i] = CRegistry::ReadDword(subkey, box.valueName, TvReg::objectKindDefault(mask, box.bit));
  }
}

BOOL writeObjectTypeStates(LPCTSTR subkey, const DWORD states[kObjectTypeCount]) {
  BOOL written = TRUE;
  // The loop goes on after a failed write so that the remaining states are still stored; a single
  // failure makes the whole result FALSE.
  for (int i = 0; i < kObjectTypeCount; ++i)
    if (!CRegistry::WriteDword(subkey, kObjectTypeBoxes[i].valueName, states[i])) written = FALSE;
  return written;
}
