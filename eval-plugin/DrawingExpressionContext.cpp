// The drawing behind the expression engine: tables opened for read one at a time, cell texts as
// the table shows them for an expression, nested fields evaluated as previews.
#include "DrawingExpressionContext.h"
#include "ObjectHandleList.h"
#include "AcValue.h"

#ifndef TALLYVER_R16
#include "RegexMatch.h"
#include "fieldcodes/ObjectReferenceCode.h"
#include "dbtable.h"
#include <memory>
#include <set>

// m_db may be null; Database() then falls back to the working drawing.
CDrawingExpressionContext::CDrawingExpressionContext(AcDbDatabase* db) : m_db(db) {}

// The working drawing is looked up on each call, so a null m_db follows whichever drawing is
// current at that moment.
AcDbDatabase* CDrawingExpressionContext::Database() const {
  return m_db ? m_db : acdbHostApplicationServices()->workingDatabase();
}

// Climbs the owner chain from the field's owner until it reaches a table. The context table is
// cleared first, so any false return leaves no table set.
bool CDrawingExpressionContext::SetContextFromOwner(const AcDbField* field) {
  m_contextTable.setNull();
  if (field == nullptr) return false;
  // Owners come from the drawing: a damaged one may lead round in a circle.
  std::set<AcDbObjectId> passed;
  for (AcDbObjectId id = field->ownerId(); id.isValid();) {
    // An id met a second time ends the walk with false.
    if (!passed.insert(id).second) return false;
    AcDbBlockTableRecord* pRecord = nullptr;
    if (acdbOpenObject(pRecord, id, AcDb::kForRead) == Acad::eOk) {
      // Only an anonymous block record that is not a layout is taken as a table's block; its
      // references are then listed.
      bool bTableBlock = pRecord->isAnonymous() && !pRecord->isLayout();
      AcDbObjectIdArray references;
      if (bTableBlock) pRecord->getBlockReferenceIds(references, true, false);
      pRecord->close();
      if (bTableBlock) {
        // The first anonymous block met decides: one reference, and that a table.
        if (references.length() != 1) return false;
        AcDbTable* pTable = nullptr;
        // Opening as a table fails when the one reference is not a table, and that ends the walk
        // with false; the table is only checked and closed at once.
        if (acdbOpenObject(pTable, references[0], AcDb::kForRead) != Acad::eOk) return false;
        pTable->close();
        m_contextTable = references[0];
        return true;
      }
    }
    // A record that is not a table block, or any object that failed to open as a block record, is
    // opened generically to test for a table and to read its owner. Failing that open ends the
    // walk.
    AcDbObject* pObject = nullptr;
    if (acdbOpenObject(pObject, id, AcDb::kForRead) != Acad::eOk) return false;
    // A cell's field may also be owned by the table itself.
    const bool bTable = AcDbTable::cast(pObject) != nullptr;
    AcDbObjectId owner = pObject->ownerId();
    pObject->close();
    if (bTable) {
      m_contextTable = id;
      return true;
    }
    // A null owner ends the loop and the walk returns false.
    id = owner;
  }
  return false;
}

BOOL CDrawingExpressionContext::HasContextTable() {
  return m_contextTable.isValid() ? TRUE : FALSE;
}

bool CDrawingExpressionContext::FindEntity(const CString& strHandle, AcDbObjectId& id) const {
  return objectIdFromHandle(Database(), strHandle, id);
}

// An empty handle stands for the context table, and the lookup fails when none was set.
bool CDrawingExpressionContext::FindTable(const CString& strHandle, AcDbObjectId& tableId) const {
  if (strHandle.IsEmpty()) {
    tableId = m_contextTable;
    return tableId.isValid();
  }
  return FindEntity(strHandle, tableId);
}

BOOL CDrawingExpressionContext::GetTableSize(const CString& strHandle, int* pRows, int* pColumns) {
  AcDbObjectId tableId;
  AcDbTable* pTable = nullptr;
  // On failure the row and column outputs are left untouched.
  if (!FindTable(strHandle, tableId) || acdbOpenObject(pTable, tableId, AcDb::kForRead) != Acad::eOk)
    return FALSE;
  *pRows = static_cast<int>(pTable->numRows());
  *pColumns = static_cast<int>(pTable->numColumns());
  pTable->close();
  return TRUE;
}

BOOL CDrawingExpressionContext::GetCellTexts(const CString& strHandle, int nFirstRow, int nFirstColumn,
                                             int nLastRow, int nLastColumn, CCellTexts* pTexts) {
  AcDbObjectId tableId;
  AcDbTable* pTable = nullptr;
  if (!FindTable(strHandle, tableId) || acdbOpenObject(pTable, tableId, AcDb::kForRead) != Acad::eOk)
    return FALSE;
  // Both bounds are inclusive: rows 0 to 2 and columns 1 to 3 reserve and add 9 texts.
  pTexts->Reserve(static_cast<size_t>(nLastRow - nFirstRow + 1) *
                  static_cast<size_t>(nLastColumn - nFirstColumn + 1));
  // One string takes every cell's text in turn.
  AcString text;
  for (int row = nFirstRow; row <= nLastRow; ++row) {
    for (int column = nFirstColumn; column <= nLastColumn; ++column) {
      // Texts are added row by row, left to right within each row.
      pTable->textString(row, column, AcValue::kIgnoreMtextFormat, text);
      pTexts->Add(text.kTCharPtr(), static_cast<int>(text.length()));
    }
  }
  pTable->close();
  return TRUE;
}

CString CDrawingExpressionContext::HandlesToIds(const CString& strCode) const {
  int start = 0, end = 0;
  // The end that acdbFindField reports is inclusive, hence the +1 in the length.
  if (acdbFindField(strCode, 0, start, end) != Acad::eOk) return strCode;
  CString first = strCode.Mid(start, end - start + 1);
  const CString objProp(kObjectPropertyCodeStart);
  // Only an object property field is rewritten, and only when it is the first field in the code;
  // any other code comes back unchanged.
  if (first.Left(objProp.GetLength()) != objProp) return strCode;
  CStringArray groups;
  if (!regexMatch(first, _T("%<\\\\_ObjHandle {[0-9a-zA-Z]+}>%"), &groups) || groups.GetSize() < 1)
    return strCode;
  AcDbObjectId id;
  if (!FindEntity(groups[0], id)) return strCode;
  CString number;
  // The object's old id as a signed 64-bit decimal.
  number.Format(_T("%I64d"), static_cast<__int64>(id.asOldId()));
  CString code = strCode;
  // Replace swaps every occurrence of that handle code in the whole text, not just the one in the
  // first field.
  code.Replace(buildObjectHandleCode(groups[0]), buildObjectIdCode(number));
  return code;
}

CString CDrawingExpressionContext::EvaluateFieldCode(const CString& strCode) {
  const CString failed(_T("####"));
  // "####" is returned for code shorter than two characters and for any failure below; text with
  // no field in it is returned as it stands.
  if (strCode.GetLength() < 2) return failed;
  if (!acdbHasFields(strCode)) return strCode;
  // A preview field outside any drawing, evaluated once and thrown away.
  std::unique_ptr<AcDbField> field(new AcDbField());
  // A null evaluator id means no evaluator took the code.
  if (field->setFieldCode(HandlesToIds(strCode)) != Acad::eOk || field->evaluatorId() == nullptr)
    return failed;
  // The preview is evaluated in the working drawing, whatever m_db holds.
  field->evaluate(AcDbField::kPreview, acdbHostApplicationServices()->workingDatabase());
  if (field->evaluationStatus() != AcDbField::kSuccess) return failed;
  ACHAR* value = field->getValue();
  CString text = value ? value : _T("");
  if (value) acutDelString(value);
  return text;
}

#endif
