/*
 * Loads the plug-in's strings, from g_moduleInstance when it is set, and shows message boxes
 * titled with the plug-in's title string.
 */
#include "PageMessages.h"
#include "TallyverGlobals.h"
#include "resource.h"

CString pluginString(UINT id) {
  CString text;
  if (g_moduleInstance)
    text.LoadString(g_moduleInstance, id);
  else
    text.LoadString(id);
  return text;
}

int pageMessageBox(CWnd* owner, const CString& text, UINT type) {
  return MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, pluginString(IDS_MESSAGE_TITLE), type);
}
