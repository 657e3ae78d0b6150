// The services the UI plug-in offers the evaluation plug-in. Tallyver exports them; TallyverEval
// links them from the one loaded Tallyver.
#pragma once
#include "arxHeaders.h"

#ifdef TALLYVER_SERVICES_EXPORT
#define TALLYVER_SERVICE __declspec(dllexport)
#else
#define TALLYVER_SERVICE __declspec(dllimport)
#endif

// Registered application name of the source timestamp on field objects.
const TCHAR* const kTimestampAppName = _T("A7C3E10F58D24b7e93A1C64F0E28B95D");

// Evaluation batches: the evaluation plug-in sends these at their start and end.
const unsigned long kEvaluationBatchBegins = 100;
const unsigned long kEvaluationBatchEnds = 101;

#ifdef TALLYVER_R16
TALLYVER_SERVICE int setXdata(AcDbObject* object, char* appName, CStringA value, int append);
TALLYVER_SERVICE int getXdata(AcDbObject* object, char* appName, CStringA& value);
#else
TALLYVER_SERVICE int setXdata(AcDbObject* object, wchar_t* appName, CString value, int append);
TALLYVER_SERVICE int getXdata(AcDbObject* object, wchar_t* appName, CString& value);
TALLYVER_SERVICE Adesk::IntDbId getCurrentSelectedObjectId();
TALLYVER_SERVICE int SendMessageFromDbxToArx(unsigned long message);
TALLYVER_SERVICE Acad::ErrorStatus getObjectPropertyValue(CString drawing, CString handle, CString property,
                                                          CString& value);
TALLYVER_SERVICE const wchar_t* getCurrentDrawingFileName();
#endif
