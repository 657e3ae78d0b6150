// The table-edit state.
#include "TableEditState.h"

long g_currentTableId = 0;
int g_tableEditTracking = 0;
