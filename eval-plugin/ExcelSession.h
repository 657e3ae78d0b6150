// The evaluation plug-in's own Excel instance, closed around evaluation batches.
#pragma once

// Closes the Excel instance the Excel cell evaluator holds, if any.
void quitExcel();
// Ends the first stale Excel instance that this plug-in started earlier.
void endStaleExcelInstances();
