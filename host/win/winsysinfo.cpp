// System message texts (FormatMessage) for the statuses the stand-in reports, local memory,
// and the operating-system version.
#include "standin_win.h"
#include "standin_wintables.h"
#include <algorithm>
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

standin::OsVersionInfo& osInfo() {
  static standin::OsVersionInfo info;
  return info;
}

template <typename C>
DWORD deliver(DWORD flags, const std::basic_string<C>& text, C* buffer, DWORD size) {
  // With ALLOCATE_BUFFER, buffer is really the address of a C* that receives a LocalAlloc block
  // sized for the text plus one element; the caller frees it with LocalFree.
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
  // Without allocation the buffer must hold the text and its terminator, so a 10-character message
  // needs a size of at least 11; the returned count excludes the terminator.
  if (!buffer || size <= text.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return static_cast<DWORD>(text.size());
}

const char* lookup(DWORD flags, DWORD id) {
  // Only system messages are served; the source, language and argument parameters of FormatMessage
  // are ignored.
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM)) return nullptr;
  auto it = messageTable().find(id);
  // Win32 codes wrapped as HRESULTs (0x8007xxxx) have the text of the plain code.
  if (it == messageTable().end() && (id & 0xFFFF0000) == 0x80070000) it = messageTable().find(id & 0xFFFF);
  return it == messageTable().end() ? nullptr : it->second;
}

template <class C>
void copyServicePack(C* out, const std::string& text) {
  std::basic_string<C> s;
  if constexpr (sizeof(C) == 1)
    s = text;
  else
    s = standin::widen(text);
  // At most 127 characters are copied, followed by a terminator; the narrow form copies the bytes
  // of the string as they are.
  size_t n = std::min<size_t>(s.size(), 127);
  std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), out);
  out[n] = 0;
}

template <class Info, class InfoEx>
BOOL fillVersion(Info* info) {
  if (!info) return FALSE;
  const standin::OsVersionInfo& os = osInfo();
  // The caller picks the structure by setting its size. The extended size is refused when the
  // version is configured as basic, and any size other than the two known ones fails with
  // ERROR_INSUFFICIENT_BUFFER.
  bool ex = info->dwOSVersionInfoSize == sizeof(InfoEx);
  if ((ex && !os.extended) || (!ex && info->dwOSVersionInfoSize != sizeof(Info))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  info->dwMajorVersion = os.major;
  info->dwMinorVersion = os.minor;
  // Windows 9x keeps the version in the high word of the build number.
  info->dwBuildNumber =
      os.platformId == VER_PLATFORM_WIN32_WINDOWS ? (os.major << 24) | (os.minor << 16) | os.build : os.build;
  info->dwPlatformId = os.platformId;
  copyServicePack(info->szCSDVersion, os.servicePack);
  if (ex) {
    auto* e = reinterpret_cast<InfoEx*>(info);
    // Service pack numbers are always reported as 0, whatever text is in servicePack.
    e->wServicePackMajor = e->wServicePackMinor = 0;
    e->wSuiteMask = os.suiteMask;
    e->wProductType = os.productType;
    e->wReserved = 0;
  }
  return TRUE;
}
}  // namespace

DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*) {
  const char* text = lookup(flags, messageId);
  if (!text) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // The text is returned with a CRLF ending, so the count includes those two characters.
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
  // A request of zero bytes is raised to 1, so success always returns a distinct non-null pointer;
  // LMEM_ZEROINIT selects calloc so the memory starts zeroed.
  return (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
}

HLOCAL LocalFree(HLOCAL mem) {
  std::free(mem);
  // It always returns null, which callers read as success.
  return nullptr;
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  return fillVersion<OSVERSIONINFOW, OSVERSIONINFOEXW>(info);
}
BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  return fillVersion<OSVERSIONINFOA, OSVERSIONINFOEXA>(info);
}

namespace standin {
void setOsVersionInfo(const OsVersionInfo& info) {
  osInfo() = info;
}
OsVersionInfo osVersionInfo() {
  return osInfo();
}
void setOsVersion(DWORD major, DWORD minor) {
  // Only major and minor change; the build, platform and other fields keep their current values.
  osInfo().major = major;
  osInfo().minor = minor;
}

namespace {
std::string trimmed(const std::string& s) {
  // Only spaces are trimmed, not tabs; a string of only spaces becomes empty.
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}
bool number(const std::string& s, DWORD& out) {
  char* end = nullptr;
  // Base 0 accepts "0x1F" as hex and a leading 0 as octal. strtoul leaves end at the start of an
  // empty string, and *end would then be the terminator, so the empty check is what rejects "".
  unsigned long v = strtoul(s.c_str(), &end, 0);
  if (s.empty() || *end) return false;
  out = static_cast<DWORD>(v);
  return true;
}
}  // namespace

bool parseOsVersionSpec(const std::string& spec, OsVersionInfo& info, std::wstring& productType,
                        std::string& error) {
  std::vector<std::string> parts;
  // The spec is split at every comma, and each piece is trimmed; the first piece is the platform
  // and version, and the rest are options.
  for (size_t at = 0;;) {
    size_t comma = spec.find(',', at);
    parts.push_back(trimmed(spec.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  // Fields the spec does not name keep OsVersionInfo's defaults, not the values already in info.
  OsVersionInfo os;
  std::string head = parts[0];
  size_t sp = head.find(' ');
  std::string platform = head.substr(0, sp),
              version = sp == std::string::npos ? "" : trimmed(head.substr(sp));
  if (platform == "win32s")
    os.platformId = VER_PLATFORM_WIN32s;
  else if (platform == "9x")
    os.platformId = VER_PLATFORM_WIN32_WINDOWS;
  else if (platform == "nt")
    os.platformId = VER_PLATFORM_WIN32_NT;
  else {
    error = "the system starts with win32s, 9x or nt";
    return false;
  }
  // "nt 6.1" sets major 6 and minor 1 and stops, leaving the build at its default. Text after a
  // third dot is never read, and a missing version fails, because number rejects "".
  DWORD* fields[] = {&os.major, &os.minor, &os.build};
  size_t at = 0;
  for (DWORD* f : fields) {
    size_t dot = version.find('.', at);
    if (!number(version.substr(at, dot == std::string::npos ? std::string::npos : dot - at), *f)) {
      error = "the version reads major.minor.build";
      return false;
    }
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  // Later parts override earlier ones. For "nt 10.0.19041, type=server, sp=SP1", the type option
  // sets VER_NT_SERVER and sp sets servicePack to "SP1".
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    size_t eq = p.find('=');
    std::string key = p.substr(0, eq), value = eq == std::string::npos ? "" : p.substr(eq + 1);
    DWORD v = 0;
    // "basic" counts only without '='; "basic=1" falls through to the unknown-part error.
    if (key == "basic" && eq == std::string::npos) {
      os.extended = false;
    } else if (key == "sp") {
      os.servicePack = value;
    } else if (key == "type" && (value == "workstation" || value == "dc" || value == "server")) {
      os.productType = value == "workstation" ? VER_NT_WORKSTATION
                       : value == "dc"        ? VER_NT_DOMAIN_CONTROLLER
                                              : VER_NT_SERVER;
    } else if (key == "suite" && number(value, v) && v <= 0xFFFF) {
      os.suiteMask = static_cast<WORD>(v);
    } else if (key == "producttype") {
      // This is written at once, so it may already be changed when a later part fails, whereas
      // info is assigned only on success.
      productType = widen(value);
    } else {
      error = "unknown part \"" + p + "\"";
      return false;
    }
  }
  info = os;
  return true;
}
}  // namespace standin
