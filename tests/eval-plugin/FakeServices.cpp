// Stand-ins for the six services of the UI plug-in, linked into the evaluation plug-in's tests.
#include "FakeServices.h"
#include "TallyverServices.h"

// Function-local static, so there is one FakeServices instance, created on the first call and
// shared by every function below; whatever a test sets or records on it stays until the test
// changes it.
FakeServices& FakeServices::get() {
  static FakeServices s;
  return s;
}

#ifdef TALLYVER_R16
int setXdata(AcDbObject* object, char* appName, CStringA value, int) {
  // A null object, a null name or an empty name returns 0 before anything is registered or
  // written.
  if (!object || !appName || !*appName) return 0;
  acdbRegApp(CString(appName));
  // Xdata is one string item (1000) under the application's name item (1001); the narrow name and
  // value are widened through CString first.
  resbuf* rb = acutBuildList(1001, CString(appName).GetString(), 1000, CString(value).GetString(), RTNONE);
  object->upgradeOpen();
  object->setXData(rb);
  acutRelRb(rb);
  return 1;
}
int getXdata(AcDbObject* object, char* appName, CStringA& value) {
  if (!object) return 0;
  resbuf* rb = object->xData(CString(appName));
  if (!rb) {
    value.Empty();
    return 0;
  }
  // Only the item right after the application name is read, and only if it is a string. When xdata
  // exists without one, 0 is returned and value keeps its old contents, unlike the no-xdata case
  // above, which empties it.
  int found = rb->rbnext && rb->rbnext->restype == 1000;
  if (found) value = CStringA(CString(rb->rbnext->resval.rstring));
  acutRelRb(rb);
  return found;
}
#else
int setXdata(AcDbObject* object, wchar_t* appName, CString value, int) {
  if (!object || !appName || !*appName) return 0;
  acdbRegApp(appName);
  resbuf* rb = acutBuildList(1001, appName, 1000, value.GetString(), RTNONE);
  object->upgradeOpen();
  object->setXData(rb);
  acutRelRb(rb);
  return 1;
}
int getXdata(AcDbObject* object, wchar_t* appName, CString& value) {
  if (!object) return 0;
  resbuf* rb = object->xData(appName);
  if (!rb) {
    value.Empty();
    return 0;
  }
  int found = rb->rbnext && rb->rbnext->restype == 1000;
  if (found) value = rb->rbnext->resval.rstring;
  acutRelRb(rb);
  return found;
}
// Returns whatever selectedTableId the test stored.
Adesk::IntDbId getCurrentSelectedObjectId() {
  return FakeServices::get().selectedTableId;
}
// Each message is appended in call order, so tests can check which were sent; the answer is always
// 0.
int SendMessageFromDbxToArx(unsigned long message) {
  FakeServices::get().messages.push_back(message);
  return 0;
}
// Records drawing, handle and property of each call, then answers with the value and status the
// test configured.
Acad::ErrorStatus getObjectPropertyValue(CString drawing, CString handle, CString property, CString& value) {
  FakeServices::get().definedObjectCalls.push_back({drawing, handle, property});
  value = FakeServices::get().definedObjectValue;
  return static_cast<Acad::ErrorStatus>(FakeServices::get().definedObjectStatus);
}
// The pointer is into currentDrawing's buffer, so it is only good until that string is changed.
const wchar_t* getCurrentDrawingFileName() {
  return FakeServices::get().currentDrawing.GetString();
}
#endif
