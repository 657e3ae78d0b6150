// The option page frame.
#include "AsdkFieldOptionDialog.h"
#include "ArxUtils.h"
#include "acedads.h"
#include <algorithm>
#include "RegistrySettings.h"
#include "ModuleResources.h"
#include "TallyverGlobals.h"
#include "dbapserv.h"
#include "afxadv.h"
#include "resource.h"

namespace {
// The pop-up that the recent files fill; a menu resource named by this text.
constexpr LPCTSTR kRecentFilesMenu = _T("D4E7A913-5B2C-4E68-A1F0-93C6B8D2E57A");
}  // namespace

AsdkFieldOptionDialog::AsdkFieldOptionDialog(CAcFdUiFieldDialogHook* pDialogHook,
                                             CAcFdUiFieldDialog* pFieldDlg, UINT nIDTemplate,
                                             HINSTANCE hDialogResource)
    : CAcFdUiFieldOptionDialog(pDialogHook, pFieldDlg, nIDTemplate, hDialogResource),
      m_templateId(nIDTemplate) {}

AsdkFieldOptionDialog::~AsdkFieldOptionDialog() = default;

BOOL AsdkFieldOptionDialog::Create(CWnd* pParentWnd) {
  CAcFdUiFieldOptionDialog::Create(pParentWnd);
  CModuleResources resources;
  // CModuleResources makes the template load from the plugin's resources rather than the host's.
  BOOL created = CAcFdUiFieldOptionDialog::Create(m_templateId, pParentWnd);
  // The window takes the template's style: a pop-up template sits in the Field dialog as a child
  // without a frame.
  if (created && (GetStyle() & WS_POPUP)) {
    // Dropping the pop-up and thick frame styles and reparenting makes the page draw inside the
    // Field dialog.
    ModifyStyle(WS_POPUP | WS_THICKFRAME, WS_CHILD);
    SetParent(pParentWnd);
  }
  return created ? TRUE : FALSE;
}

void AsdkFieldOptionDialog::SetCodeInDialog() {
  // Puts the code into the Field dialog directly; RefreshCodeThroughHook leaves that to the hook.
  if (CAcFdUiFieldDialog* dlg = GetFieldDialog()) dlg->SetFieldCode(BuildFieldCode());
}

void AsdkFieldOptionDialog::RefreshCodeThroughHook() {
  if (CAcFdUiFieldDialogHook* hook = GetFieldDialogHook()) hook->RefreshFieldCode();
}

BOOL AsdkFieldOptionDialog::PreviewByTemporaryField(CString& valueText, AcValue* value) {
  // The field lives only on the stack and is evaluated in preview mode against the working
  // database.
  AcDbField field;
  field.setFieldCode(BuildFieldCode());
  field.evaluate(AcDbField::kPreview, acdbHostApplicationServices()->workingDatabase());
  const BOOL evaluated = field.evaluationStatus() == AcDbField::kSuccess;
  // The value is filled only on success, but the text is returned even after a failed evaluation.
  if (evaluated && value) field.getValue(*value);
  ACHAR* text = field.getValue();
  valueText = text ? text : _T("");
  // acutDelString frees the string that getValue allocated.
  acutDelString(text);
  return evaluated;
}

void AsdkFieldOptionDialog::BeginPick() {
  if (CAcFdUiFieldDialog* dlg = GetFieldDialog()) dlg->BeginEditorCommand();
}

void AsdkFieldOptionDialog::EndPick() {
  if (CAcFdUiFieldDialog* dlg = GetFieldDialog()) dlg->CompleteEditorCommand(TRUE);
}

bool AsdkFieldOptionDialog::PickPoint(UINT promptId, bool snapsOff, AcGePoint3d* world) {
  // The pick is wrapped in the Field dialog's editor command, begun here and completed after the
  // point is read.
  BeginPick();
  int savedOsmode = 0;
  // OSMODE is switched off and restored only when its old value could be read.
  const bool restore = snapsOff && getIntSysVar(_T("OSMODE"), &savedOsmode) == Acad::eOk;
  // Object snaps would move the point off the spot the user aimed at.
  if (restore) setShortSysVar(_T("OSMODE"), 0);
  CString prompt;
  prompt.LoadString(promptId);
  ads_point picked;
  const int rc = acedGetPoint(nullptr, prompt, picked);
  if (restore) setShortSysVar(_T("OSMODE"), static_cast<short>(savedOsmode));
  EndPick();
  if (rc != RTNORM) return false;
  ads_point at;
  // The point is converted from user to world coordinates; if that fails, the raw point is used.
  if (!userToWorld(picked, at)) std::copy(picked, picked + 3, at);
  *world = AcGePoint3d(at[0], at[1], at[2]);
  return true;
}

INT_PTR AsdkFieldOptionDialog::RunModal(CDialog& dlg) {
  // The dialog's template is found in the plugin's resources.
  CModuleResources resources;
  return dlg.DoModal();
}

// The pop-up opens under the button's left edge. Its commands go to this page, to the handler of
// the ID_RECENT_FILE range.
void AsdkFieldOptionDialog::TrackRecentFilesMenu(CRecentFileList& list, int buttonId) {
  CWnd* button = GetDlgItem(buttonId);
  if (!button) return;
  CRect at;
  button->GetWindowRect(&at);
  CModuleResources resources;
  CMenu menu;
  if (menu.LoadMenu(kRecentFilesMenu)) {
    if (CMenu* popup = menu.GetSubMenu(0)) {
      // The entries replace the menu's placeholder item, which stays disabled for an empty list.
      if (list.GetSize() > 0 && !list[0].IsEmpty()) {
        CCmdUI update;
        update.m_pMenu = popup;
        update.m_nID = ID_RECENT_FILE_FIRST;
        update.m_nIndex = 0;
        update.m_nIndexMax = popup->GetMenuItemCount();
        list.UpdateMenu(&update);
      }
      popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.left, at.bottom, this);
    }
    menu.DestroyMenu();
  }
}

// Returns -1 when the command maps to no index, to one past the list's end, or to an empty entry.
int AsdkFieldOptionDialog::ChosenRecentFile(CRecentFileList& list, UINT nID) {
  const int index = recentFileIndex(nID);
  if (index < 0 || index >= list.GetSize() || list[index].IsEmpty()) return -1;
  return index;
}

int recentFileIndex(UINT command) {
  if (command < ID_RECENT_FILE_FIRST || command > ID_RECENT_FILE_LAST) return -1;
  // For example, ID_RECENT_FILE_FIRST + 2 gives 2. An index at or above kRecentEntryCount gives
  // -1, even within the ID range.
  const int index = static_cast<int>(command - ID_RECENT_FILE_FIRST);
  return index < TvReg::kRecentEntryCount ? index : -1;
}
