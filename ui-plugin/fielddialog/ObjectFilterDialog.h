// The object filter of the area and length pages: layers for this Field dialog only, object
// types kept in the registry under the caller's subkey.
#pragma once
#include "StdAfx.h"
#include "StringArrayEx.h"

class CObjectFilterDialog : public CDialog {
 public:
  // The mask says which type boxes show (bits of the object types).
  CObjectFilterDialog(LPCTSTR subkey, DWORD typeMask, CWnd* pParent = nullptr);

  // The layers ticked on OK, in list order; empty after Cancel.
  CStringArrayEx m_chosenLayers;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelectAll();
  afx_msg void OnDeselectAll();
  DECLARE_MESSAGE_MAP()

 private:
  void CheckAll(int check);
  CCheckListBox m_layerList;
  CString m_subkey;
  DWORD m_typeMask;
};
