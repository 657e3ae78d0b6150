// The defined object option page: a drawing and one of its objects from the defined-object
// store, the property, whether the drawing's path is stored full or relative to the current
// drawing, and a preview of the object's text.
#pragma once
#include "AsdkFieldOptionDialog.h"

#include "DefinedObject.h"
#include "resource.h"

class AsdkDefinedObjectOptionDialog : public AsdkFieldOptionDialog {
 public:
  enum { IDD = IDD_DEFINED_OBJECT_OPTIONS };
  AsdkDefinedObjectOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg,
                                HINSTANCE hDialogResource);

  // Pure: reads the controls and the drawing path as the last change left them.
  CString BuildFieldCode() override;
  // 1 when loaded; 0 for a field with no text under its data key or with no drawing.
  int LoadField(AcDbField* pField) override;

  CString m_previewText;
  // The drawing's path as the code stores it: full, or relative when that type is chosen.
  CString m_drawingPath;
  // The page's own copy of the store; records of loaded fields live here only.
  CDefinedObjectArray m_objects;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnCbnSelchangeDrawing();
  afx_msg void OnCbnSelchangeObject();
  afx_msg void OnLbnSelchangeProperty();
  afx_msg void OnCbnSelchangePathType();
  DECLARE_MESSAGE_MAP()

  CComboBox m_drawingCombo;
  CComboBox m_objectCombo;
  CListBox m_propertyList;
  CComboBox m_pathTypeCombo;

 private:
  // Sets the drawing path from the chosen drawing and path type; the relative-path messages
  // belong here, on the user's change, and never in the code builder.
  void MakeRelativePath();
  void UpdatePreview();
  void AddDrawing(const CString& drawing);
};
