// The host's own part of every hook: what the base operations keep and answer.
#include "AcFdUi.h"

// The base keeps the dialog, database and context so derived hooks can use them between the begin
// and end calls.
BOOL CAcFdUiFieldDialogHook::BeginFieldDialog(CAcFdUiFieldDialog* pFieldDlg, AcDbDatabase* pDb,
                                              int nContext) {
  m_pFieldDlg = pFieldDlg;
  m_pDb = pDb;
  m_nContext = nContext;
  return TRUE;
}

// Only the dialog pointer is cleared; the database and context keep their values from the last
// session.
BOOL CAcFdUiFieldDialogHook::EndFieldDialog(int) {
  m_pFieldDlg = nullptr;
  return TRUE;
}

// The hook accepts a field whose evaluator id matches one of its ListEvaluatorIds entries,
// ignoring case; a null field is refused.
BOOL CAcFdUiFieldDialogHook::SetFieldToEdit(AcDbField* pField) {
  if (!pField) return FALSE;
  CStringArray ids;
  ListEvaluatorIds(ids);
  CString evaluator(pField->evaluatorId());
  for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    if (ids[i].CompareNoCase(evaluator) == 0) return TRUE;
  return FALSE;
}

// The overloads that take a context forward to the ones without it, so a hook may override either
// form.
int CAcFdUiFieldDialogHook::ListFieldCategories(int, CStringArray& catNames, CUIntArray& catIds) {
  return ListFieldCategories(catNames, catIds);
}

int CAcFdUiFieldDialogHook::ListFieldNames(int nCatId, int, CStringArray& fieldNames, CUIntArray& fieldIds,
                                           BOOL& bSort) {
  return ListFieldNames(nCatId, fieldNames, fieldIds, bSort);
}

// The base defaults offer no page, no preview, no field and empty lists, so a hook overrides only
// what it uses.
BOOL CAcFdUiFieldDialogHook::GetOptionDialogForField(UINT, CAcFdUiFieldOptionDialog*&) {
  return FALSE;
}

BOOL CAcFdUiFieldDialogHook::GetPreview(UINT, CString&) {
  return FALSE;
}

BOOL CAcFdUiFieldDialogHook::NotifyFieldSelected(UINT) {
  return TRUE;
}

BOOL CAcFdUiFieldDialogHook::CreateField(UINT, AcDbField*& pField) {
  pField = nullptr;
  return FALSE;
}

int CAcFdUiFieldDialogHook::ListFieldCategories(CStringArray&, CUIntArray&) {
  return 0;
}

int CAcFdUiFieldDialogHook::ListFieldNames(int, CStringArray&, CUIntArray&, BOOL& bSort) {
  bSort = FALSE;
  return 0;
}

CAcFdUiFieldOptionDialog::CAcFdUiFieldOptionDialog(CAcFdUiFieldDialogHook* pDialogHook,
                                                   CAcFdUiFieldDialog* pFieldDlg, UINT nIDTemplate,
                                                   HINSTANCE hDialogResource)
    : CAdUiDialog(nIDTemplate, pFieldDlg, hDialogResource),
      m_pDialogHook(pDialogHook),
      m_pFieldDlg(pFieldDlg) {}

// No window is created here; ShowField sees that m_hWnd is still empty and creates the page from
// its template.
BOOL CAcFdUiFieldOptionDialog::Create(CWnd* pParentWnd) {
  m_pParentWnd = pParentWnd;
  return TRUE;
}
