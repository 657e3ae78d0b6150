// The frame every option page of the product's field kinds stands on: its window made from the
// plug-in's template, the code handed to the Field dialog, the preview by a temporary field and
// the bracket around picks in the drawing.
#pragma once
#include "StdAfx.h"
#include "AcFdUi.h"
#include "dbfield.h"
#include "gepnt3d.h"
#ifdef TALLYVER_R16
#include "AcFdFieldValue.h"
#endif

// The value a field hands to a page, and the one the pages and their dialogs format: release 16
// formats only through the field engine's own value class.
#ifdef TALLYVER_R16
typedef AcFdFieldValue CPageValue;
#else
typedef AcValue CPageValue;
#endif

class CRecentFileList;

class AsdkFieldOptionDialog : public CAcFdUiFieldOptionDialog {
 public:
  AsdkFieldOptionDialog(CAcFdUiFieldDialogHook* pDialogHook, CAcFdUiFieldDialog* pFieldDlg, UINT nIDTemplate,
                        HINSTANCE hDialogResource);
  ~AsdkFieldOptionDialog() override;

  // A page whose template is a pop-up dialog turns it into a child when it creates its window.
  BOOL Create(CWnd* pParentWnd) override;
  // The field code the controls describe; a page whose input is incomplete still answers one.
  virtual CString BuildFieldCode() = 0;
  // Fills the controls from an existing field; 1 when loaded.
  virtual int LoadField(AcDbField* pField) = 0;

  // What LoadField answers when the field holds no usable data.
  enum LoadStatus { kLoaded = 1, kWrongType = 16, kNoData = 64 };

 protected:
  // Puts the page's code into the dialog's code box, over whatever the user typed there.
  void SetCodeInDialog();
  // Lets the hook choose: a code the user typed stays, else the page's.
  void RefreshCodeThroughHook();
  // Evaluates the page's code on a field of no drawing; TRUE when it evaluated, with its value
  // (when asked for) and its value text, which a failed evaluation also has.
  BOOL PreviewByTemporaryField(CString& valueText, AcValue* value = nullptr);
  // A pick in the drawing: the dialog steps aside while the editor takes the input.
  void BeginPick();
  void EndPick();
  // A point the user picks, in world coordinates; object snaps off during the pick when asked.
  // False when the input gave no point.
  bool PickPoint(UINT promptId, bool snapsOff, AcGePoint3d* world);
  // Runs a dialog the page opens, made from the plug-in's own templates.
  static INT_PTR RunModal(CDialog& dlg);
  // The recent-files pop-up at the button's lower left corner: one item per entry, or its one
  // disabled item while the list is empty. A chosen entry comes back to the page as its command,
  // ID_RECENT_FILE_FIRST for the first. Without the button no menu opens.
  void TrackRecentFilesMenu(CRecentFileList& list, int buttonId);
  // The entry a recent-file command chooses; -1 for another command or an empty entry.
  static int ChosenRecentFile(CRecentFileList& list, UINT nID);
  UINT TemplateId() const { return m_templateId; }

 private:
  UINT m_templateId;
};

// The recent-file entry a pop-up command names (0 to 8); -1 for another command.
int recentFileIndex(UINT command);
