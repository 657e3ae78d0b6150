// System message texts (FormatMessage) for the statuses the stand-in reports, local memory,
// and the operating-system version.
#include "standin_win.h"
#include "standin_wintables.h"
#include <cstdlib>
#include <map>

namespace {

// The system's texts, as the message table of an English system has them.
const std::map<DWORD, const char*>& messageTable() {
  static const std::map<DWORD, const char*> texts = {
      {0x00000000, "The operation completed successfully."},
      {0x00000002, "The system cannot find the file specified."},
      {0x00000003, "The system cannot find the path specified."},
      {0x00000005, "Access is denied."},
      {0x00000006, "The handle is invalid."},
      {0x0000000D, "The data is invalid."},
      {0x00000057, "The parameter is incorrect."},
      {0x0000007A, "The data area passed to a system call is too small."},
      {0x80004001, "Not implemented"},
      {0x80004002, "No such interface supported"},
      {0x80004003, "Invalid pointer"},
      {0x80004005, "Unspecified error"},
      {0x8000FFFF, "Catastrophic failure"},
      {0x80010105, "The server threw an exception."},
      {0x80010108, "The object invoked has disconnected from its clients."},
      {0x80020001, "Unknown interface."},
      {0x80020003, "Member not found."},
      {0x80020004, "Parameter not found."},
      {0x80020005, "Type mismatch."},
      {0x80020006, "Unknown name."},
      {0x80020007, "No named arguments."},
      {0x80020008, "Bad variable type."},
      {0x80020009, "Exception occurred."},
      {0x8002000A, "Out of present range."},
      {0x8002000B, "Invalid index."},
      {0x8002000E, "Invalid number of parameters."},
      {0x8002000F, "Parameter not optional."},
      {0x80040154, "Class not registered"},
      {0x800401E3, "Operation unavailable"},
      {0x800401F0, "CoInitialize has not been called."},
      {0x800401F3, "Invalid class string"},
      {0x80070002, "The system cannot find the file specified."},
      {0x80070005, "Access is denied."},
      {0x8007000E, "Not enough memory resources are available to complete this operation."},
      {0x80070057, "The parameter is incorrect."},
      {0x80080005, "Server execution failed"},
  };
  return texts;
}

DWORD g_osMajor = 10, g_osMinor = 0;

template <typename C>
DWORD deliver(DWORD flags, const std::basic_string<C>& text, C* buffer, DWORD size) {
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    if (!buffer) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    C* out = static_cast<C*>(LocalAlloc(LPTR, (text.size() + 1) * sizeof(C)));
    std::copy(text.begin(), text.end(), out);
    *reinterpret_cast<C**>(buffer) = out;
    return static_cast<DWORD>(text.size());
  }
  if (!buffer || size <= text.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return static_cast<DWORD>(text.size());
}

const char* lookup(DWORD flags, DWORD id) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM)) return nullptr;
  auto it = messageTable().find(id);
  // Win32 codes wrapped as HRESULTs (0x8007xxxx) have the text of the plain code.
  if (it == messageTable().end() && (id & 0xFFFF0000) == 0x80070000) it = messageTable().find(id & 0xFFFF);
  return it == messageTable().end() ? nullptr : it->second;
}

template <class Info>
BOOL fillVersion(Info* info) {
  if (!info) return FALSE;
  info->dwMajorVersion = g_osMajor;
  info->dwMinorVersion = g_osMinor;
  info->dwBuildNumber = 19045;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  info->szCSDVersion[0] = 0;
  return TRUE;
}
}  // namespace

DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*) {
  const char* text = lookup(flags, messageId);
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  return deliver(flags, std::string(text) + "\r\n", buffer, size);
}

DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*) {
  const char* text = lookup(flags, messageId);
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  return deliver(flags, standin::widen(std::string(text) + "\r\n"), buffer, size);
}

HLOCAL LocalAlloc(UINT flags, size_t bytes) {
  return (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
}

HLOCAL LocalFree(HLOCAL mem) {
  std::free(mem);
  return nullptr;
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  return fillVersion(info);
}
BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  return fillVersion(info);
}

namespace standin {
void setOsVersion(DWORD major, DWORD minor) {
  g_osMajor = major;
  g_osMinor = minor;
}
}  // namespace standin
