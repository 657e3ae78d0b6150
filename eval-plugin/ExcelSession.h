// The evaluation plug-in's own invisible Excel: started on demand by the Excel cell evaluator,
// marked by its caption, closed around evaluation batches, and ended when a run left it behind.
#pragma once
#include "StdAfx.h"
#include "afxdisp.h"

// The tag in the caption of every Excel this plug-in starts; the caption is the tag, a blank and
// the id of the host process that started it.
extern const TCHAR kExcelMarker[];

// The one application driver shared by all Excel cell evaluations; empty while no Excel is held.
COleDispatchDriver& excelApplication();

// Starts a new Excel into the driver, marks it and turns its macros off. 1, or 0 with the reason
// printed on the command line and the driver empty.
int startTaggedExcel();
// Closes the held Excel, if any, asking nothing; no automation error leaves it.
void quitExcel();
// Closes the held Excel without turning its alerts off first.
void quitExcelKeepingAlerts();
// Ends the process of the first stale marked Excel: one whose starting host is no longer running,
// is this process, or is not named in its caption.
void endStaleExcelInstances();
// The window-enumeration callback of endStaleExcelInstances; lParam points at the HWND to fill.
BOOL CALLBACK findTaggedExcelWindow(HWND hwnd, LPARAM lParam);

// Prints an automation error on the command line as "\n<source>:<line>:<message>".
void printExcelError(int line, const CException* e);
