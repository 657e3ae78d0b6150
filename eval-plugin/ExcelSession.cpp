// The Excel connection of the Excel cell evaluator. Until that evaluator exists there is no
// instance to close or end.
#include "ExcelSession.h"

void quitExcel() {}
void endStaleExcelInstances() {}
