#include "HostMessages.h"
#include "PageMessages.h"
#include "rxmfcapi.h"

int messageOverHost(const CString& text, UINT type, LPCTSTR title) {
  CWnd* frame = acedGetAcadFrame();
  return ::MessageBox(frame ? frame->GetSafeHwnd() : nullptr, text, title, type);
}

CString takeExceptionText(CException* e, UINT fallbackId) {
  TCHAR buffer[512] = {0};
  e->GetErrorMessage(buffer, 512);
  e->Delete();
  CString text = buffer;
  if (text.IsEmpty() && fallbackId) text = pluginString(fallbackId);
  return text;
}
