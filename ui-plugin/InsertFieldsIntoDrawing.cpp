// Batch insertion: every block reference in the model space and layouts of the drawing being
// processed is looked at, never those of the current document, and a file is only replaced by
// a complete save of the changed drawing.
#include "InsertFieldsIntoDrawing.h"

#ifndef TALLYVER_R16
#include "ArxUtils.h"
#include "InsertFieldsToDrawingsDialog.h"
#include "ModuleResources.h"
#include "aced.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbfield.h"
#include "dbobjiter.h"
#include "dbsymtb.h"
#include "dbtable.h"
#include "rxmfcapi.h"
#include "shlwapi.h"

namespace {
// Evaluate on every occasion, and evaluate now in every context.
constexpr int kEvaluateAlways = 63;

void printMessage(UINT formatId, const CString& a, const CString& b = CString(),
                  const CString& c = CString()) {
  CString format, line;
  format.LoadString(formatId);
  line.Format(format, a.GetString(), b.GetString(), c.GetString());
  acutPrintf(_T("%s"), line.GetString());
}

// The block references of the drawing's model space and layouts, in block order.
AcDbObjectIdArray blockReferencesOf(AcDbDatabase* db) {
  AcDbObjectIdArray refs;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return refs;
  AcDbBlockTableIterator* blocks = nullptr;
  if (table->newIterator(blocks) != Acad::eOk) {
    table->close();
    return refs;
  }
  for (; !blocks->done(); blocks->step()) {
    AcDbBlockTableRecord* record = nullptr;
    if (blocks->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
    AcDbBlockTableRecordIterator* entities = nullptr;
    if (record->isLayout() && record->newIterator(entities) == Acad::eOk) {
      for (; !entities->done(); entities->step()) {
        AcDbEntity* entity = nullptr;
        if (entities->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        // Tables are built on block references but are no inserts of a block.
        if (entity->isKindOf(AcDbBlockReference::desc()) && !entity->isKindOf(AcDbTable::desc()))
          refs.append(entity->objectId());
        entity->close();
      }
      delete entities;
    }
    record->close();
  }
  delete blocks;
  table->close();
  return refs;
}

void insertIntoReferences(AcDbDatabase* db, CMapStringToString* fieldMap) {
  const AcDbObjectIdArray refs = blockReferencesOf(db);
  for (int i = 0; i < refs.length(); ++i) {
    // Read only: a field evaluated below may read this reference (a block count does), which
    // it could not open while the reference is open for write.
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refs.at(i), AcDb::kForRead) != Acad::eOk) continue;
    CString blockName;
    if (getSymbolRecordName(ref->blockTableRecord(), blockName) == Acad::eOk) {
      AcDbObjectIterator* attributes = ref->attributeIterator();
      for (; attributes && !attributes->done(); attributes->step())
        setAttributeField(blockName, attributes->objectId(), fieldMap);
      delete attributes;
    }
    ref->close();
  }
}

// The open document whose drawing is the file at path, the current one first.
AcApDocument* openDocumentOf(const CString& path) {
  AcApDocument* current = acDocManager->curDocument();
  if (current && path.CompareNoCase(current->fileName()) == 0) return current;
  AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
  AcApDocument* found = nullptr;
  for (; it && !it->done() && !found; it->step())
    if (path.CompareNoCase(it->document()->fileName()) == 0) found = it->document();
  delete it;
  return found;
}
}  // namespace

void setAttributeField(CString blockName, AcDbObjectId attribute, CMapStringToString* fieldMap) {
  if (blockName.IsEmpty()) return;
  AcDbAttribute* attr = nullptr;
  if (acdbOpenObject(attr, attribute, AcDb::kForWrite) != Acad::eOk) return;
  const CString tag = attr->tagConst();
  CString key, code;
  key.Format(_T("%s*%s"), blockName.GetString(), tag.GetString());
  if (!fieldMap->Lookup(key, code)) {
    attr->close();
    return;
  }
  auto* field = new AcDbField(code, true);
  field->setEvaluationOption(static_cast<AcDbField::EvalOption>(kEvaluateAlways));
  AcDbObjectId fieldId;
  const Acad::ErrorStatus es = attr->setField(_T("TEXT"), field, fieldId);
  if (es != Acad::eOk) {
    delete field;
    attr->close();
    printMessage(IDS_IFD_CANNOT_SET_FIELD, blockName, tag, acadErrorStatusText(es));
    return;
  }
  // Evaluated once the attribute is closed, so that the field's evaluator can read it.
  AcDbDatabase* db = attr->database();
  field->close();
  attr->close();
  if (acdbOpenObject(field, fieldId, AcDb::kForWrite) != Acad::eOk) return;
  field->evaluate(kEvaluateAlways, db);
  field->close();
}

void insertFieldsIntoDrawing(CMapStringToString* fieldMap, CString path) {
  if (path.IsEmpty()) return;
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  AcDbDatabase* previous = services->workingDatabase();

  // An open drawing is changed where the user sees it: a file written behind its document would
  // be undone by the document's next save.
  if (AcApDocument* doc = openDocumentOf(path)) {
    acDocManager->lockDocument(doc);
    services->setWorkingDatabase(doc->database());
    insertIntoReferences(doc->database(), fieldMap);
    services->setWorkingDatabase(previous);
    acDocManager->unlockDocument(doc);
    printMessage(IDS_IFD_SUCCESS, path);
    return;
  }

  if (!PathFileExists(path)) {
    printMessage(IDS_IFD_CANNOT_FIND, path);
    return;
  }
  auto* db = new AcDbDatabase(false, true);
  Acad::ErrorStatus es = db->readDwgFile(path, _SH_DENYWR, false, nullptr);
  if (es != Acad::eOk) {
    printMessage(IDS_IFD_FAILED_OPEN, path, acadErrorStatusText(es));
    delete db;
    return;
  }
  services->setWorkingDatabase(db);
  insertIntoReferences(db, fieldMap);
  services->setWorkingDatabase(previous);
  // The host's save writes a new file and renames it over the old one: a failed save leaves the
  // drawing on disk as it was.
  es = db->saveAs(path, true, db->originalFileVersion());
  delete db;
  if (es != Acad::eOk) {
    printMessage(IDS_IFD_FAILED_SAVE, path, acadErrorStatusText(es));
    return;
  }
  printMessage(IDS_IFD_SUCCESS, path);
}

void insertFieldsToDrawings() {
  CModuleResources resources;
  CInsertFieldsToDrawingsDialog dlg(acedGetAcadFrame());
  if (dlg.DoModal() == IDOK) {
    CString label;
    label.LoadString(IDS_IFD_PROGRESS);
    const int count = static_cast<int>(dlg.m_drawings.GetSize());
    for (int i = 0; i < count; ++i) {
      acedSetStatusBarProgressMeter(label, 0, count + 1);
      acedSetStatusBarProgressMeterPos(i);
      insertFieldsIntoDrawing(&dlg.m_fieldMap, dlg.m_drawings[i]);
    }
    acedRestoreStatusBar();
  }
}
#endif
