// OLE exceptions of MFC (thrown as pointers) and the COM support error (thrown by value),
// with their messages from the system's message table.
#include "afxdisp.h"
#include "comdef.h"
#include "standin_win.h"
#include <algorithm>
#include "standin_cstring.h"

namespace {

// The system's text of a status, without its line break; empty when there is none.
std::wstring systemText(HRESULT hr) {
  LPWSTR buffer = nullptr;
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(hr), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  // n counts the characters written without the terminator; zero means the system has no text for
  // this status.
  std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  return text;
}

BOOL copyMessage(const CString& text, LPTSTR error, UINT maxError) {
  // With no buffer or no room nothing is written and FALSE is returned.
  if (!error || !maxError) return FALSE;
  // The text is cut to fit with its terminator, so 10 characters into a buffer of 4 give 3; TRUE
  // still means the full text was nonempty.
  UINT n = std::min<UINT>(static_cast<UINT>(text.GetLength()), maxError - 1);
  std::copy(text.GetString(), text.GetString() + n, error);
  error[n] = 0;
  return !text.IsEmpty();
}

CString fromWide(const std::wstring& s) {
  return CString(CStringW(s.c_str()));
}
}  // namespace

BOOL COleException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const {
  // System text carries no help context.
  if (helpContext) *helpContext = 0;
  return copyMessage(fromWide(systemText(m_sc)), error, maxError);
}

SCODE COleException::Process(const CException* exception) {
  // Anything other than a COleException maps to E_UNEXPECTED.
  if (auto* ole = dynamic_cast<const COleException*>(exception)) return ole->m_sc;
  return E_UNEXPECTED;
}

COleDispatchException::COleDispatchException(LPCTSTR description, UINT helpId, WORD wCode)
    : m_wCode(wCode), m_dwHelpContext(helpId), m_strDescription(description) {}

BOOL COleDispatchException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const {
  if (helpContext) *helpContext = m_dwHelpContext;
  return copyMessage(m_strDescription, error, maxError);
}

void AfxThrowOleException(SCODE sc) {
  // Thrown as a heap pointer, which the catcher must delete.
  throw new COleException(sc);
}

void AfxThrowOleDispatchException(WORD wCode, LPCTSTR description, UINT helpId) {
  throw new COleDispatchException(description, helpId, wCode);
}

// Only the status is kept; the error info and the flag are ignored.
_com_error::_com_error(HRESULT hr, IErrorInfo*, bool) : m_hr(hr) {}

_com_error::_com_error(HRESULT hr, const wchar_t* description, const wchar_t* source)
    : m_hr(hr), m_description(description), m_source(source) {}

WORD _com_error::WCode() const {
  // Codes from 0x80040200 to 0x8004FFFF map to their offset, so 0x80040205 gives 5; 0x80040200
  // itself gives 0, which ErrorMessage treats as having no code.
  return (m_hr >= static_cast<HRESULT>(0x80040200) && m_hr <= static_cast<HRESULT>(0x8004FFFF))
             ? static_cast<WORD>(m_hr - static_cast<HRESULT>(0x80040200))
             : 0;
}

const TCHAR* _com_error::ErrorMessage() const {
  // The message is built on the first call and cached, so later calls return the same pointer.
  if (m_message.empty()) {
    std::wstring text = systemText(m_hr);
    // Without system text, the message falls back to the IDispatch code, or else to the status in
    // hex.
    if (text.empty()) {
      wchar_t buf[64];
      if (WCode())
        std::swprintf(buf, 64, L"IDispatch error #%d", WCode());
      else
        std::swprintf(buf, 64, L"Unknown error 0x%0lX", static_cast<unsigned long>(static_cast<DWORD>(m_hr)));
      text = buf;
    }
    m_message = standin::str(fromWide(text));
  }
  return m_message.c_str();
}

void _com_issue_error(HRESULT hr) {
  throw _com_error(hr);
}
// Only the status is used.
void _com_issue_errorex(HRESULT hr, IUnknown*, REFIID) {
  throw _com_error(hr);
}
