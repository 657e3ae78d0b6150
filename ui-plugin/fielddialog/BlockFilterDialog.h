// The block filter of the block count page: which layers the counted references may lie on,
// and an attribute (or dynamic property) compared with a value.
#pragma once
#include "StdAfx.h"
#include "StringArrayEx.h"

class AcadBlockArray;

class CBlockFilterDialog : public CDialog {
 public:
  // The blocks give the tags and values offered; without them only typed text is there.
  CBlockFilterDialog(CWnd* pParent, const AcadBlockArray* blocks);

  // The operators in list order.
  static const TCHAR* const kOperators[6];

  // In: the page's filter. Out after OK: the chosen one; no layers means no layer filter and
  // an empty tag no attribute filter.
  CStringArrayEx m_layers;
  CString m_tag, m_value, m_op;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnBnClickedAttribute();
  afx_msg void OnBnClickedSelectAll();
  afx_msg void OnBnClickedDeselectAll();
  afx_msg void OnCbnDropdownValue();
  DECLARE_MESSAGE_MAP()

 private:
  void EnableAttributeControls(BOOL enable);
  void CheckAll(int check);
  // False, after telling the user and putting the focus on the box, when the field code cannot
  // carry the text.
  bool AcceptFilterText(CComboBox& box, const CString& text);

  CCheckListBox m_layerList;
  int m_attribute = 0;
  CComboBox m_tagCombo, m_valueCombo, m_opCombo;
  const AcadBlockArray* m_blocks;
};
