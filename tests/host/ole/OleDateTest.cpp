// OLE date texts: the exact short date and long time of each locale, text -> date -> text round
// trips under the user's default locale, the text the parser refuses, and BSTRs.
#include "tchar_test.h"
#include "oleauto.h"
#include "standin_oledate.h"
#include <cmath>
#include <string>

namespace {
DATE dateOf(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s) {
  SYSTEMTIME st{y, mo, 0, d, h, mi, s, 0};
  DATE out = -1e9;
  EXPECT_TRUE(SystemTimeToVariantTime(&st, &out));
  return out;
}

std::wstring textOf(DATE dt, LCID lcid = LOCALE_USER_DEFAULT, ULONG flags = 0) {
  BSTR b = nullptr;
  EXPECT_EQ(VarBstrFromDate(dt, lcid, flags, &b), S_OK);
  std::wstring s = b ? std::wstring(b, SysStringLen(b)) : std::wstring();
  SysFreeString(b);
  return s;
}

// The user locale for one test, put back afterwards.
class UserLocale : public ::testing::Test {
 protected:
  void TearDown() override { standin::setUserLocale("en-US"); }
};
}  // namespace

struct TextRow {
  const char* locale;
  WORD y, mo, d, h, mi, s;
  const wchar_t* text;
};
void PrintTo(const TextRow& r, std::ostream* os) {
  *os << r.locale << " " << cstr::narrow(r.text);
}

class DateTexts : public UserLocale, public ::testing::WithParamInterface<TextRow> {};

TEST_P(DateTexts, WriteAndReadBackExactly) {
  const TextRow& row = GetParam();
  ASSERT_TRUE(standin::setUserLocale(row.locale));
  DATE dt = dateOf(row.y, row.mo, row.d, row.h, row.mi, row.s);
  EXPECT_EQ(textOf(dt), row.text);
  DATE back = 0;
  ASSERT_EQ(VarDateFromStr(row.text, LOCALE_USER_DEFAULT, 0, &back), S_OK);
  EXPECT_EQ(back, dt);  // exactly the same double
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, DateTexts, ::testing::Values(
    TextRow{"en-US", 2026, 12, 14, 15,  4,  5, L"12/14/2026 3:04:05 PM"},
    TextRow{"en-US", 2026,  1,  2,  0,  0,  1, L"1/2/2026 12:00:01 AM"},
    TextRow{"en-US", 2026,  1,  2, 12, 30,  0, L"1/2/2026 12:30:00 PM"},
    TextRow{"en-US", 2026, 12, 14,  0,  0,  0, L"12/14/2026"},           // midnight: the date alone
    TextRow{"en-US", 1899, 12, 30, 15,  4,  5, L"3:04:05 PM"},           // day 0: the time alone
    TextRow{"en-US", 1899, 12, 30,  0,  0,  0, L"12:00:00 AM"},
    TextRow{"en-US", 1899, 12, 29,  6,  0,  0, L"12/29/1899 6:00:00 AM"},  // before day 0
    TextRow{"en-US",  100,  1,  1,  0,  0,  0, L"1/1/0100"},
    TextRow{"en-US", 9999, 12, 31, 23, 59, 59, L"12/31/9999 11:59:59 PM"},
    TextRow{"ja-JP", 2026, 12, 14, 15,  4,  5, L"2026/12/14 15:04:05"},
    TextRow{"ja-JP", 2026,  1,  2,  3,  4,  5, L"2026/01/02 3:04:05"},
    TextRow{"ja-JP", 2026,  1,  2,  0,  0,  0, L"2026/01/02"},
    TextRow{"ja-JP", 1899, 12, 30,  0,  0,  9, L"0:00:09"},
    TextRow{"en-GB", 2026, 12, 14,  9,  4,  5, L"14/12/2026 09:04:05"},
    TextRow{"de-DE", 2026,  2,  3, 15,  4,  5, L"03.02.2026 15:04:05"}));
// clang-format on

TEST_F(UserLocale, EveryTextReadsBackToTheSameSecond) {
  for (const char* locale : {"en-US", "ja-JP"}) {
    SCOPED_TRACE(locale);
    ASSERT_TRUE(standin::setUserLocale(locale));
    // Dates spread over four centuries, at times that are not whole seconds.
    for (double dt = -36000.123456; dt < 110000; dt += 997.37113) {
      DATE back = 0;
      std::wstring text = textOf(dt);
      ASSERT_EQ(VarDateFromStr(text.c_str(), LOCALE_USER_DEFAULT, 0, &back), S_OK) << cstr::narrow(text);
      SYSTEMTIME a, b;
      ASSERT_TRUE(VariantTimeToSystemTime(dt, &a));
      ASSERT_TRUE(VariantTimeToSystemTime(back, &b));
      EXPECT_EQ(dateOf(a.wYear, a.wMonth, a.wDay, a.wHour, a.wMinute, a.wSecond), back) << cstr::narrow(text);
      EXPECT_EQ(textOf(back), text);
    }
  }
}

TEST_F(UserLocale, StampsMatchWithinHalfASecond) {
  // A stamp written from a file time under the user's locale reads back as that time; one written
  // a second later does not.
  const double halfSecond = 5.787037037037037e-6;
  for (const char* locale : {"en-US", "ja-JP"}) {
    SCOPED_TRACE(locale);
    ASSERT_TRUE(standin::setUserLocale(locale));
    DATE fileTime = dateOf(2026, 3, 9, 17, 45, 30);
    DATE stamp = 0, later = 0;
    ASSERT_EQ(VarDateFromStr(textOf(fileTime).c_str(), LOCALE_USER_DEFAULT, 0, &stamp), S_OK);
    ASSERT_EQ(VarDateFromStr(textOf(fileTime + 1.0 / 86400).c_str(), LOCALE_USER_DEFAULT, 0, &later), S_OK);
    EXPECT_LT(std::fabs(fileTime - stamp), halfSecond);
    EXPECT_EQ(fileTime, stamp);
    EXPECT_GT(std::fabs(fileTime - later), halfSecond);
  }
}

struct ParseRow {
  const char* locale;
  const wchar_t* text;
  HRESULT result;
  WORD y, mo, d, h, mi, s;
};
void PrintTo(const ParseRow& r, std::ostream* os) {
  *os << r.locale << " \"" << cstr::narrow(r.text) << '"';
}

TEST_F(UserLocale, ParsesWhatPeopleWrite) {
  // clang-format off
  const ParseRow rows[] = {
      {"en-US", L"12/14/2026 3:04 PM",      S_OK, 2026, 12, 14, 15, 4, 0},
      {"en-US", L"  12/14/2026  15:04:05 ", S_OK, 2026, 12, 14, 15, 4, 5},
      {"en-US", L"12-14-2026 3:04:05 pm",   S_OK, 2026, 12, 14, 15, 4, 5},
      {"en-US", L"2026-12-14 15:04:05",     S_OK, 2026, 12, 14, 15, 4, 5},   // year first wins over the locale
      {"en-US", L"12/14/26",                S_OK, 2026, 12, 14,  0, 0, 0},
      {"en-US", L"1/2/45",                  S_OK, 1945,  1,  2,  0, 0, 0},
      {"en-US", L"3:04:05 PM 12/14/2026",   S_OK, 2026, 12, 14, 15, 4, 5},
      {"en-US", L"3 PM",                    S_OK, 1899, 12, 30, 15, 0, 0},
      {"en-US", L"12:00:00 AM",             S_OK, 1899, 12, 30,  0, 0, 0},
      {"ja-JP", L"2026/12/14 午後 3:04:05",  S_OK, 2026, 12, 14, 15, 4, 5},
      {"ja-JP", L"26/12/14",                S_OK, 2026, 12, 14,  0, 0, 0},
      {"de-DE", L"14.12.2026 15:04",        S_OK, 2026, 12, 14, 15, 4, 0},
      {"en-US", L"\t12/14/2026\r\n3:04:05\vPM\f", S_OK, 2026, 12, 14, 15, 4, 5},  // every ASCII blank
      {"en-US", L"12/14/2026,3:04:05 PM",   S_OK, 2026, 12, 14, 15, 4, 5},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row));
    ASSERT_TRUE(standin::setUserLocale(row.locale));
    DATE dt = 0;
    ASSERT_EQ(VarDateFromStr(row.text, LOCALE_USER_DEFAULT, 0, &dt), row.result);
    EXPECT_EQ(dt, dateOf(row.y, row.mo, row.d, row.h, row.mi, row.s));
  }
}

struct RefusedRow {
  const wchar_t* text;
  HRESULT result;
};
void PrintTo(const RefusedRow& r, std::ostream* os) {
  *os << '"' << cstr::narrow(r.text) << '"';
}

TEST(OleDateText, RefusesWhatIsNoDate) {
  // clang-format off
  const RefusedRow rows[] = {
      {L"",                         DISP_E_TYPEMISMATCH},
      {L"yesterday",                DISP_E_TYPEMISMATCH},
      {L"13/14/2026",               DISP_E_TYPEMISMATCH},  // no 13th month
      {L"2/29/2026",                DISP_E_TYPEMISMATCH},  // not a leap year
      {L"12/14",                    DISP_E_TYPEMISMATCH},
      {L"12/14/2026/1",             DISP_E_TYPEMISMATCH},
      {L"12/14/2026 24:00:00",      DISP_E_TYPEMISMATCH},
      {L"12/14/2026 3:60",          DISP_E_TYPEMISMATCH},
      {L"12/14/2026 13:00 PM",      DISP_E_TYPEMISMATCH},
      {L"12/14/2026 3:04:05 AM PM", DISP_E_TYPEMISMATCH},
      {L"12/14/2026 3:04:05.5",     DISP_E_TYPEMISMATCH},
      {L"12/14/2026 3",             DISP_E_TYPEMISMATCH},
      {L"12/14/2026 5 6",           DISP_E_TYPEMISMATCH},
      {L"12/14/2026;",              DISP_E_TYPEMISMATCH},
      {L"12/14/",                   DISP_E_TYPEMISMATCH},
      {L"12/14/2026 3:04:05 \u00c9M", DISP_E_TYPEMISMATCH},  // beyond ASCII: no designator
      {L"12/14/2026 3:04:05 PM\u00a7", DISP_E_TYPEMISMATCH}, // a sign beyond ASCII
      {L"12/14/2026 3:04:05_PM",    DISP_E_TYPEMISMATCH},
      {L"12/14/2026\x1f" L"3:04:05", DISP_E_TYPEMISMATCH},   // a control that is no blank
      {L"12/31/10000",              DISP_E_OVERFLOW},
      {L"1/1/0099",                 DISP_E_OVERFLOW},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row));
    DATE dt = 42;
    EXPECT_EQ(VarDateFromStr(row.text, 0x0409, 0, &dt), row.result);
  }
  DATE dt;
  EXPECT_EQ(VarDateFromStr(nullptr, LOCALE_USER_DEFAULT, 0, &dt), E_INVALIDARG);
}

TEST_F(UserLocale, LocaleIdsAndFlags) {
  DATE dt = dateOf(2026, 12, 14, 15, 4, 5);
  EXPECT_FALSE(standin::setUserLocale("xx-XX"));
  EXPECT_EQ(standin::userLocale(), "en-US");
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  EXPECT_EQ(textOf(dt, 0x0411), L"2026/12/14 15:04:05");  // an explicit locale id wins
  EXPECT_EQ(textOf(dt, LOCALE_SYSTEM_DEFAULT), L"12/14/2026 3:04:05 PM");
  EXPECT_EQ(textOf(dt, LOCALE_USER_DEFAULT, VAR_DATEVALUEONLY), L"12/14/2026");
  EXPECT_EQ(textOf(dt, LOCALE_USER_DEFAULT, VAR_TIMEVALUEONLY), L"3:04:05 PM");
  EXPECT_EQ(textOf(0.0, LOCALE_USER_DEFAULT, VAR_DATEVALUEONLY), L"12/30/1899");
  ASSERT_TRUE(standin::setUserLocale("JA-jp"));
  EXPECT_EQ(GetUserDefaultLCID(), 0x0411u);
  EXPECT_EQ(textOf(dt), L"2026/12/14 15:04:05");

  BSTR b = nullptr;
  EXPECT_EQ(VarBstrFromDate(dt, 0x0419, 0, &b), E_INVALIDARG);  // a locale the stand-in lacks
  EXPECT_EQ(VarBstrFromDate(2958466.0, LOCALE_USER_DEFAULT, 0, &b), E_INVALIDARG);
  EXPECT_EQ(VarBstrFromDate(-657435.0, LOCALE_USER_DEFAULT, 0, &b), E_INVALIDARG);
  EXPECT_EQ(VarBstrFromDate(std::nan(""), LOCALE_USER_DEFAULT, 0, &b), E_INVALIDARG);
  EXPECT_EQ(b, nullptr);
  DATE parsed = 0;
  EXPECT_EQ(VarDateFromStr(L"2026/12/14 15:04:05", LOCALE_USER_DEFAULT, VAR_DATEVALUEONLY, &parsed), S_OK);
  EXPECT_EQ(parsed, dateOf(2026, 12, 14, 0, 0, 0));
}

TEST(OleDateText, SystemTimes) {
  SYSTEMTIME st{};
  ASSERT_TRUE(VariantTimeToSystemTime(dateOf(2026, 12, 14, 15, 4, 5) + 0.4 / 86400, &st));
  EXPECT_EQ(st.wDayOfWeek, 1);  // a Monday
  EXPECT_EQ(st.wSecond, 5);
  ASSERT_TRUE(VariantTimeToSystemTime(dateOf(2026, 12, 14, 23, 59, 59) + 0.6 / 86400, &st));
  EXPECT_EQ(st.wDay, 15);  // rounds into the next day
  EXPECT_EQ(st.wHour, 0);
  SYSTEMTIME bad{2026, 2, 0, 29, 0, 0, 0, 0};
  DATE dt;
  EXPECT_FALSE(SystemTimeToVariantTime(&bad, &dt));
  SYSTEMTIME early{99, 12, 0, 31, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToVariantTime(&early, &dt));
  EXPECT_FALSE(VariantTimeToSystemTime(1e7, &st));
}

TEST(Bstr, CountedAndNulTerminated) {
  BSTR b = SysAllocStringLen(L"a\0b", 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 3u);
  EXPECT_EQ(SysStringByteLen(b), 3 * sizeof(OLECHAR));
  EXPECT_EQ(b[3], L'\0');
  SysFreeString(b);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}
