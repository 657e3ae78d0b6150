// Refusing texts that would break the field code they are written into.
#include "FieldCodeText.h"
#include "PageMessages.h"
#include "resource.h"

bool breaksFieldCode(const CString& text) {
  return text.Find(_T("%<")) >= 0 || text.Find(_T(">%")) >= 0;
}

bool acceptFieldCodeText(CWnd* owner, const CString& text) {
  if (!breaksFieldCode(text)) return true;
  CString message;
  message.Format(pluginString(IDS_TEXT_BREAKS_FIELD_CODE), text.GetString());
  pageMessageBox(owner, message);
  return false;
}
