// The UI plug-in's services as the evaluation plug-in's unit tests see them: recorded, with
// extended data kept on the object as the real services keep it.
#pragma once
#include "adesk.h"
#include "afx.h"
#include <vector>

struct FakeServices {
  std::vector<unsigned long> messages;
  Adesk::IntDbId selectedTableId = 0;
  CString currentDrawing;
  CString definedObjectValue;
  int definedObjectStatus = 0;
  // Each call of the defined-object value service: drawing, handle and property.
  std::vector<std::vector<CString>> definedObjectCalls;
  static FakeServices& get();
  void reset() { *this = FakeServices(); }
};
