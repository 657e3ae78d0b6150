// Help, web links and the support mail.
#include "WebLinks.h"
#include "TallyverGlobals.h"
#include "TallyverProduct.h"
#include "dbapserv.h"
#include "resource.h"
#include "shellapi.h"
#include "shlwapi.h"
#include <algorithm>

namespace {
// The return value of ShellExecute is dropped, so none of the open functions below can report to
// its caller that nothing opened.
void shellOpen(const CString& target) {
  // What the shell then does (no browser, no mail program) is not the plug-in's business.
  ShellExecute(nullptr, _T("open"), target, nullptr, nullptr, SW_SHOWNORMAL);
}

// Puts page and product into the query as given, without encoding; for example, page "faq" and
// product "tallyver" give kWebSite followed by "/redirect.php?page=faq&product=tallyver".
CString redirectPage(LPCTSTR page, LPCTSTR product) {
  CString url;
  url.Format(_T("%s/redirect.php?page=%s&product=%s"), TvProduct::kWebSite, page, product);
  return url;
}

// The edition from the ProductOptions value, for systems that give only the basic record.
CString editionFromProductOptions() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, _T("SYSTEM\\CurrentControlSet\\Control\\ProductOptions"), 0,
                   KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return CString();
  // At most 80 characters; the buffer keeps room for a terminator the value may lack.
  const DWORD kMaxChars = 80;
  TCHAR type[kMaxChars + 1] = {};
  // On input this is the buffer size in bytes, without the spare slot, so the value can never fill
  // type[kMaxChars]; on return it holds the number of bytes actually stored.
  DWORD bytes = kMaxChars * sizeof(TCHAR);
  DWORD valueType = 0;
  LONG rc =
      RegQueryValueEx(key, _T("ProductType"), nullptr, &valueType, reinterpret_cast<LPBYTE>(type), &bytes);
  // The key is closed before the result is checked, so both the failure and the success path
  // release it.
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || valueType != REG_SZ) return CString();
  // The stored count includes the value's own terminator when it has one, so "WINNT" stores 6
  // characters and type[6] is zeroed; an unterminated 80-character value is cut at index 80.
  type[std::min<DWORD>(bytes / sizeof(TCHAR), kMaxChars)] = 0;
  CString value(type);
  // The comparisons ignore case; any other ProductType, or a value that is not REG_SZ, gives no
  // edition text.
  if (value.CompareNoCase(_T("WINNT")) == 0) return _T("Professional ");
  if (value.CompareNoCase(_T("LANMANNT")) == 0) return _T("Server ");
  if (value.CompareNoCase(_T("SERVERNT")) == 0) return _T("Advanced Server ");
  return CString();
}

// Datacenter is tested before Enterprise, so a server that reports both is named DataCenter. Any
// product type other than workstation or server gives empty text. Each edition ends in a space so
// the service pack text can follow it directly.
CString editionFromRecord(const OSVERSIONINFOEX& os) {
  if (os.wProductType == VER_NT_WORKSTATION)
    return (os.wSuiteMask & VER_SUITE_PERSONAL) ? _T("Personal ") : _T("Professional ");
  if (os.wProductType == VER_NT_SERVER) {
    if (os.wSuiteMask & VER_SUITE_DATACENTER) return _T("DataCenter Server ");
    if (os.wSuiteMask & VER_SUITE_ENTERPRISE) return _T("Advanced Server ");
    return _T("Server ");
  }
  return CString();
}

// The service pack text, cut at its record's end should it lack a terminator.
CString servicePack(const OSVERSIONINFOEX& os) {
  // The count is in characters, not bytes, so the scan stays inside the array in both narrow and
  // wide builds.
  const size_t size = sizeof(os.szCSDVersion) / sizeof(os.szCSDVersion[0]);
  size_t n = 0;
  while (n < size && os.szCSDVersion[n]) ++n;
  return CString(os.szCSDVersion, static_cast<int>(n));
}
}  // namespace

CString buyPageUrl(LPCTSTR product) {
  return redirectPage(_T("buy"), product);
}
CString faqPageUrl(LPCTSTR product) {
  return redirectPage(_T("faq"), product);
}
CString whatsNewPageUrl(LPCTSTR product) {
  return redirectPage(_T("whatsnew"), product);
}
// Unlike the other pages, the product word here is always "tallyver" and is not taken from a
// parameter.
CString demoPageUrl() {
  return CString(TvProduct::kWebSite) + _T("/redirect.php?page=demo&product=tallyver");
}

void openBuyPage(LPCTSTR product) {
  shellOpen(buyPageUrl(product));
}
void openFaqPage(LPCTSTR product) {
  shellOpen(faqPageUrl(product));
}
void openWhatsNewPage(LPCTSTR product) {
  shellOpen(whatsNewPageUrl(product));
}
void openWebSite() {
  shellOpen(TvProduct::kWebSite);
}
void openDemoPage() {
  shellOpen(demoPageUrl());
}

void openFileBesideModule(LPCTSTR fileName) {
  TCHAR path[MAX_PATH] = {0};
  GetModuleFileName(g_moduleInstance, path, MAX_PATH);
  // Drops the module's file name and keeps its folder; for example, C:\x\plugin.arx becomes C:\x,
  // and PathCombine then gives C:\x\readme.txt.
  PathRemoveFileSpec(path);
  TCHAR file[MAX_PATH] = {0};
  PathCombine(file, path, fileName);
  shellOpen(file);
}

CString getOsDescription() {
  CString text;
  OSVERSIONINFOEX os = {};
  os.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEX);
  // The extended record is tried first. If the system rejects that size, a second call uses the
  // basic size, and with extended false the edition is then read from the registry instead.
  bool extended = GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&os)) != FALSE;
  if (!extended) {
    // Zeroing again means fields the basic call does not fill, such as wProductType and
    // wSuiteMask, are not left over from the failed attempt.
    os = OSVERSIONINFOEX{};
    os.dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
    if (!GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&os))) return text;
  }
  CString sp = servicePack(os);
  switch (os.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
      text = _T("Microsoft Win32s ");
      break;
    case VER_PLATFORM_WIN32_WINDOWS:
      // Only major version 4 of the Windows 9x line is named; any other major version leaves the
      // text empty.
      if (os.dwMajorVersion != 4) break;
      // The second character of the service pack text marks the second editions.
      if (os.dwMinorVersion == 0) {
        text = _T("Microsoft Windows 95 ");
        if (sp.GetLength() >= 2 && (sp[1] == _T('C') || sp[1] == _T('B'))) text += _T("OSR2 ");
      } else if (os.dwMinorVersion == 10) {
        text = _T("Microsoft Windows 98 ");
        if (sp.GetLength() >= 2 && sp[1] == _T('A')) text += _T("SE ");
      } else if (os.dwMinorVersion == 90) {
        text = _T("Microsoft Windows Me ");
      }
      break;
    case VER_PLATFORM_WIN32_NT: {
      // NT majors 6 and above match none of these branches, so their text starts with the edition
      // alone.
      if (os.dwMajorVersion <= 4)
        text = _T("Microsoft Windows NT ");
      else if (os.dwMajorVersion == 5 && os.dwMinorVersion == 0)
        text = _T("Microsoft Windows 2000 ");
      else if (os.dwMajorVersion == 5 && os.dwMinorVersion == 1)
        text = _T("Microsoft Windows XP ");
      text += extended ? editionFromRecord(os) : editionFromProductOptions();
      CString line;
      // Keeps only the low 16 bits of the build number.
      int build = static_cast<int>(os.dwBuildNumber & 0xFFFF);
      // NT 4 and earlier also give the version number. For example, NT 4.0 Workstation with
      // "Service Pack 6" and build 1381 gives "Microsoft Windows NT Professional version 4.0
      // Service Pack 6 (Build 1381)\n".
      if (os.dwMajorVersion <= 4)
        line.Format(_T("version %d.%d %s (Build %d)\n"), static_cast<int>(os.dwMajorVersion),
                    static_cast<int>(os.dwMinorVersion), sp.GetString(), build);
      else
        line.Format(_T("%s (Build %d)\n"), sp.GetString(), build);
      text += line;
      break;
    }
    default:
      break;
  }
  return text;
}

CString getPlatformVersionText() {
  CString text;
#ifdef TALLYVER_R16
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  text.Format(_T("%d.%d"), services->releaseMajorVersion(), services->releaseMinorVersion());
#else
  text.Format(_T("%s %s"), g_hostKind.GetString(), g_hostVersionCode.GetString());
#endif
  return text;
}

CString percentEncode(const CString& text) {
  static const char kHex[] = "0123456789ABCDEF";
  // Links carry UTF-8, whatever the system's code page: wide text first, then UTF-8.
  const CStringW wide(text);
  CStringA utf8;
  // The first call only measures the output. Because the exact length is passed rather than -1, no
  // terminator is counted, and ReleaseBuffer(bytes) sets exactly that length.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, wide.GetLength(), nullptr, 0, nullptr, nullptr);
  // Empty text or a failed conversion gives 0 bytes here, and the result is then empty.
  if (bytes > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide, wide.GetLength(), utf8.GetBuffer(bytes), bytes, nullptr, nullptr);
    utf8.ReleaseBuffer(bytes);
  }
  CString out;
  for (int i = 0; i < utf8.GetLength(); ++i) {
    // The byte is taken as unsigned so that bytes of 0x80 and above index kHex correctly. For
    // example, "é" is UTF-8 C3 A9 and becomes %C3%A9, and a space becomes %20.
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<TCHAR>(c);
    } else {
      out += _T('%');
      out += static_cast<TCHAR>(kHex[c >> 4]);
      out += static_cast<TCHAR>(kHex[c & 0xF]);
    }
  }
  return out;
}

CString supportMailLink(const CString& osText, const CString& platformText) {
  CString format, body;
  // Format fills this resource string with the OS text, platform text, product name and version,
  // in that order.
  format.LoadString(IDS_SUPPORT_MAIL_BODY);
  // The OS text's own line end would leave an empty line in the mail.
  CString os = osText;
  os.TrimRight();
  body.Format(format, os.GetString(), platformText.GetString(), TvProduct::kName, TvProduct::kVersion);
  // Turning CRLF into LF first and then every LF into CRLF makes all line ends CRLF without
  // doubling any. For example, "a\r\nb\nc" becomes "a\r\nb\r\nc", and each line end is later
  // encoded as %0D%0A.
  body.Replace(_T("\r\n"), _T("\n"));
  body.Replace(_T("\n"), _T("\r\n"));
  // Only the body is percent-encoded; the support address is put into the link as it stands.
  return CString(_T("mailto:")) + TvProduct::kSupportMail + _T("?body=") + percentEncode(body);
}

void openSupportMail() {
  // The OS and host texts are gathered fresh at each call.
  shellOpen(supportMailLink(getOsDescription(), getPlatformVersionText()));
}
