// TEXTEDIT in its command-line form: a script plays the user retyping the text of a text,
// multiline text or attribute, picked by handle (an attribute has a handle of its own).
#include "aced.h"
#include "dbapserv.h"
#include "dbattr.h"
#include "dbents.h"
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_host.h"

using namespace standin::cmd;

namespace {
using standin::hostPrint;

void textEdit() {
  AcDbDatabase* db = workingDrawing();
  if (!db) return;
  CString pick;
  if (getText(_T("Select an annotation object: "), pick) != kValue) return;
  pick.Trim();
  AcDbObjectId id;
  if (pick.Left(1) != _T("#") || db->getAcDbObjectId(id, false, AcDbHandle(pick.Mid(1))) != Acad::eOk) {
    hostPrint(_T("\nNo object has that handle."));
    return;
  }
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) {
    hostPrint(_T("\nThe object cannot be opened."));
    return;
  }
  bool editable = AcDbText::cast(entity) || AcDbMText::cast(entity);
  entity->close();
  if (!editable) {
    hostPrint(_T("\nThe object is not text, multiline text or an attribute."));
    return;
  }
  CString text;
  if (getText(_T("Enter new text: "), text) != kValue) return;
  if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
  if (auto* t = AcDbText::cast(entity))
    t->setTextString(text);
  else if (auto* m = AcDbMText::cast(entity))
    m->setContents(text);
  entity->close();
}

const bool registered = (standin::registerHostDrawingCommand(_T("TEXTEDIT"), textEdit), true);
}  // namespace
