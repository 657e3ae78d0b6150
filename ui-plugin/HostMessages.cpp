#include "HostMessages.h"
#include "PageMessages.h"
#include "comdef.h"
#include "resource.h"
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

void runCommand(void (*body)()) {
  CString text;
  try {
    body();
    return;
  } catch (CUserException* e) {
    // The user has been told already, as MFC has it.
    e->Delete();
    return;
  } catch (CException* e) {
    text = takeExceptionText(e, IDS_UNKNOWN_ERROR);
  } catch (const _com_error& e) {
    text = e.ErrorMessage();
  } catch (...) {
    // The host has no way to report what a command lets out; the command ends here instead.
    text = pluginString(IDS_UNKNOWN_ERROR);
  }
  messageOverHost(text, MB_OK | MB_ICONEXCLAMATION, pluginString(IDS_MESSAGE_TITLE));
}
