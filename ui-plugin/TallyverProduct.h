// The product's fixed identity: its name, the built-in version, the maker's web host, site and
// support mail address. Every other place takes these from here.
#pragma once
#include "StdAfx.h"

// The maker's web host; the site address and the update list are on it.
#define TALLYVER_WEB_HOST "tallyver.example.com"

namespace TvProduct {
const TCHAR* const kName = _T("Tallyver");
// The web pages' "product" parameter.
const TCHAR* const kWord = _T("tallyver");
// Built into the product (About box, support mail, update check), not read from the module's
// version resource.
#ifdef TALLYVER_R16
const TCHAR* const kVersion = _T("2.5.0.0");
#else
const TCHAR* const kVersion = _T("4.5");
#endif
const TCHAR* const kWebHost = _T(TALLYVER_WEB_HOST);
const TCHAR* const kWebSite = _T("http://") _T(TALLYVER_WEB_HOST);
const TCHAR* const kSupportMail = _T("support@tallyver.example.com");
const TCHAR* const kHelpFile = _T("Tallyver.chm");
}  // namespace TvProduct
