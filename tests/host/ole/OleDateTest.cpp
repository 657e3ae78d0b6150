// OLE date texts: the exact short date and long time of each locale, text -> date -> text round
// trips under the user's default locale, the text the parser refuses, and BSTRs.
#include "tchar_test.h"
#include "oleauto.h"
#include "standin_oledate.h"
#include <cmath>
#include <string>

namespace {
// The SYSTEMTIME fields are year, month, day of week (ignored), day, hour, minute, second and
// milliseconds. out starts at -1e9 so a failed conversion also spoils the comparison it feeds.
DATE dateOf(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s) {
  SYSTEMTIME st{y, mo, 0, d, h, mi, s, 0};
  DATE out = -1e9;
  EXPECT_TRUE(SystemTimeToVariantTime(&st, &out));
  return out;
}

// Copies by SysStringLen, so the whole counted text is kept; a null BSTR gives an empty string.
// The BSTR is freed before returning.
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
  // Runs after every test derived from this fixture, even one stopped by an ASSERT, so a locale
  // set by one test never reaches the next.
  void TearDown() override { standin::setUserLocale("en-US"); }
};
}  // namespace

// One locale, the calendar fields of a moment, and the exact text expected for it under that
// locale.
struct TextRow {
  const char* locale;
  WORD y, mo, d, h, mi, s;
  const wchar_t* text;
};
// Lets gtest name a failing parameter by locale and text.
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
  // Exact double equality holds because both sides stand for a whole second. Parsing the text must
  // land on the same value that SystemTimeToVariantTime gives for the same fields.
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
  // Starting at -36000.123456 and stepping 997.37113 days up to 110000 gives 147 moments per
  // locale, each with a fraction of a second.
  for (const char* locale : {"en-US", "ja-JP"}) {
    SCOPED_TRACE(locale);
    ASSERT_TRUE(standin::setUserLocale(locale));
    // Dates spread over four centuries, at times that are not whole seconds.
    for (double dt = -36000.123456; dt < 110000; dt += 997.37113) {
      DATE back = 0;
      // The written text carries whole seconds only, so the parsed value cannot equal dt itself.
      std::wstring text = textOf(dt);
      ASSERT_EQ(VarDateFromStr(text.c_str(), LOCALE_USER_DEFAULT, 0, &back), S_OK) << cstr::narrow(text);
      SYSTEMTIME a, b;
      ASSERT_TRUE(VariantTimeToSystemTime(dt, &a));
      ASSERT_TRUE(VariantTimeToSystemTime(back, &b));
      // VariantTimeToSystemTime rounds dt to the nearest second. Rebuilding a DATE from those
      // fields gives the exact value the parser must return.
      EXPECT_EQ(dateOf(a.wYear, a.wMonth, a.wDay, a.wHour, a.wMinute, a.wSecond), back) << cstr::narrow(text);
      // Formatting the parsed value again must give the same text, so the text is stable after one
      // round.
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
    // 1.0 / 86400 adds exactly one second to the file time.
    ASSERT_EQ(VarDateFromStr(textOf(fileTime + 1.0 / 86400).c_str(), LOCALE_USER_DEFAULT, 0, &later), S_OK);
    EXPECT_LT(std::fabs(fileTime - stamp), halfSecond);
    // Being within half a second is not enough: the parsed stamp must be the same double as the
    // file time.
    EXPECT_EQ(fileTime, stamp);
    EXPECT_GT(std::fabs(fileTime - later), halfSecond);
  }
}

// A text as read under the user's locale, and the same text behind a blank: no text that
// VarBstrFromDate writes starts with one, so the second always takes the general reader.
struct Reading {
  // Equality needs both the result and the date to match. readAs starts the date at -1e9, so two
  // readings match only when each parse left or wrote the same value.
  HRESULT result;
  DATE date;
  bool operator==(const Reading& o) const { return result == o.result && date == o.date; }
};
void PrintTo(const Reading& r, std::ostream* os) {
  *os << std::hex << "0x" << static_cast<uint32_t>(r.result) << std::dec << " " << r.date;
}

Reading readAs(const std::wstring& text, ULONG flags = 0) {
  Reading r{E_FAIL, -1e9};
  r.result = VarDateFromStr(text.c_str(), LOCALE_USER_DEFAULT, flags, &r.date);
  return r;
}

Reading readGeneral(const std::wstring& text, ULONG flags = 0) {
  // Comparing readAs with readGeneral on the same text shows that a text read directly gives what
  // the general reader gives.
  return readAs(L" " + text, flags);
}

// The four locales that both StampTexts tests run under.
const char* const kLocaleNames[] = {"en-US", "ja-JP", "en-GB", "de-DE"};

class StampTexts : public UserLocale, public ::testing::WithParamInterface<const char*> {};

struct StampRow {
  WORD y, mo, d, h, mi, s;
};

TEST_P(StampTexts, ReadBackExactlyAsTheGeneralReaderDoes) {
  ASSERT_TRUE(standin::setUserLocale(GetParam()));
  // clang-format off
  const StampRow rows[] = {
      {2026, 12, 14, 15,  4,  5},
      {2026, 12, 14,  0,  0,  0},  // midnight: the date alone
      {2026, 12, 14, 12,  0,  0},  // noon
      {2026,  1,  2,  0,  0,  1},  // 12 AM
      {2026,  1,  2, 12, 30,  0},  // 12 PM
      {2026,  1,  2,  9,  8,  7},  // one-digit month, day and hour
      {1899, 12, 30, 15,  4,  5},  // day 0: the time alone
      {1899, 12, 30,  0,  0,  0},
      {1899, 12, 30, 12,  0,  0},
      {1899, 12, 29,  6,  0,  0},  // before day 0, counted down
      {1800,  2, 28, 23, 59, 59},
      { 100,  1,  1,  0,  0,  0},
      { 100,  1,  2,  0,  0,  1},
      {9999, 12, 31, 23, 59, 59},
      {2024,  2, 29, 23,  0,  0},  // leap days
      {2000,  2, 29,  0,  0,  0},
      { 400,  2, 29, 11, 59, 59},
  };
  // clang-format on
  for (const auto& row : rows) {
    DATE dt = dateOf(row.y, row.mo, row.d, row.h, row.mi, row.s);
    // Flags 0 writes date and time, VAR_DATEVALUEONLY only the date, and VAR_TIMEVALUEONLY only
    // the time.
    for (ULONG flags : {0u, ULONG{VAR_DATEVALUEONLY}, ULONG{VAR_TIMEVALUEONLY}}) {
      std::wstring text = textOf(dt, LOCALE_USER_DEFAULT, flags);
      SCOPED_TRACE(cstr::narrow(text) + " flags " + std::to_string(flags));
      DATE expected = dt;
      // A date-only text reads as midnight of its day, and a time-only text as that time on day 0.
      if (flags == VAR_DATEVALUEONLY) expected = dateOf(row.y, row.mo, row.d, 0, 0, 0);
      if (flags == VAR_TIMEVALUEONLY) expected = dateOf(1899, 12, 30, row.h, row.mi, row.s);
      EXPECT_EQ(readAs(text), (Reading{S_OK, expected}));
      EXPECT_EQ(readGeneral(text), (Reading{S_OK, expected}));
      // The whole stamp read with a flag keeps only its date or its time.
      std::wstring full = textOf(dt);
      // Reading the full stamp with a flag must drop the other part, on both reading paths.
      EXPECT_EQ(readAs(full, flags), readGeneral(full, flags));
      EXPECT_EQ(readAs(full, flags), (Reading{S_OK, expected}));
    }
  }
}

TEST_P(StampTexts, EveryStampReadsAsTheGeneralReaderReadsIt) {
  ASSERT_TRUE(standin::setUserLocale(GetParam()));
  // Dates over the whole range, at times of day spread over both halves.
  for (double dt = -657434.0; dt < 2958466.0; dt += 1231.739) {
    std::wstring text = textOf(dt);
    SCOPED_TRACE(cstr::narrow(text));
    Reading stamp = readAs(text);
    ASSERT_EQ(stamp.result, S_OK);
    // The two reading paths must agree, and the parsed date must format back to the same text.
    EXPECT_EQ(stamp, readGeneral(text));
    EXPECT_EQ(textOf(stamp.date), text);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, StampTexts, ::testing::ValuesIn(kLocaleNames));

// A text in a locale, and what reading it gives.
struct DateTextRow {
  const char* locale;
  const wchar_t* text;
  HRESULT result;
  WORD y, mo, d, h, mi, s;
};
void PrintTo(const DateTextRow& r, std::ostream* os) {
  *os << r.locale << " \"" << cstr::narrow(r.text) << '"';
}

TEST_F(UserLocale, TextsCloseToAStampReadAsTheGeneralReaderReadsThem) {
  // clang-format off
  const DateTextRow rows[] = {
      {"en-US", L"12/14/2026  3:04:05 PM",     S_OK,                2026, 12, 14, 15,  4,  5},  // a second blank
      {"en-US", L"12/14/2026 3:04:05  PM",     S_OK,                2026, 12, 14, 15,  4,  5},
      {"en-US", L"12/14/2026 3:04:05 PM ",     S_OK,                2026, 12, 14, 15,  4,  5},  // a trailing blank
      {"de-DE", L"14.12.2026 15:04:05 ",       S_OK,                2026, 12, 14, 15,  4,  5},
      {"en-US", L"12/14/2026 ",                S_OK,                2026, 12, 14,  0,  0,  0},
      {"en-US", L"12/14/2026 3:04:05 pm",      S_OK,                2026, 12, 14, 15,  4,  5},  // lower case
      {"en-US", L"12/14/2026 3:04:05 Am",      S_OK,                2026, 12, 14,  3,  4,  5},
      {"en-US", L"12/14/2026 15:04:05",        S_OK,                2026, 12, 14, 15,  4,  5},  // no designator
      {"en-US", L"12/14/2026 0:04:05 AM",      S_OK,                2026, 12, 14,  0,  4,  5},
      {"en-US", L"12/14/2026 03:04:05 PM",     S_OK,                2026, 12, 14, 15,  4,  5},
      {"en-US", L"12/14/26 3:04:05 PM",        S_OK,                2026, 12, 14, 15,  4,  5},  // two-digit years
      {"en-US", L"1/2/45",                     S_OK,                1945,  1,  2,  0,  0,  0},
      {"ja-JP", L"26/12/14 15:04:05",          S_OK,                2026, 12, 14, 15,  4,  5},
      {"en-GB", L"14/12/29 09:04:05",          S_OK,                2029, 12, 14,  9,  4,  5},
      {"de-DE", L"14.12.30",                   S_OK,                1930, 12, 14,  0,  0,  0},
      {"en-GB", L"14/2/2026 09:04:05",         S_OK,                2026,  2, 14,  9,  4,  5},  // one digit where the locale pads
      {"en-GB", L"4/12/2026",                  S_OK,                2026, 12,  4,  0,  0,  0},
      {"de-DE", L"3.2.2026 15:04:05",          S_OK,                2026,  2,  3, 15,  4,  5},
      {"ja-JP", L"2026/1/2 3:04:05",           S_OK,                2026,  1,  2,  3,  4,  5},
      {"en-GB", L"14/12/2026 9:04:05",         S_OK,                2026, 12, 14,  9,  4,  5},
      {"en-GB", L"14/12/2026 3:04:05 pm",      S_OK,                2026, 12, 14, 15,  4,  5},  // a designator on a 24-hour clock
      {"ja-JP", L"2026/12/14 3:04:05 午後",     S_OK,                2026, 12, 14, 15,  4,  5},
      {"de-DE", L"14/12/2026 15:04:05",        S_OK,                2026, 12, 14, 15,  4,  5},  // another locale's separator
      {"en-US", L"12.14.2026 3:04:05 PM",      S_OK,                2026, 12, 14, 15,  4,  5},
      {"en-US", L"2026/12/14 3:04:05 PM",      S_OK,                2026, 12, 14, 15,  4,  5},  // year first
      {"en-US", L"3:04 PM",                    S_OK,                1899, 12, 30, 15,  4,  0},
      {"en-US", L"13/14/2026 3:04:05 PM",      DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},          // a 13th month
      {"en-GB", L"14/13/2026 09:04:05",        DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"ja-JP", L"2026/13/14",                 DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-US", L"0/14/2026",                  DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-GB", L"14/12/2026 24:00:00",        DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"ja-JP", L"24:00:00",                   DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"de-DE", L"14.12.2026 15:60:05",        DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"de-DE", L"14.12.2026 15:04:60",        DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-US", L"12/14/2026 13:04:05 PM",     DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-US", L"2/30/2026",                  DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-US", L"2/29/2026 3:04:05 PM",       DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-GB", L"29/02/2100",                 DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"de-DE", L"00.12.2026",                 DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-US", L"12/14/0099 3:04:05 PM",      DISP_E_OVERFLOW,     0, 0, 0, 0, 0, 0},
      {"de-DE", L"14.12.0099 25:00:00",        DISP_E_OVERFLOW,     0, 0, 0, 0, 0, 0},          // the year is judged first
      {"ja-JP", L"10000/12/14",                DISP_E_OVERFLOW,     0, 0, 0, 0, 0, 0},
      {"en-US", L"12/14/2026 3:04:05 午後",     DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},          // another locale's designator
      {"en-US", L"12/14/2026 3:04:05 PMX",     DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-US", L"12/14/2026 3:04:05 P",       DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-US", L"12/14/2026 3:04:05 ",        S_OK,                2026, 12, 14,  3,  4,  5},
      {"en-GB", L"14/12/2026 09:04:05:06",     DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-GB", L"14/12/2026/09:04:05",        DISP_E_TYPEMISMATCH, 0, 0, 0, 0, 0, 0},
      {"en-GB", L"14/12/2026 09:04",           S_OK,                2026, 12, 14,  9,  4,  0},
      {"en-GB", L"14/12/2026 009:04:05",       S_OK,                2026, 12, 14,  9,  4,  5},
      {"de-DE", L"014.12.2026",                DISP_E_OVERFLOW,     0, 0, 0, 0, 0, 0},          // three digits first: the year 14
      {"en-US", L"12/14/02026",                S_OK,                2026, 12, 14,  0,  0,  0},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row));
    ASSERT_TRUE(standin::setUserLocale(row.locale));
    Reading read = readAs(row.text);
    // Checked for every row, refused or not, so the two paths must agree on the HRESULT and on the
    // date value.
    EXPECT_EQ(read, readGeneral(row.text));
    EXPECT_EQ(read.result, row.result);
    if (row.result == S_OK) {
      // The date is only checked when the row expects success.
      EXPECT_EQ(read.date, dateOf(row.y, row.mo, row.d, row.h, row.mi, row.s));
    }
  }
}

TEST_F(UserLocale, ParsesWhatPeopleWrite) {
  // clang-format off
  const DateTextRow rows[] = {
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
    // Every row here expects S_OK, and ASSERT stops at the first that is refused, so dt is only
    // compared after a successful read.
    ASSERT_EQ(VarDateFromStr(row.text, LOCALE_USER_DEFAULT, 0, &dt), row.result);
    EXPECT_EQ(dt, dateOf(row.y, row.mo, row.d, row.h, row.mi, row.s));
  }
}

// A text and the HRESULT that reading it must give.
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
    // Only the HRESULT is checked; dt is not read afterwards.
    DATE dt = 42;
    // 0x0409 is the id GetUserDefaultLCID reports under en-US in LocaleIdsAndFlags, so these rows
    // are read as en-US whatever the user locale is.
    EXPECT_EQ(VarDateFromStr(row.text, 0x0409, 0, &dt), row.result);
  }
  DATE dt;
  // A null text is refused with E_INVALIDARG rather than read as empty.
  EXPECT_EQ(VarDateFromStr(nullptr, LOCALE_USER_DEFAULT, 0, &dt), E_INVALIDARG);
}

TEST_F(UserLocale, LocaleIdsAndFlags) {
  DATE dt = dateOf(2026, 12, 14, 15, 4, 5);
  // An unknown locale name is refused, and the user locale stays en-US.
  EXPECT_FALSE(standin::setUserLocale("xx-XX"));
  EXPECT_EQ(standin::userLocale(), "en-US");
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  // 0x0411 is the id reported under ja-JP further down; an explicit id overrides the user locale.
  EXPECT_EQ(textOf(dt, 0x0411), L"2026/12/14 15:04:05");  // an explicit locale id wins
  // The system default locale formats as en-US here.
  EXPECT_EQ(textOf(dt, LOCALE_SYSTEM_DEFAULT), L"12/14/2026 3:04:05 PM");
  EXPECT_EQ(textOf(dt, LOCALE_USER_DEFAULT, VAR_DATEVALUEONLY), L"12/14/2026");
  EXPECT_EQ(textOf(dt, LOCALE_USER_DEFAULT, VAR_TIMEVALUEONLY), L"3:04:05 PM");
  // With VAR_DATEVALUEONLY even day 0 writes its date, whereas with flags 0 a day-0 moment writes
  // only its time.
  EXPECT_EQ(textOf(0.0, LOCALE_USER_DEFAULT, VAR_DATEVALUEONLY), L"12/30/1899");
  // Locale names match without regard to case.
  ASSERT_TRUE(standin::setUserLocale("JA-jp"));
  EXPECT_EQ(GetUserDefaultLCID(), 0x0411u);
  EXPECT_EQ(textOf(dt), L"2026/12/14 15:04:05");

  BSTR b = nullptr;
  EXPECT_EQ(VarBstrFromDate(dt, 0x0419, 0, &b), E_INVALIDARG);  // a locale the stand-in lacks
  // 2958466 is the first day past the range, -657435 the first before it, and NaN is no day at
  // all. On each refusal b is never set, as the final check shows.
  EXPECT_EQ(VarBstrFromDate(2958466.0, LOCALE_USER_DEFAULT, 0, &b), E_INVALIDARG);
  EXPECT_EQ(VarBstrFromDate(-657435.0, LOCALE_USER_DEFAULT, 0, &b), E_INVALIDARG);
  EXPECT_EQ(VarBstrFromDate(std::nan(""), LOCALE_USER_DEFAULT, 0, &b), E_INVALIDARG);
  EXPECT_EQ(b, nullptr);
  DATE parsed = 0;
  // VAR_DATEVALUEONLY drops the time even from a year-first text, leaving midnight.
  EXPECT_EQ(VarDateFromStr(L"2026/12/14 15:04:05", LOCALE_USER_DEFAULT, VAR_DATEVALUEONLY, &parsed), S_OK);
  EXPECT_EQ(parsed, dateOf(2026, 12, 14, 0, 0, 0));
}

TEST(OleDateText, SystemTimes) {
  SYSTEMTIME st{};
  // 0.4 seconds past the second rounds down to second 5. wDayOfWeek is filled in on output.
  ASSERT_TRUE(VariantTimeToSystemTime(dateOf(2026, 12, 14, 15, 4, 5) + 0.4 / 86400, &st));
  EXPECT_EQ(st.wDayOfWeek, 1);  // a Monday
  EXPECT_EQ(st.wSecond, 5);
  // 0.6 seconds past the day's last second rounds up across midnight into the next day.
  ASSERT_TRUE(VariantTimeToSystemTime(dateOf(2026, 12, 14, 23, 59, 59) + 0.6 / 86400, &st));
  EXPECT_EQ(st.wDay, 15);  // rounds into the next day
  EXPECT_EQ(st.wHour, 0);
  // Day 29 of month 2 in a year that is not a leap year is refused.
  SYSTEMTIME bad{2026, 2, 0, 29, 0, 0, 0, 0};
  DATE dt;
  EXPECT_FALSE(SystemTimeToVariantTime(&bad, &dt));
  // Year 99 is below the range, which starts at year 100.
  SYSTEMTIME early{99, 12, 0, 31, 0, 0, 0, 0};
  EXPECT_FALSE(SystemTimeToVariantTime(&early, &dt));
  // Day 1e7 lies beyond the last accepted day, 2958465.
  EXPECT_FALSE(VariantTimeToSystemTime(1e7, &st));
}

TEST(Bstr, CountedAndNulTerminated) {
  // A length-counted allocation keeps the embedded NUL, counts 3 characters, and adds a terminator
  // after them at b[3].
  BSTR b = SysAllocStringLen(L"a\0b", 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 3u);
  // SysStringByteLen counts bytes, not characters: 3 × sizeof(OLECHAR).
  EXPECT_EQ(SysStringByteLen(b), 3 * sizeof(OLECHAR));
  EXPECT_EQ(b[3], L'\0');
  SysFreeString(b);
  // A null source gives a null BSTR. A null BSTR has length 0, and freeing it does nothing.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}
