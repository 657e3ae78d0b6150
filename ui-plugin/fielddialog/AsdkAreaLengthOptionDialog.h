// The area and length option pages: objects picked in the drawing (narrowed by layers and
// object types), units, precision and an additional format, with a preview of the value.
#pragma once
#include "AsdkFieldOptionDialog.h"
#include "AreaLengthField.h"
#include "StringArrayEx.h"

class AsdkAreaLengthOptionDialog : public AsdkFieldOptionDialog {
 public:
  AsdkAreaLengthOptionDialog(const CAreaLengthKind& kind, CAcFdUiFieldDialogHook* pDialogHook,
                             CAcFdUiFieldDialog* pFieldDlg, HINSTANCE hDialogResource);

  CString BuildFieldCode() override;
  int LoadField(AcDbField* pField) override;

  CString BuildUnitsFormat();
  CString BuildPrecisionFormat();
  CString BuildFormat();
  // Evaluates the page's code again: the value and the preview text, then the code to the dialog.
  void UpdatePreview();

  double m_value = 0.0;
  CString m_previewText;
  CStringArrayEx m_allowedLayers;
  CAdditionalFormat m_extra;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelectObjects();
  afx_msg void OnRemoveObject();
  afx_msg void OnUnitsChange();
  afx_msg void OnPrecisionChange();
  afx_msg void OnAdditionalFormat();
  afx_msg void OnFilter();
  DECLARE_MESSAGE_MAP()

  CListBox m_handleList;
  CListBox m_unitsList;
  CComboBox m_precisionList;

 private:
  int SelectedUnitsData(bool* selected);
  // The stored value in the page's format, without evaluating again; then the code.
  void Reformat();
  void RebuildPrecisionList();
  const CAreaLengthKind& m_kind;
};

class AsdkAreaOptionDialog : public AsdkAreaLengthOptionDialog {
 public:
  AsdkAreaOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                       HINSTANCE hDialogResource)
      : AsdkAreaLengthOptionDialog(kAreaField, pDialogHook, pFieldDlg, hDialogResource) {}
};

class AsdkLengthOptionDialog : public AsdkAreaLengthOptionDialog {
 public:
  AsdkLengthOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                         HINSTANCE hDialogResource)
      : AsdkAreaLengthOptionDialog(kLengthField, pDialogHook, pFieldDlg, hDialogResource) {}
};
