// The editor reactor. Every command's end clears the table-edit state; the end of a
// table-editing command first re-evaluates the formulas of the edited table.
#include "AsdkEditorReactor.h"
#include "ArxUtils.h"
#include "HostText.h"
#include "AsdkCustomOptionDialogHook.h"
#include "fieldcodes/FormulaCode.h"
#include "fieldcodes/TableCellCode.h"
#include "TableEditState.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dbfield.h"
#include "dbidmap.h"
#include "dbobjptr.h"
#include "dbtable.h"
#include "rxobject.h"

namespace {
AcEditor* hostEditor() {
  // The editor is looked up again on each call and may be null. Attach, Detach and Subject all go
  // through this lookup.
  return static_cast<AcEditor*>(acrxSysRegistry()->at(_T("AcEditor")));
}
// The comparison ignores case, and a null name never matches.
bool isTableEditCommand(const ACHAR* name) {
  return name && (_tcsicmp(name, _T("TABLEDIT")) == 0 || _tcsicmp(name, _T("EDITTABLECELL")) == 0);
}
// A field with no evaluator id matches nothing.
bool hasEvaluator(const AcDbField* field, const ACHAR* id) {
  return field->evaluatorId() && _tcsicmp(field->evaluatorId(), id) == 0;
}
void clearTableEditState() {
  g_currentTableId = 0;
  g_tableEditTracking = 0;
}
void printStatus(const ACHAR* format, Acad::ErrorStatus es) {
  acutPrintf(format, acadErrorStatusText(es));
}

// The field arrives open for read and must be upgraded before it is evaluated. If the upgrade
// fails, the error text is printed into the caller's message and the field is left unevaluated.
void evaluateFormula(AcDbField* field, const ACHAR* failure) {
  Acad::ErrorStatus es = field->upgradeOpen();
  if (es != Acad::eOk) {
    printStatus(failure, es);
    return;
  }
  field->evaluate(AcDbField::kDemand, nullptr, nullptr, nullptr);
}

// The table cell field's code follows the copied table when the table was copied with it.
void repointClonedField(const AcDbIdPair& pair, const AcDbIdMapping& mapping, AcDbDatabase* sourceDb) {
  // pair.value() is the copy made by the clone, so the field opened here is the new one.
  AcDbObjectPointer<AcDbField> field(pair.value(), AcDb::kForRead);
  if (field.openStatus() != Acad::eOk) return;
  CString code;
  if (hasEvaluator(field, kTableCellEvaluatorId)) code = fieldCodeText(field, kFieldCodeWithMarkers);
  CString handle, cell;
  // Only table cell fields whose marked code yields both a table handle and a cell go on.
  if (code.IsEmpty() || !readTableCellReference(code, &handle, &cell)) return;
  AcDbObjectId sourceTable;
  // The handle in the copied code still names the table in the source database.
  Acad::ErrorStatus es = sourceDb->getAcDbObjectId(sourceTable, false, AcDbHandle(handle.GetString()));
  if (es != Acad::eOk) {
    printStatus(_T("\nCannot get the handle of the object. %s."), es);
    return;
  }
  // The mapping is asked about the source table. The field is repointed only when that table was
  // cloned in the same operation. Otherwise the field keeps naming the original table.
  AcDbIdPair tablePair(sourceTable, AcDbObjectId::kNull, false);
  CString repointed;
  if (!mapping.compute(tablePair) || !tablePair.isCloned() || tablePair.value().isNull() ||
      !repointTableHandle(code, handle, idHandleText(tablePair.value()), repointed))
    return;
  es = field->upgradeOpen();
  if (es != Acad::eOk)
    printStatus(_T("\nCannot open the copied Field. %s."), es);
  else
    field->setFieldCode(repointed);
}
}  // namespace

bool repointTableHandle(const CString& code, const CString& sourceHandle, const CString& copyHandle,
                        CString& result) {
  // Matching runs on an uppercased copy, while the pieces are cut from the original code. For
  // example, with source handle "1a2b", "x(<1a2b>)y" becomes "x(<copy>)y" and the x and y keep
  // their case.
  CString upper = code, target = CString(_T("(<")) + sourceHandle + _T(">)");
  upper.MakeUpper();
  target.MakeUpper();
  const CString replacement = CString(_T("(<")) + copyHandle + _T(">)");
  result.Empty();
  bool replaced = false;
  int from = 0;
  // from moves past each match, so matches never overlap and inserted text is never searched
  // again.
  for (int at = upper.Find(target); at >= 0; at = upper.Find(target, from)) {
    result += code.Mid(from, at - from) + replacement;
    from = at + target.GetLength();
    replaced = true;
  }
  // This appends the tail after the last match, or the whole code when nothing matched.
  result += code.Mid(from);
  return replaced;
}

void updateTableFormulaFields(AcDbTable* table) {
  if (!table) return;
  const int rows = static_cast<int>(table->numRows()), columns = static_cast<int>(table->numColumns());
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      AcDbObjectId fieldId = table->fieldId(row, column);
      AcDbObjectPointer<AcDbField> field;
      // Cells with no field, or whose field fails to open, are skipped.
      if (fieldId.isNull() || field.open(fieldId, AcDb::kForRead) != Acad::eOk) continue;
      // The formula is evaluated when it is the single child of a text field. A text field with
      // any other number of children is left alone.
      if (hasEvaluator(field, _T("_text")) && field->childCount() == 1) {
        AcDbField* child = nullptr;
        if (field->getChild(0, child, AcDb::kForRead) == Acad::eOk) {
          if (hasEvaluator(child, kFormulaEvaluatorId))
            evaluateFormula(child, _T("\nFailed to open the field to update: %s."));
          // getChild opened the child, so it is closed whether or not it held a formula.
          child->close();
        }
      } else if (hasEvaluator(field, kFormulaEvaluatorId)) {
        evaluateFormula(field, _T("\nFailed to modify the field: %s."));
      }
    }
}

AsdkEditorReactor::AsdkEditorReactor(bool attachNow) {
  if (attachNow) Attach();
}

AsdkEditorReactor::~AsdkEditorReactor() {
  Detach();
}

// Detaching first keeps the reactor from being added to the editor twice.
void AsdkEditorReactor::Attach() {
  Detach();
  if (AcEditor* editor = hostEditor()) {
    editor->addReactor(this);
    m_attached = true;
  }
}

void AsdkEditorReactor::Detach() {
  if (!m_attached) return;
  // The flag is cleared even when the editor can no longer be found.
  if (AcEditor* editor = hostEditor()) editor->removeReactor(this);
  m_attached = false;
}

AcEditor* AsdkEditorReactor::Subject() const {
  return hostEditor();
}

void AsdkEditorReactor::endDeepClone(AcDbIdMapping& mapping) {
  AcEditorReactor::endDeepClone(mapping);
  AcDbDatabase* sourceDb = nullptr;
  // If the mapping gives no source database, the working database is used instead.
  if (mapping.origDb(sourceDb) != Acad::eOk || !sourceDb)
    sourceDb = acdbHostApplicationServices()->workingDatabase();
  if (!sourceDb) return;
  AcDbIdMappingIter it(mapping);
  for (it.start(); !it.done(); it.next()) {
    AcDbIdPair pair;
    if (it.getMap(pair)) repointClonedField(pair, mapping, sourceDb);
  }
}

void AsdkEditorReactor::commandWillStart(const ACHAR* name) {
  AcEditorReactor::commandWillStart(name);
  if (!isTableEditCommand(name)) return;
  // The flag is set only after the sub-selected table is looked for. The database reactor records
  // a modified table only while the flag is 1 and no table id is set yet.
  findSubSelectedTable();
  g_tableEditTracking = 1;
}

void AsdkEditorReactor::commandEnded(const ACHAR* name) {
  AcEditorReactor::commandEnded(name);
  AcDbObjectId tableId;
  // The table recorded by old id is looked up in the working database. An erased table is not
  // evaluated.
  if (isTableEditCommand(name) && g_currentTableId != 0 &&
      findObjectByOldId(acdbHostApplicationServices()->workingDatabase(), g_currentTableId, tableId) &&
      !tableId.isErased() && !tableId.isEffectivelyErased()) {
    AcDbObjectPointer<AcDbTable> table(tableId, AcDb::kForRead);
    if (table.openStatus() == Acad::eOk) updateTableFormulaFields(table);
  }
  // The state is cleared after every command, table-editing or not, so the next command starts
  // with nothing recorded.
  clearTableEditState();
}

void AsdkEditorReactor::commandCancelled(const ACHAR* name) {
  AcEditorReactor::commandCancelled(name);
  // A cancelled command clears the state without evaluating the table.
  clearTableEditState();
}

void AsdkEditorReactor::commandFailed(const ACHAR* name) {
  AcEditorReactor::commandFailed(name);
  clearTableEditState();
}
