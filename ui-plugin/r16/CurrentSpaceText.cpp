// Multiline text put into the current space: whatever block the database names, model or paper
// space alike; the commands do not choose between them.
#include "CurrentSpaceText.h"
#include "dbobjptr.h"

AcDbObjectId appendMTextToCurrentSpace(const CString& contents, AcDbDatabase* db) {
  AcDbObjectId id;
  if (!db) return id;
  auto* text = new AcDbMText();
  AcDbBlockTableRecordPointer space(db->currentSpaceId(), AcDb::kForWrite);
  if (space.openStatus() != Acad::eOk) {
    delete text;
    return id;
  }
  if (space->appendAcDbEntity(id, text) == Acad::eOk) {
    // Set once the text is in the drawing: field codes in it become the text's field there.
    text->setContents(contents);
    text->close();
  } else {
    // Never in the drawing: the text is still ours.
    delete text;
    id = AcDbObjectId();
  }
  return id;
}

void insertFileNameFieldText() {
  appendMTextToCurrentSpace(_T("%<\\AcVar Filename \\f \"%fn7\">%"),
                            acdbHostApplicationServices()->workingDatabase());
}
