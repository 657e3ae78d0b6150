// The Define Object dialog: registers entities of the current drawing as defined objects,
// removes them, and moves every defined object from one folder to another. Each change goes
// to the store at once; closing saves nothing.
#pragma once
#include "StdAfx.h"

#include "acui.h"
#include "afxcmn.h"
#include "resource.h"

class CDefineObjectDialog : public CAcUiDialog {
 public:
  enum { IDD = IDD_DEFINE_OBJECT };
  explicit CDefineObjectDialog(CWnd* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // The rows again from the store, in store order.
  void FillList();

  afx_msg void OnBnClickedSelectObject();
  afx_msg void OnBnClickedAdd();
  afx_msg void OnBnClickedRemove();
  afx_msg void OnBnClickedBrowseOldFolder();
  afx_msg void OnBnClickedBrowseNewFolder();
  afx_msg void OnBnClickedReplace();
  DECLARE_MESSAGE_MAP()

 private:
  void InsertRow(int row, const CString& drawing, const CString& handle, const CString& type,
                 const CString& description);
  void Inform(UINT messageId);
  bool Confirm(const CString& question);

  CListCtrl m_objectList;
  CString m_strHandle;
  CString m_strDescription;
  CString m_strType;
  CAcUiPickButton m_pickButton;
  CString m_strOldFolder;
  CString m_strNewFolder;
};

// The Tallyver_Define_Object command: the dialog, modal, over the plug-in's resources.
void showDefineObjectDialog();
