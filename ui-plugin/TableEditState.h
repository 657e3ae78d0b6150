// The table-edit state: the table being edited (or picked as a formula's owner) and whether a
// table-editing command runs.
#pragma once
#include "StdAfx.h"

extern long g_currentTableId;
extern int g_tableEditTracking;
