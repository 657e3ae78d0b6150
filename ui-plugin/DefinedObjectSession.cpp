// The session list of defined objects. The store and the list come with the defined-object work;
// until then a batch finds nothing to add.
#include "DefinedObjectSession.h"

void refreshDefinedObjectSession() {}
void endDefinedObjectBatch() {}

Acad::ErrorStatus getDefinedObjectValue(CString, CString, CString, CString& value) {
  value.Empty();
  return Acad::eNotImplementedYet;
}
