// The host's Field dialog: the hooks begin with the dialog, list their categories and fields,
// give the option page of the selected field and create the field on OK; the code box and its
// preview follow whatever the page or the user put there.
#include "AcFdUi.h"
#include "resources/acadres.h"
#include "standin_dialogs.h"
#include "standin_fielddialog.h"
#include "standin_window.h"
#include <algorithm>
#include "standin_dbtext.h"

// Selecting a category refills the name list, selecting a name shows that field's page, and each
// edit of the code box refreshes the preview.
BEGIN_MESSAGE_MAP(CAcFdUiFieldDialog, CAdUiDialog)
ON_CBN_SELCHANGE(IDC_FIELD_CATEGORY, &CAcFdUiFieldDialog::OnCategoryChange)
ON_LBN_SELCHANGE(IDC_FIELD_NAMES, &CAcFdUiFieldDialog::OnNameChange)
ON_EN_CHANGE(IDC_FIELD_CODE, &CAcFdUiFieldDialog::OnCodeChange)
END_MESSAGE_MAP()

CAcFdUiFieldDialog::CAcFdUiFieldDialog(CWnd* pParent)
    : CAdUiDialog(IDD_FIELD_DIALOG, pParent, standin::hostResourceModule()) {}

CAcFdUiFieldDialog::~CAcFdUiFieldDialog() = default;

// m_hooks must be filled before DoModal because OnInitDialog walks it to begin the hooks and to
// collect their categories and fields.
INT_PTR CAcFdUiFieldDialog::RunModal() {
  m_hooks = standin::FieldDialogAccess::hooks();
  INT_PTR result = DoModal();
  // Every hook hears of the end, whatever the result; its pages go with it.
  for (CAcFdUiFieldDialogHook* hook : m_hooks) hook->EndFieldDialog(static_cast<int>(result));
  // These are cleared after the hooks end, so GetCurrentField reports no field once the dialog is
  // closed.
  m_pPage = nullptr;
  m_current = nullptr;
  return result;
}

// Each hook is begun before it is asked for categories, so it already knows the dialog, database
// and context when it lists them.
BOOL CAcFdUiFieldDialog::OnInitDialog() {
  CAdUiDialog::OnInitDialog();
  for (CAcFdUiFieldDialogHook* hook : m_hooks) hook->BeginFieldDialog(this, m_pDb, m_nContext);
  auto* categories = static_cast<CComboBox*>(GetDlgItem(IDC_FIELD_CATEGORY));
  CString all;
  all.LoadString(standin::hostResourceModule(), IDS_FIELD_ALL);
  // The first row always shows every field; its item data of -1 is the value FillNames reads as
  // all categories.
  categories->SetItemData(categories->AddString(all), static_cast<DWORD_PTR>(-1));
  for (CAcFdUiFieldDialogHook* hook : m_hooks) {
    CStringArray names;
    CUIntArray ids;
    hook->ListFieldCategories(m_nContext, names, ids);
    // Both loops stop at the shorter of the name and id arrays, so any extra names or ids a hook
    // returns are dropped.
    for (INT_PTR i = 0; i < names.GetSize() && i < ids.GetSize(); ++i) {
      int cat = static_cast<int>(ids[i]);
      categories->SetItemData(categories->AddString(names[i]), static_cast<DWORD_PTR>(cat));
      CStringArray fieldNames;
      CUIntArray fieldIds;
      BOOL sort = FALSE;
      // The sort flag the hook sets is not read, because FillNames sorts every list by name.
      hook->ListFieldNames(cat, m_nContext, fieldNames, fieldIds, sort);
      for (INT_PTR k = 0; k < fieldNames.GetSize() && k < fieldIds.GetSize(); ++k)
        m_entries.push_back(Entry{fieldNames[k], fieldIds[k], cat, hook});
    }
  }
  // The dialog opens with All selected and an empty code box; no field is current yet.
  categories->SetCurSel(0);
  FillNames(-1);
  SetFieldCode(_T(""));
  // Only the first hook that accepts the field to edit handles it, and later hooks are not asked.
  if (m_pFieldToEdit)
    for (CAcFdUiFieldDialogHook* hook : m_hooks)
      if (hook->SetFieldToEdit(m_pFieldToEdit)) break;
  return TRUE;
}

// The names of the category (-1: all), sorted by name as the list shows them.
void CAcFdUiFieldDialog::FillNames(int category) {
  auto* names = static_cast<CListBox*>(GetDlgItem(IDC_FIELD_NAMES));
  names->ResetContent();
  // m_shown maps each list row to an index into m_entries, so OnNameChange can turn a row back
  // into an entry.
  m_shown.clear();
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (category == -1 || m_entries[i].category == category) m_shown.push_back(static_cast<int>(i));
  // The sort is stable and ignores case, so "Date" from the first hook and "date" from a later one
  // keep their registration order.
  std::stable_sort(m_shown.begin(), m_shown.end(), [this](int a, int b) {
    return m_entries[static_cast<size_t>(a)].name.CompareNoCase(m_entries[static_cast<size_t>(b)].name) < 0;
  });
  for (int i : m_shown) {
    int at = names->AddString(m_entries[static_cast<size_t>(i)].name);
    // The current entry stays highlighted if it belongs to the refilled category.
    if (m_current == &m_entries[static_cast<size_t>(i)]) names->SetCurSel(at);
  }
}

// The lookup is linear and returns the first match, so when two hooks use the same id, the entry
// of the earlier-registered hook wins.
const CAcFdUiFieldDialog::Entry* CAcFdUiFieldDialog::EntryOf(UINT fieldId) const {
  for (auto& e : m_entries)
    if (e.id == fieldId) return &e;
  return nullptr;
}

void CAcFdUiFieldDialog::OnCategoryChange() {
  auto* categories = static_cast<CComboBox*>(GetDlgItem(IDC_FIELD_CATEGORY));
  int sel = categories->GetCurSel();
  // When nothing is selected in the combo, the list falls back to every category.
  FillNames(sel < 0 ? -1 : static_cast<int>(categories->GetItemData(sel)));
}

void CAcFdUiFieldDialog::OnNameChange() {
  int sel = static_cast<CListBox*>(GetDlgItem(IDC_FIELD_NAMES))->GetCurSel();
  // This guard rejects a row that is outside the names FillNames last listed.
  if (sel < 0 || sel >= static_cast<int>(m_shown.size())) return;
  ShowField(&m_entries[static_cast<size_t>(m_shown[static_cast<size_t>(sel)])]);
}

// An nCategoryId of -1 accepts the field from any category and selects the All row; otherwise the
// field must belong to that category.
BOOL CAcFdUiFieldDialog::SelectField(UINT uFieldId, int nCategoryId) {
  const Entry* e = EntryOf(uFieldId);
  if (!e || (nCategoryId != -1 && e->category != nCategoryId)) return FALSE;
  auto* categories = static_cast<CComboBox*>(GetDlgItem(IDC_FIELD_CATEGORY));
  for (int i = 0; i < categories->GetCount(); ++i)
    if (static_cast<int>(categories->GetItemData(i)) == nCategoryId) categories->SetCurSel(i);
  // The entry is made current before the refill so FillNames can highlight its row.
  m_current = e;
  FillNames(nCategoryId);
  ShowField(e);
  return TRUE;
}

// Shows the page of the field (made when first shown) and lets the hook know.
void CAcFdUiFieldDialog::ShowField(const Entry* entry) {
  // The previous page is only deactivated and hidden, not destroyed, so a hook can hand back the
  // same page later with its window intact.
  if (m_pPage && m_pPage->m_hWnd) {
    m_pPage->OnKillActive();
    m_pPage->ShowWindow(SW_HIDE);
  }
  m_current = entry;
  m_pPage = nullptr;
  // The code box is cleared before the new page becomes active, so whatever the page writes in
  // OnSetActive is what remains.
  SetFieldCode(_T(""));
  CAcFdUiFieldOptionDialog* page = nullptr;
  entry->hook->GetOptionDialogForField(entry->id, page);
  if (page) {
    // The page's own Create runs first; the base Create only records the parent, so when no window
    // results, the dialog builds one from the template id that CDialog keeps in m_nIDHelp.
    if (!page->m_hWnd) {
      page->Create(this);
      if (!page->m_hWnd) page->CDialog::Create(page->m_nIDHelp, this);
    }
    if (page->m_hWnd) {
      if (page->GetParent() != this) page->SetParent(this);
      RECT area{0, 0, 0, 0};
      // The page takes the rectangle of the options frame; if there is no frame, the rectangle
      // stays empty.
      if (CWnd* frame = GetDlgItem(IDC_FIELD_OPTIONS)) frame->GetWindowRect(&area);
      page->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top);
      page->ShowWindow(SW_SHOW);
      page->OnSetActive();
      // m_pPage is set only once the page has a window, so the hide step at the top never touches
      // a page that has no window.
      m_pPage = page;
    }
  }
  // The hook is told of the selection after its page is active, and the preview then reflects
  // whatever the page set.
  entry->hook->NotifyFieldSelected(entry->id);
  UpdatePreview();
}

BOOL CAcFdUiFieldDialog::GetCurrentField(UINT* pFieldId, int* pCategoryId) const {
  // The field id is -1 when no field is current.
  if (pFieldId) *pFieldId = m_current ? m_current->id : static_cast<UINT>(-1);
  if (pCategoryId) {
    auto* categories = static_cast<CComboBox*>(GetDlgItem(IDC_FIELD_CATEGORY));
    int sel = categories ? categories->GetCurSel() : -1;
    *pCategoryId = sel < 0 ? -1 : static_cast<int>(categories->GetItemData(sel));
  }
  return m_current != nullptr;
}

CString CAcFdUiFieldDialog::GetFieldCode() const {
  CString code;
  GetDlgItemText(IDC_FIELD_CODE, code);
  return code;
}

void CAcFdUiFieldDialog::SetFieldCode(LPCTSTR code) {
  // SetDlgItemText raises EN_CHANGE while it runs, and this flag makes OnCodeChange ignore it, so
  // only the user's edits mark the code dirty.
  m_settingCode = true;
  SetDlgItemText(IDC_FIELD_CODE, code);
  m_settingCode = false;
  m_codeDirty = false;
  UpdatePreview();
}

CEdit* CAcFdUiFieldDialog::GetFieldCodeEditCtrl() {
  return static_cast<CEdit*>(GetDlgItem(IDC_FIELD_CODE));
}

void CAcFdUiFieldDialog::OnCodeChange() {
  if (m_settingCode) return;
  m_codeDirty = true;
  UpdatePreview();
}

// The hook's preview, else the code evaluated on a field that belongs to no drawing.
void CAcFdUiFieldDialog::UpdatePreview() {
  // The hook's own preview comes first; if the hook declines and the code box holds only blanks,
  // the preview is emptied.
  CString preview;
  if (m_current && m_current->hook->GetPreview(m_current->id, preview)) {
  } else {
    CString code = GetFieldCode();
    code.Trim();
    if (!code.IsEmpty()) {
      // A temporary field evaluates the typed code in preview mode against the dialog's database.
      AcDbField field;
      field.setFieldCode(code);
      field.evaluate(AcDbField::kPreview, m_pDb);
      preview = standin::fieldValueText(&field);
    }
  }
  SetDlgItemText(IDC_FIELD_PREVIEW, preview);
}

void CAcFdUiFieldDialog::OnOK() {
  // Pressing OK with no field selected closes the dialog as a cancel.
  if (!m_current) {
    EndDialog(IDCANCEL);
    return;
  }
  AcDbField* field = nullptr;
  // If the hook fails or returns no field, the dialog stays open.
  if (!m_current->hook->CreateField(m_current->id, field) || !field) return;
  m_pNewField = field;
  EndDialog(IDOK);
}

// pField is replaced only when the result is IDOK and the dialog made a field; in edit mode its
// incoming value is also the field to edit.
INT_PTR AcFdUiInvokeFieldDialog(AcDbField*& pField, BOOL bEdit, AcDbDatabase* pDb, CWnd* pParent) {
  CAcFdUiFieldDialog dlg(pParent);
  dlg.SetDatabase(pDb);
  if (bEdit) dlg.SetFieldToEdit(pField);
  INT_PTR result = dlg.RunModal();
  if (result == IDOK && dlg.GetNewField()) pField = dlg.GetNewField();
  return result;
}
