// Controls of the stand-in Excel for cadhost and the tests: the user's own running Excel
// played by script lines, stale instances, and counters. No plug-in includes this.
#pragma once
#include "windows.h"
#include <string>
#include <vector>

HOST_API_BEGIN
namespace standin {

// One "EXCEL ..." script line, args being the words after EXCEL:
//   START [EMPTY]          the user starts Excel (visible, running; with Book1 unless EMPTY)
//   OPEN path              opens a workbook in the user's Excel (starting it when needed)
//   NEW                    adds a workbook
//   SHEET name             activates a sheet of the active workbook
//   ADDSHEET name          adds a sheet and activates it
//   SELECT refs            selects cells ($B$3:$C$4,$F$2) on the active sheet, or on the sheet
//                          named before them (Sheet2!B3), which becomes active
//   SELECT CHART           selects a chart on the active sheet
//   SET ref value          types a value into cells
//   FORMAT ref code        gives cells a number format
//   NAME name refersTo     defines a name (Sheet1!Name for a sheet's own name)
//   SAVE | SAVEAS path     saves the active workbook
//   CLOSE [name]           closes the active (or the named) workbook without saving
//   QUIT                   quits the user's Excel
// Answers false with a message when the line cannot be done; nothing is changed then.
bool excelScriptCommand(const std::vector<std::string>& args, std::string& error);

// The user's Excel: started visible and registered as running. Answers its process id.
DWORD startUserExcel(bool withWorkbook = true);
// An invisible instance that nobody holds any more (left by a client that died), with a caption.
DWORD startOrphanExcel(const std::string& caption);
size_t excelInstanceCount();
// Since the process started: Excel instances started (by automation, the user or as orphans),
// and workbook files read by an open.
long excelStartCount();
long excelWorkbookOpenCount();
bool excelProcessRunning(DWORD processId);
// Ends every instance, as if their processes were killed.
void endAllExcel();
// Whether "Excel.Application" can be created, and the version it reports.
void setExcelInstalled(bool installed);
void setExcelVersion(const std::string& version);
// References that clients hold on Excel objects, over all instances.
long excelReferenceCount();
// A line on what the user's Excel shows: "Book1.xlsx Sheet1 $B$3:$C$4" (empty without one).
std::string excelUserState();

}  // namespace standin
HOST_API_END
