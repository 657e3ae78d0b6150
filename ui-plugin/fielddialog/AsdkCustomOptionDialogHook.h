// The hook that adds the product's category and field kinds to the host's Field dialog: it owns
// one option page per kind while a dialog is open and creates the field on OK.
#pragma once
#include "StdAfx.h"
#include "AcFdUi.h"
#include <memory>
#include <vector>

class AsdkFieldOptionDialog;

class AsdkCustomOptionDialogHook : public CAcFdUiFieldDialogHook {
 public:
  AsdkCustomOptionDialogHook();
  ~AsdkCustomOptionDialogHook() override;

  int ListEvaluatorIds(CStringArray& evalIds) override;
  BOOL BeginFieldDialog(CAcFdUiFieldDialog* pFieldDlg, AcDbDatabase* pDb, int nContext) override;
  BOOL EndFieldDialog(int nDlgResult) override;
  BOOL SetFieldToEdit(AcDbField* pField) override;
  int ListFieldCategories(int nContext, CStringArray& catNames, CUIntArray& catIds) override;
  int ListFieldNames(int nCatId, int nContext, CStringArray& fieldNames, CUIntArray& fieldIds,
                     BOOL& bSort) override;
  BOOL GetOptionDialogForField(UINT uFieldId, CAcFdUiFieldOptionDialog*& pOptionDlg) override;
  BOOL RefreshFieldCode() override;
  BOOL NotifyFieldSelected(UINT uFieldId) override;
  BOOL CreateField(UINT uFieldId, AcDbField*& pField) override;
  int ListFieldCategories(CStringArray& catNames, CUIntArray& catIds) override;
  int ListFieldNames(int nCatId, CStringArray& fieldNames, CUIntArray& fieldIds, BOOL& bSort) override;

  // The code the dialog shows for the field: a code the user typed wins while it is not blank.
  CString FieldCodeForId(UINT uFieldId);
  // The page of a field id while a dialog is open; null otherwise.
  AsdkFieldOptionDialog* PageOf(UINT uFieldId) const;

 private:
  void DeletePages();
  CAcFdUiFieldDialog* m_pFieldDialog = nullptr;
  std::vector<std::unique_ptr<AsdkFieldOptionDialog>> m_pages;  // in the order of the field kinds
};

// Makes the table whose cells are sub-selected in the current space the table being edited.
int findSubSelectedTable();
