// The hook through which a plug-in adds categories and fields to the host's Field dialog. The
// host calls these operations; a hook overrides those it serves.
#pragma once
#include "afxwin.h"
#include "dbfield.h"
HOST_API_BEGIN

class CAcFdUiFieldDialog;
class CAcFdUiFieldOptionDialog;

class CAcFdUiFieldDialogHook : public CObject {
 public:
  CAcFdUiFieldDialogHook() = default;
  ~CAcFdUiFieldDialogHook() override = default;

#ifndef CADHOST_RELEASE_16
  // A hook of its own for each dialog; null: this one serves every dialog.
  virtual CAcFdUiFieldDialogHook* CreateInstance() {
    return nullptr;
  }
#endif
  // Appends the ids of the evaluators whose fields this hook edits; returns the array's size.
  virtual int ListEvaluatorIds(CStringArray& evalIds) {
    return static_cast<int>(evalIds.GetSize());
  }
  // The dialog opens: the base keeps the dialog, the database and the context.
  virtual BOOL BeginFieldDialog(CAcFdUiFieldDialog* pFieldDlg, AcDbDatabase* pDb, int nContext);
  // The dialog closes with this result (IDOK, IDCANCEL); the base forgets the dialog.
  virtual BOOL EndFieldDialog(int nDlgResult);
  // TRUE when the field's evaluator is one of ListEvaluatorIds (without case).
  virtual BOOL SetFieldToEdit(AcDbField* pField);
#ifndef CADHOST_RELEASE_16
  virtual int ListFieldCategories(int nContext, CStringArray& catNames, CUIntArray& catIds);
  virtual int ListFieldNames(int nCatId, int nContext, CStringArray& fieldNames, CUIntArray& fieldIds,
                             BOOL& bSort);
#endif
  // The option page of a field; the base leaves it unset.
  virtual BOOL GetOptionDialogForField(UINT uFieldId, CAcFdUiFieldOptionDialog*& pOptionDlg);
  // A preview text of the hook's own; FALSE: the host evaluates the field code.
  virtual BOOL GetPreview(UINT uFieldId, CString& sPreview);
  virtual BOOL RefreshFieldCode() {
    return FALSE;
  }
  virtual BOOL NotifyFieldSelected(UINT uFieldId);
  // On OK: the new field (the host's heap, owned by the caller afterwards); FALSE keeps the
  // dialog open.
  virtual BOOL CreateField(UINT uFieldId, AcDbField*& pField);
  virtual int ListFieldCategories(CStringArray& catNames, CUIntArray& catIds);
  // Category -1 asks for the fields of every category of the hook.
  virtual int ListFieldNames(int nCatId, CStringArray& fieldNames, CUIntArray& fieldIds, BOOL& bSort);
#ifdef CADHOST_RELEASE_16
  virtual int ListFieldCategories(int nContext, CStringArray& catNames, CUIntArray& catIds);
  virtual int ListFieldNames(int nCatId, int nContext, CStringArray& fieldNames, CUIntArray& fieldIds,
                             BOOL& bSort);
#endif

  AcDbDatabase* GetDatabase() const {
    return m_pDb;
  }
  CAcFdUiFieldDialog* GetFieldDialog() const {
    return m_pFieldDlg;
  }
  int GetContext() const {
    return m_nContext;
  }

 private:
  CAcFdUiFieldDialog* m_pFieldDlg = nullptr;
  AcDbDatabase* m_pDb = nullptr;
  int m_nContext = 0;
};

HOST_API_END
