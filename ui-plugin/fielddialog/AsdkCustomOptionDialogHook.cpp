// The Field dialog hook.
#include "AsdkCustomOptionDialogHook.h"
#include "AsdkFieldOptionDialog.h"
#include "FieldKinds.h"
#include "PageMessages.h"
#include "TallyverGlobals.h"
#include "acedads.h"
#include "dbapserv.h"
#include "dbtable.h"
#include "resource.h"
#ifndef TALLYVER_R16
#include "TableEditState.h"
#endif

AsdkCustomOptionDialogHook::AsdkCustomOptionDialogHook() = default;

AsdkCustomOptionDialogHook::~AsdkCustomOptionDialogHook() {
  // Destroying the hook destroys any pages still held.
  DeletePages();
}

void AsdkCustomOptionDialogHook::DeletePages() {
  // Clearing the vector destroys each page through its unique_ptr.
  m_pages.clear();
}

int AsdkCustomOptionDialogHook::ListEvaluatorIds(CStringArray& evalIds) {
  return static_cast<int>(listEvaluatorIds(&evalIds));
}

BOOL AsdkCustomOptionDialogHook::BeginFieldDialog(CAcFdUiFieldDialog* pFieldDlg, AcDbDatabase* pDb,
                                                  int nContext) {
  CAcFdUiFieldDialogHook::BeginFieldDialog(pFieldDlg, pDb, nContext);
  // Pages left by a dialog that never ended are not reused.
  DeletePages();
  // Pages are created in the order of kFieldKinds, so m_pages[i] belongs to kFieldKinds[i]. PageOf
  // relies on this.
  for (int i = 0; i < kFieldKindCount; ++i) m_pages.emplace_back(kFieldKinds[i].createPage(this, pFieldDlg));
  m_pFieldDialog = pFieldDlg;
  return TRUE;
}

BOOL AsdkCustomOptionDialogHook::EndFieldDialog(int nDlgResult) {
  CAcFdUiFieldDialogHook::EndFieldDialog(nDlgResult);
  DeletePages();
  // The dialog is gone: nothing may reach it through the hook any more.
  m_pFieldDialog = nullptr;
#ifndef TALLYVER_R16
  // The table id is cleared, so the next dialog does not start with a table from this one.
  g_currentTableId = 0;
#endif
  return TRUE;
}

BOOL AsdkCustomOptionDialogHook::SetFieldToEdit(AcDbField* pField) {
  // A field is refused if the base refuses it, if it is null, if no kind has its evaluator, or if
  // no dialog is open.
  if (!CAcFdUiFieldDialogHook::SetFieldToEdit(pField)) return FALSE;
  const CFieldKind* kind = pField ? findFieldKindByEvaluator(pField->evaluatorId()) : nullptr;
  if (!kind || !m_pFieldDialog) return FALSE;
  m_pFieldDialog->SelectField(kind->fieldId, kTallyverCategoryId);
  // The field goes into this kind's own page once the dialog shows it, never into another.
  AsdkFieldOptionDialog* page = PageOf(kind->fieldId);
  // The field is loaded only into a page that has a window and is the one the dialog currently
  // shows.
  if (page && page->m_hWnd && m_pFieldDialog->GetOptionDialog() == page) page->LoadField(pField);
  return TRUE;
}

int AsdkCustomOptionDialogHook::ListFieldCategories(int, CStringArray& catNames, CUIntArray& catIds) {
  return ListFieldCategories(catNames, catIds);
}

int AsdkCustomOptionDialogHook::ListFieldNames(int nCatId, int, CStringArray& fieldNames,
                                               CUIntArray& fieldIds, BOOL& bSort) {
  return ListFieldNames(nCatId, fieldNames, fieldIds, bSort);
}

int AsdkCustomOptionDialogHook::ListFieldCategories(CStringArray& catNames, CUIntArray& catIds) {
  catNames.Add(pluginString(IDS_CATEGORY_NAME));
  catIds.Add(kTallyverCategoryId);
  return 1;
}

int AsdkCustomOptionDialogHook::ListFieldNames(int nCatId, CStringArray& fieldNames, CUIntArray& fieldIds,
                                               BOOL& bSort) {
  // A category other than the product's gets no names but still returns 1; -1 is treated like the
  // product's category.
  if (nCatId != static_cast<int>(kTallyverCategoryId) && nCatId != -1) return 1;
  // Names and ids are added in two passes in the same kind order, so name i matches id i.
  for (int i = 0; i < kFieldKindCount; ++i) fieldNames.Add(pluginString(kFieldKinds[i].nameId));
  for (int i = 0; i < kFieldKindCount; ++i) fieldIds.Add(kFieldKinds[i].fieldId);
  bSort = TRUE;
  return 1;
}

AsdkFieldOptionDialog* AsdkCustomOptionDialogHook::PageOf(UINT uFieldId) const {
  // The scan pairs page i with kind i. With no pages it finds nothing, whatever the id.
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (kFieldKinds[i].fieldId == uFieldId) return m_pages[i].get();
  return nullptr;
}

BOOL AsdkCustomOptionDialogHook::GetOptionDialogForField(UINT uFieldId,
                                                         CAcFdUiFieldOptionDialog*& pOptionDlg) {
  // A field id of no kind gets no page rather than whatever the caller held.
  pOptionDlg = PageOf(uFieldId);
  return TRUE;
}

CString AsdkCustomOptionDialogHook::FieldCodeForId(UINT uFieldId) {
  AsdkFieldOptionDialog* page = PageOf(uFieldId);
  const CString pageCode = page ? page->BuildFieldCode() : CString();
  if (!m_pFieldDialog) return pageCode;
  // The typed code, its dirty flag and the page's code are all handed to chooseFieldCode.
  return chooseFieldCode(m_pFieldDialog->IsFieldCodeDirty(), m_pFieldDialog->GetFieldCode(), pageCode);
}

BOOL AsdkCustomOptionDialogHook::RefreshFieldCode() {
  if (!m_pFieldDialog) return FALSE;
  UINT fieldId = static_cast<UINT>(-1);
  m_pFieldDialog->GetCurrentField(&fieldId);
  // -1 is the value taken as no current field, in which case the code box is left alone.
  if (fieldId == static_cast<UINT>(-1)) return FALSE;
  m_pFieldDialog->SetFieldCode(FieldCodeForId(fieldId));
  return TRUE;
}

BOOL AsdkCustomOptionDialogHook::NotifyFieldSelected(UINT uFieldId) {
  if (AsdkFieldOptionDialog* page = PageOf(uFieldId)) page->OnFieldSelected(uFieldId);
  return TRUE;
}

BOOL AsdkCustomOptionDialogHook::CreateField(UINT uFieldId, AcDbField*& pField) {
  CAcFdUiFieldDialogHook::CreateField(uFieldId, pField);
  // The field is made from the page, whatever the user typed into the code box.
  AsdkFieldOptionDialog* page = PageOf(uFieldId);
  const CString code = page ? page->BuildFieldCode() : CString();
  auto* field = new AcDbField();
  field->setFieldCode(code);
  // The field is evaluated once as a preview to check the code before it is handed out.
  field->evaluate(AcDbField::kPreview, GetDatabase());
  const int status = field->evaluationStatus();
  // On failure the user sees the message for the status, focus goes back to the code box, the
  // field is deleted and pField is set to null.
  if (status != AcDbField::kSuccess) {
    AfxMessageBox(pluginString(fieldErrorMessageId(status)), MB_OK);
    if (m_pFieldDialog)
      if (CEdit* edit = m_pFieldDialog->GetFieldCodeEditCtrl()) edit->SetFocus();
    delete field;
    pField = nullptr;
    return FALSE;
  }
  field->setEvaluationOption(AcDbField::kAutomatic);
  // The caller takes the field through pField, set to evaluate automatically.
  pField = field;
  return TRUE;
}

int findSubSelectedTable() {
#ifndef TALLYVER_R16
  // Group code 0 matches the entity type, and "X" searches the whole drawing for tables.
  resbuf filter{};
  filter.restype = 0;
  filter.resval.rstring = const_cast<ACHAR*>(_T("ACAD_TABLE"));
  ads_name ss;
  if (acedSSGet(_T("X"), nullptr, nullptr, &filter, ss) != RTNORM) return 1;
  Adesk::Int32 count = 0;
  acedSSLength(ss, &count);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    ads_name ent;
    AcDbObjectId id;
    if (acedSSName(ss, i, ent) != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) continue;
    AcDbTable* table = nullptr;
    if (acdbOpenObject(table, id, AcDb::kForRead) != Acad::eOk) continue;
    // Only a table owned by the current space with sub-selected cells counts; the first one found
    // is taken.
    const bool editing = db && table->ownerId() == db->currentSpaceId() && table->hasSubSelection();
    table->close();
    if (editing) {
      g_currentTableId = id.asOldId();
      break;
    }
  }
  acedSSFree(ss);
#endif
  // Returns 1 in every case, and does nothing in Release 16 builds.
  return 1;
}
