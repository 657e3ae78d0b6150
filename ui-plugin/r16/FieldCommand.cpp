// The release-16 Field command. The user drags the field's value text, so that it reads as it
// will; once placed, the text takes the field code and the field is evaluated in the drawing.
#include "FieldCommand.h"
#include "ArxUtils.h"
#include "CurrentSpaceText.h"
#include "HostText.h"
#include "actrans.h"
#include "dbobjptr.h"
#include <memory>

namespace {
// The placed text holds the field instead of its value, and the field is evaluated there.
void putFieldInText(AcDbObjectId textId, const AcDbField* dialogField, AcDbDatabase* db) {
  AcDbObjectPointer<AcDbMText> text(textId, AcDb::kForWrite);
  if (text.openStatus() != Acad::eOk) return;
  text->setContents(fieldCodeText(dialogField, kFieldCodeWithMarkers));
  AcDbField* field = nullptr;
  if (text->getField(_T("TEXT"), field, AcDb::kForWrite) == Acad::eOk && field) {
    field->evaluate(AcDbField::kRegen, db);
    field->close();
  }
}

// Shows the new text where the user drags it from: blanked at its place, moved with the cursor.
// A drag that does not end at a point takes the text away again.
bool dragIntoPlace(AcDbObjectId textId) {
  ads_name entity, selection;
  if (acdbGetAdsName(entity, textId) != Acad::eOk) return false;
  actrTransactionManager->flushGraphics();
  acedRedraw(entity, 2);
  if (acedSSAdd(entity, nullptr, selection) != RTNORM) {
    // Not draggable: it must not stay in the drawing unplaced.
    AcDbEntityPointer text(textId, AcDb::kForWrite);
    if (text.openStatus() == Acad::eOk) text->erase();
    return false;
  }
  return dragMoveSelection(selection, _T("\nSpecify insertion point:"), AcGePoint3d::kOrigin) == RTNORM;
}
}  // namespace

void fieldCommand() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbField* picked = nullptr;
  AcFdUiInvokeFieldDialog(picked, FALSE, db, nullptr);
  // The dialog's field belongs to no drawing: it is ours on every path from here.
  std::unique_ptr<AcDbField> field(picked);
  if (!field) return;
  CString value = fieldValueText(field.get());
  if (value.IsEmpty()) return;
  AcDbObjectId textId = appendMTextToCurrentSpace(value, db);
  if (textId.isNull()) return;
  if (dragIntoPlace(textId)) putFieldInText(textId, field.get(), db);
}
