// Help, web links and the support mail: the commands that hand the user over to the shell (a
// browser, the help viewer, a mail program). None of them touches the drawing or the registry.
#pragma once
#include "StdAfx.h"

// The maker's redirect pages, by product word (put in as given).
CString buyPageUrl(LPCTSTR product);
CString faqPageUrl(LPCTSTR product);
CString whatsNewPageUrl(LPCTSTR product);
CString demoPageUrl();
void openBuyPage(LPCTSTR product);
void openFaqPage(LPCTSTR product);
void openWhatsNewPage(LPCTSTR product);
void openWebSite();
void openDemoPage();
// The file in this plug-in's folder, whether or not it is there.
void openFileBesideModule(LPCTSTR fileName);

// The Windows version in words ("Microsoft Windows XP Professional Service Pack 3 (Build
// 2600)\n"); empty when the system does not say.
CString getOsDescription();
// The host as the support mail names it: kind and version code ("ACAD 191"); in release 16
// the host's release ("16.2").
CString getPlatformVersionText();
// Bytes of the text's UTF-8 form other than letters, digits and "-._~" as %XX.
CString percentEncode(const CString& text);
// The mailto link of the support mail: the body's lines (CRLF apart) percent-encoded.
CString supportMailLink(const CString& osText, const CString& platformText);
void openSupportMail();
