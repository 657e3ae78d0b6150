// The table-edit state: the table being edited (or picked as a formula's owner) and whether a
// table-editing command runs. The table is kept by its old id, 64 bits wide where ids are.
#pragma once
#include "StdAfx.h"

extern Adesk::IntDbId g_currentTableId;
extern int g_tableEditTracking;
