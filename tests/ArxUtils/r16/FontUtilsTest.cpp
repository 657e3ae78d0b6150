// A face's character set and pitch as the drawing view enumerates it, and the fallbacks when the
// face, the set or the view is missing.
#include "HostFixture.h"
#include "r16/FontUtils.h"

namespace {

// A face and the charset and pitch-and-family bytes getFontCharsetAndPitch must return for it. Per
// the rows, a face not enumerated, such as one not installed or one too long for a face name,
// falls back to 0 and 34, that is ANSI_CHARSET with VARIABLE_PITCH | FF_SWISS (2 | 32).
struct CharsetAndPitchRow {
  const char* name;
  const char* face;
  int charset;
  int pitchAndFamily;
};
void PrintTo(const CharsetAndPitchRow& r, std::ostream* os) {
  *os << r.name;
}

// clang-format off
const CharsetAndPitchRow kCharsetAndPitchRows[] = {
  {"sansSerif",        "Arial",            ANSI_CHARSET,     VARIABLE_PITCH | FF_SWISS},
  {"caseNotCounted",   "TIMES NEW ROMAN",  ANSI_CHARSET,     VARIABLE_PITCH | FF_ROMAN},
  {"fixedPitch",       "Courier New",      ANSI_CHARSET,     FIXED_PITCH | FF_MODERN},
  {"symbolSetFirst",   "Wingdings",        SYMBOL_CHARSET,   VARIABLE_PITCH | FF_DONTCARE},
  {"japaneseSetFirst", "MS Gothic",        SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN},
  {"notInstalled",     "Garamond",         0,                34},
  {"empty",            "",                 ANSI_CHARSET,     VARIABLE_PITCH | FF_SWISS},
  {"longerThanAFace",  "Courier New Courier New Courier New", 0, 34},
};
// clang-format on

class FontCharsetAndPitch : public HostFixture, public ::testing::WithParamInterface<CharsetAndPitchRow> {};

// The outputs start at 99 so a byte left unwritten is caught; the call returns 1 on every row,
// including the fallback rows.
TEST_P(FontCharsetAndPitch, FirstEnumeratedFont) {
  BYTE charset = 99, pitch = 99;
  EXPECT_EQ(getFontCharsetAndPitch(T(GetParam().face), charset, pitch), 1);
  EXPECT_EQ(charset, GetParam().charset);
  EXPECT_EQ(pitch, GetParam().pitchAndFamily);
}
// Each case is named by its row's name so a failure names the face case.
INSTANTIATE_TEST_SUITE_P(Faces, FontCharsetAndPitch, ::testing::ValuesIn(kCharsetAndPitchRows),
                         [](const ::testing::TestParamInfo<CharsetAndPitchRow>& i) {
                           return std::string(i.param.name);
                         });

// A face, the charset passed to getFontCharset, and the one it must return.
struct CharsetRow {
  const char* name;
  const char* face;
  int asked;
  int expected;
};
void PrintTo(const CharsetRow& r, std::ostream* os) {
  *os << r.name;
}

// clang-format off
const CharsetRow kCharsetRows[] = {
  {"coveredSet",      "Arial",     RUSSIAN_CHARSET,  RUSSIAN_CHARSET},
  {"uncoveredSet",    "Arial",     SHIFTJIS_CHARSET, SHIFTJIS_CHARSET},
  {"defaultGivesFirst", "Symbol",  DEFAULT_CHARSET,  SYMBOL_CHARSET},
  {"notInstalled",    "Garamond",  EASTEUROPE_CHARSET, EASTEUROPE_CHARSET},
  {"defaultNotInstalled", "Garamond", DEFAULT_CHARSET, DEFAULT_CHARSET},
};
// clang-format on

class FontCharset : public HostFixture, public ::testing::WithParamInterface<CharsetRow> {};

// Per the rows, a charset other than DEFAULT_CHARSET comes back as asked, whether the face covers
// it or is not installed. DEFAULT_CHARSET yields the first enumerated font's set, or stays
// DEFAULT_CHARSET when the face is not found.
TEST_P(FontCharset, SetOfTheFirstFontOrTheOneAsked) {
  EXPECT_EQ(getFontCharset(T(GetParam().face), static_cast<BYTE>(GetParam().asked)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Faces, FontCharset, ::testing::ValuesIn(kCharsetRows),
                         [](const ::testing::TestParamInfo<CharsetRow>& i) {
                           return std::string(i.param.name);
                         });

// With no drawing open there is no drawing view to enumerate on.
class NoDrawingView : public HostFixture {};

// With every document closed, both routines take their fallbacks even for installed faces: 0 and
// 34 for the pair, and the asked set for the charset.
TEST_F(NoDrawingView, FontsFallBack) {
  standin::closeAllDocuments();
  BYTE charset = 99, pitch = 99;
  EXPECT_EQ(getFontCharsetAndPitch(_T("Courier New"), charset, pitch), 1);
  EXPECT_EQ(charset, 0);
  EXPECT_EQ(pitch, 34);
  EXPECT_EQ(getFontCharset(_T("Symbol"), DEFAULT_CHARSET), DEFAULT_CHARSET);
}

}  // namespace
