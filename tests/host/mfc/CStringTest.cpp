// CString behaviours that product code relies on: MFC's format widths, buffers, finds, tokenize.
#include "tchar_test.h"
#include "ScopedState.h"
#include "standin_cstring.h"

struct FormatRow {
  const char* name;
  CString expected;
  CString actual;
};

TEST(CStringFormat, FollowsMfcWidthRules) {
  CString s;
  s.Format(_T("%s|%S|%hs|%ls"), _T("own"),
           (sizeof(TCHAR) == 1 ? (const void*)L"other" : (const void*)"other"), "narrow", L"wide");
  EXPECT_EQ(U(s), "own|other|narrow|wide");
  s.Format(_T("%d %lu %I64d %x %5.2f %-4s| %03d %c %%"), -7, 42ul, (long long)1 << 40, 255, 3.14159, _T("ab"),
           5, _T('z'));
  EXPECT_EQ(U(s), "-7 42 1099511627776 ff  3.14 ab  | 005 z %");
  s.Format(_T("%*d|%.3s"), 4, 12, _T("abcdef"));
  EXPECT_EQ(U(s), "  12|abc");
  s.Format(_T("\nARX ERROR: %s. %s: %d"), _T("eNullObjectId"), _T("file.cpp"), 10);
  EXPECT_EQ(U(s), "\nARX ERROR: eNullObjectId. file.cpp: 10");
}

TEST(CStringBasics, BufferFindAndTokenize) {
  CString s(_T("hello world"));
  EXPECT_EQ(s.Find(_T('o')), 4);
  EXPECT_EQ(s.ReverseFind(_T('o')), 7);
  EXPECT_EQ(s.Find(_T("world")), 6);
  EXPECT_EQ(s.Find(_T("x")), -1);
  EXPECT_EQ(U(s.Mid(6)), "world");
  EXPECT_EQ(U(s.Mid(20)), "");
  EXPECT_EQ(U(s.Left(50)), "hello world");
  EXPECT_EQ(U(s.Right(5)), "world");
  TCHAR* buf = s.GetBuffer(64);
  buf[2] = 0;
  s.ReleaseBuffer();
  EXPECT_EQ(U(s), "he");
  CString t(_T(";;a;b;;c;"));
  int pos = 0;
  std::vector<std::string> parts;
  for (CString tok = t.Tokenize(_T(";"), pos); pos != -1; tok = t.Tokenize(_T(";"), pos))
    parts.push_back(U(tok));
  EXPECT_EQ(parts, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(CString(_T("AbC")).CompareNoCase(_T("aBc")), 0);
  CString r(_T("a-b-c"));
  EXPECT_EQ(r.Replace(_T("-"), _T("--")), 2);
  EXPECT_EQ(U(r), "a--b--c");
  EXPECT_EQ(U(CString(_T("  x y  ")).Trim()), "x y");
}

// Between widths a string converts through the ANSI code page, as MFC converts it: release 16's
// multi-byte text is UTF-8; release 19 takes the code page of the system language.
TEST(CStringBasics, ConvertsBetweenWidthsThroughTheAnsiCodePage) {
  const CStringW w(L"\u65e5\u672c");
#ifdef CADHOST_RELEASE_16
  EXPECT_EQ(standin::str(CStringA(w)), "\xe6\x97\xa5\xe6\x9c\xac");
  EXPECT_EQ(CStringW(CStringA(w)), w);
#else
  {
    standin::setSystemLanguage(0x411);
    ScopeExit english([] { standin::setSystemLanguage(0x409); });
    EXPECT_EQ(standin::str(CStringA(w)), "\x93\xfa\x96\x7b");
    EXPECT_EQ(CStringW(CStringA(w)), w);
  }
  // Windows-1252 has no such characters: each becomes the default character.
  EXPECT_EQ(standin::str(CStringA(w)), "??");
  EXPECT_EQ(standin::str(CStringA(CStringW(L"caf\u00e9 \u20ac"))), "caf\xe9 \x80");
#endif
}
