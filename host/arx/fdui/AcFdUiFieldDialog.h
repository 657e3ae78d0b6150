// The host's Field dialog: categories and field names from every registered hook, the option
// page of the selected field, the field code (which the user may edit) and its preview.
#pragma once
#include "adui.h"
#include "dbfield.h"
#include <vector>
HOST_API_BEGIN

class CAcFdUiFieldDialogHook;
class CAcFdUiFieldOptionDialog;

class CAcFdUiFieldDialog : public CAdUiDialog {
 public:
  explicit CAcFdUiFieldDialog(CWnd* pParent = nullptr);
  ~CAcFdUiFieldDialog() override;

  // Set before DoModal: the drawing, the context the hooks are given, a field to edit.
  void SetDatabase(AcDbDatabase* pDb) { m_pDb = pDb; }
  void SetContext(int nContext) { m_nContext = nContext; }
  void SetFieldToEdit(AcDbField* pField) { m_pFieldToEdit = pField; }
  // After OK: the field the hook created (the caller owns it), or null.
  AcDbField* GetNewField() const { return m_pNewField; }

  // Selects the field in the category (-1: "All") as if the user had picked it.
  BOOL SelectField(UINT uFieldId, int nCategoryId);
  // The selected field and category; the field id is (UINT)-1 when none is selected.
  BOOL GetCurrentField(UINT* pFieldId, int* pCategoryId = nullptr) const;
  CAcFdUiFieldOptionDialog* GetOptionDialog() const { return m_pPage; }
  // TRUE once the user typed into the field code since the program last set it.
  BOOL IsFieldCodeDirty() const { return m_codeDirty; }
  CString GetFieldCode() const;
  void SetFieldCode(LPCTSTR code);
  CEdit* GetFieldCodeEditCtrl();
  AcDbDatabase* GetDatabase() const { return m_pDb; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnCategoryChange();
  afx_msg void OnNameChange();
  afx_msg void OnCodeChange();
  DECLARE_MESSAGE_MAP()

 private:
  struct Entry {
    CString name;
    UINT id;
    int category;
    CAcFdUiFieldDialogHook* hook;
  };
  friend INT_PTR AcFdUiInvokeFieldDialog(AcDbField*&, BOOL, AcDbDatabase*, CWnd*);
  INT_PTR RunModal();
  void FillNames(int category);
  void ShowField(const Entry* entry);
  void UpdatePreview();
  const Entry* EntryOf(UINT fieldId) const;

  AcDbDatabase* m_pDb = nullptr;
  int m_nContext = 0;
  AcDbField* m_pFieldToEdit = nullptr;
  AcDbField* m_pNewField = nullptr;
  std::vector<CAcFdUiFieldDialogHook*> m_hooks;
  std::vector<Entry> m_entries;  // every field of every hook, with its category
  std::vector<int> m_shown;      // entries in the names list, in list order
  CAcFdUiFieldOptionDialog* m_pPage = nullptr;
  const Entry* m_current = nullptr;
  bool m_codeDirty = false, m_settingCode = false;
};

// Runs the Field dialog on the drawing: bEdit with the field to edit in pField. On IDOK pField
// is the new field (the caller owns it); otherwise it is left as it was.
INT_PTR AcFdUiInvokeFieldDialog(AcDbField*& pField, BOOL bEdit, AcDbDatabase* pDb, CWnd* pParent = nullptr);

HOST_API_END
