// The table-edit state.
#include "TableEditState.h"

Adesk::IntDbId g_currentTableId = 0;
int g_tableEditTracking = 0;
