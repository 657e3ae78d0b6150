// The six services exported to the evaluation plug-in.
#define TALLYVER_SERVICES_EXPORT
#include "TallyverServices.h"
#include "XdataString.h"
#include "DefinedObjectSession.h"
#include "TableEditState.h"
#include "acdocman.h"
#include "acutads.h"
#include <type_traits>

#ifdef TALLYVER_R16
// The release-16 build passes narrow application names and values to the xdata writer and reader,
// and returns their codes as they are.
int setXdata(AcDbObject* object, char* appName, CStringA value, int append) {
  return writeXdata(object, appName, value, append);
}
int getXdata(AcDbObject* object, char* appName, CStringA& value) {
  return readXdata(object, appName, value);
}
#else
// The other builds take wide names and values; append is passed on unchanged.
int setXdata(AcDbObject* object, wchar_t* appName, CString value, int append) {
  return writeXdata(object, appName, value, append);
}
int getXdata(AcDbObject* object, wchar_t* appName, CString& value) {
  return readXdata(object, appName, value);
}

// Reports g_currentTableId as it stands.
Adesk::IntDbId getCurrentSelectedObjectId() {
  return g_currentTableId;
}

// The batch-begin message brings new defined objects into the session list, and the batch-end
// message leaves the list as it is. Any other message is ignored, and every call returns 0.
int SendMessageFromDbxToArx(unsigned long message) {
  if (message == kEvaluationBatchBegins)
    refreshDefinedObjectSession();
  else if (message == kEvaluationBatchEnds)
    endDefinedObjectSession();
  return 0;
}

Acad::ErrorStatus getObjectPropertyValue(CString drawing, CString handle, CString property, CString& value) {
  return getDefinedObjectValue(drawing, handle, property, value);
}

const wchar_t* getCurrentDrawingFileName() {
  AcApDocument* doc = acDocManager->curDocument();
  // Callers copy the name into a buffer: with no document they get an empty name, not null.
  return doc ? doc->fileName() : L"";
}
#endif
