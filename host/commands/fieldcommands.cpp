// FIELD and EDITFIELD: the host's Field dialog puts a new field into the table cell selected
// before the command, or into new multiline text at a point, or edits the field of a text
// object; the text is evaluated at once, as the host does.
#include "AcFdUi.h"
#include "acedads.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "AcFdEval.h"
#include "dbapserv.h"
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "standin_dbtext.h"

namespace {
using standin::hostPrint;

void evaluateText(AcDbDatabase* db, const AcDbObjectId& id) {
  AcDbObjectIdArray ids;
  ids.append(id);
  acdbEvaluateFields(ids, AcDbField::kDemand, db);
}

// The entity's text becomes a text field holding the code.
bool setTextField(AcDbEntity* entity, const CString& text) {
  auto* field = new AcDbField(text, true);
  field->setEvaluationOption(AcDbField::kAutomatic);
  AcDbObjectId fieldId;
  if (entity->setField(_T("TEXT"), field, fieldId) != Acad::eOk) {
    delete field;
    return false;
  }
  field->close();
  return true;
}

void fieldCommand() {
  AcDbDatabase* db = standin::cmd::workingDrawing();
  if (!db) return;
  AcDbField* field = nullptr;
  if (AcFdUiInvokeFieldDialog(field, FALSE, db) != IDOK || !field) return;
  CString code = standin::fieldCode(field, AcDbField::kAddMarkers);
  delete field;
  // A table cell selected before the command takes the field.
  if (standin::cmd::setSubSelectedCellText(db, code)) return;
  ads_point pt;
  if (acedGetPoint(nullptr, _T("Specify start point: "), pt) != RTNORM) return;
  auto* text = new AcDbMText();
  text->setLocation(AcGePoint3d(pt[0], pt[1], pt[2]));
  text->setContents(code);
  text->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete text;
    return;
  }
  AcDbObjectId id;
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, text);
  space->close();
  if (es != Acad::eOk) {
    delete text;
    standin::hostPrint(CString(_T("\nThe object cannot be added: ")) + acadErrorStatusText(es) + _T("."));
    return;
  }
  setTextField(text, code);
  text->close();
  evaluateText(db, id);
}

void editFieldCommand() {
  AcDbDatabase* db = standin::cmd::workingDrawing();
  if (!db) return;
  ads_name ent;
  ads_point pt;
  if (acedEntSel(_T("\nSelect text with a field: "), ent, pt) != RTNORM) return;
  AcDbObjectId id;
  AcDbEntity* entity = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk || acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
    return;
  AcDbField* textField = nullptr;
  if (entity->getField(_T("TEXT"), textField, AcDb::kForRead) != Acad::eOk || !textField ||
      textField->childCount() == 0) {
    if (textField) textField->close();
    entity->close();
    hostPrint(_T("\nThe object has no field."));
    return;
  }
  CString text = standin::fieldCode(textField, 0);
  AcDbField* edited = standin::fieldChild(textField, 0);
  CString oldCode = standin::fieldCode(edited, AcDbField::kAddMarkers);
  AcDbField* field = edited;
  INT_PTR result = AcFdUiInvokeFieldDialog(field, TRUE, db);
  textField->close();
  if (result != IDOK || field == edited) {
    entity->close();
    return;
  }
  CString newCode = standin::fieldCode(field, AcDbField::kAddMarkers);
  delete field;
  int at = text.Find(oldCode);
  text = at < 0 ? newCode : text.Left(at) + newCode + text.Mid(at + oldCode.GetLength());
  setTextField(entity, text);
  entity->close();
  evaluateText(db, id);
}
}  // namespace

namespace standin {
void registerFieldCommands() {
  registerHostCommand(_T("FIELD"), fieldCommand);
  registerHostCommand(_T("EDITFIELD"), editFieldCommand);
}
}  // namespace standin
