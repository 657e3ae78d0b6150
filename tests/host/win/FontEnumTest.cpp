// Font enumeration on a device context: which fonts a request names, in what order, and when the
// enumeration stops.
#include "tchar_test.h"
#include "afxwin.h"
#include <string>
#include <vector>

namespace {

struct Seen {
  std::string face;
  int charset;
  int pitchAndFamily;
  std::string script;
};

struct Listing {
  std::vector<Seen> fonts;
  // -1 never equals a list size, so by default the callback never stops the enumeration.
  int stopAfter = -1;  // answer 0 after this many fonts
};

// lParam carries the Listing; EnumFontFamiliesEx passes an ENUMLOGFONTEX, so the LOGFONT can be
// cast to read elfScript.
int CALLBACK collect(const LOGFONT* font, const TEXTMETRIC* metric, DWORD type, LPARAM data) {
  auto* listing = reinterpret_cast<Listing*>(data);
  const auto* full = reinterpret_cast<const ENUMLOGFONTEX*>(font);
  EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
  EXPECT_EQ(metric->tmCharSet, font->lfCharSet);
  listing->fonts.push_back({U(CString(font->lfFaceName)), font->lfCharSet, font->lfPitchAndFamily,
                            U(CString(reinterpret_cast<LPCTSTR>(full->elfScript)))});
  // Returning 0 stops the enumeration: with stopAfter 2 it stops after the second font, and
  // EnumFontFamiliesEx then returns 0.
  return static_cast<int>(listing->fonts.size()) == listing->stopAfter ? 0 : 1;
}

class FontEnumeration : public ::testing::Test {
 protected:
  void SetUp() override { dc = window.GetDC(); }
  // Each test releases the DC it got in SetUp, and a successful release returns 1.
  void TearDown() override { EXPECT_EQ(window.ReleaseDC(dc), 1); }
  int enumerate(const char* face, BYTE charset, Listing& listing) {
    LOGFONT request = {};
    request.lfCharSet = charset;
    // An empty face name requests every face; a name is matched without case, as "courier new"
    // shows.
    _tcscpy(request.lfFaceName, T(face).GetString());
    return EnumFontFamiliesEx(dc->GetSafeHdc(), &request, collect, reinterpret_cast<LPARAM>(&listing), 0);
  }
  CWnd window;
  CDC* dc = nullptr;
};

TEST_F(FontEnumeration, AFaceInEverySetItCovers) {
  Listing listing;
  // Returns 1 when the callback never stopped; the face is reported once for each character set it
  // covers, with ANSI first.
  EXPECT_EQ(enumerate("courier new", DEFAULT_CHARSET, listing), 1);
  ASSERT_GT(listing.fonts.size(), 1u);
  EXPECT_EQ(listing.fonts[0].face, "Courier New");
  EXPECT_EQ(listing.fonts[0].charset, ANSI_CHARSET);
  EXPECT_EQ(listing.fonts[0].pitchAndFamily, FIXED_PITCH | FF_MODERN);
  EXPECT_EQ(listing.fonts[0].script, "Western");
  for (const Seen& seen : listing.fonts) EXPECT_EQ(seen.face, "Courier New");
}

TEST_F(FontEnumeration, ASetNarrowsTheFaces) {
  Listing listing;
  // Naming only SHIFTJIS_CHARSET narrows the result to one face, and a face that lacks that set
  // yields no callbacks.
  enumerate("", SHIFTJIS_CHARSET, listing);
  ASSERT_EQ(listing.fonts.size(), 1u);
  EXPECT_EQ(listing.fonts[0].face, "MS Gothic");
  Listing none;
  EXPECT_EQ(enumerate("Arial", SHIFTJIS_CHARSET, none), 1);
  EXPECT_TRUE(none.fonts.empty());
}

TEST_F(FontEnumeration, EveryFaceOnceWhenNothingIsNamed) {
  Listing listing;
  enumerate("", DEFAULT_CHARSET, listing);
  std::vector<std::string> faces;
  for (const Seen& seen : listing.fonts) faces.push_back(seen.face);
  // With nothing named, each face appears once, in this order.
  EXPECT_EQ(faces, (std::vector<std::string>{"Arial", "Courier New", "Times New Roman", "Tahoma", "Symbol",
                                             "Wingdings", "MS Gothic", "SimSun"}));
}

TEST_F(FontEnumeration, StopsWhenTheCallbackSaysSo) {
  Listing listing;
  listing.stopAfter = 2;
  EXPECT_EQ(enumerate("", DEFAULT_CHARSET, listing), 0);
  EXPECT_EQ(listing.fonts.size(), 2u);
}

TEST_F(FontEnumeration, UnknownFaceAndNoContext) {
  Listing listing;
  EXPECT_EQ(enumerate("Arial Narrow", DEFAULT_CHARSET, listing), 1);
  EXPECT_TRUE(listing.fonts.empty());
  LOGFONT request = {};
  request.lfCharSet = DEFAULT_CHARSET;
  // A null device context returns 0 without calling the callback.
  EXPECT_EQ(EnumFontFamiliesEx(nullptr, &request, collect, reinterpret_cast<LPARAM>(&listing), 0), 0);
  EXPECT_TRUE(listing.fonts.empty());
}

// A DC is released only by the window that handed it out, and releasing it a second time returns
// 0.
TEST(WindowDc, ReleasedOnlyByItsWindow) {
  CWnd one, other;
  CDC* dc = one.GetDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_NE(dc->GetSafeHdc(), nullptr);
  EXPECT_EQ(other.ReleaseDC(dc), 0);
  EXPECT_EQ(one.ReleaseDC(dc), 1);
  EXPECT_EQ(one.ReleaseDC(dc), 0);
}

}  // namespace
