// GetVersionEx over the configured system: which record sizes it takes, what each record
// carries, and cadhost's text for a system.
#include "tchar_test.h"
#include "standin_win.h"
#include "standin_wintables.h"

using standin::OsVersionInfo;

namespace {
class VersionRecord : public ::testing::Test {
 protected:
  // Restores a default OsVersionInfo after each test, so a system configured by one test cannot
  // reach the next test's GetVersionEx calls.
  void TearDown() override { standin::setOsVersionInfo(OsVersionInfo()); }
};

// The size field written before the call picks the record. productType is never set here, so the
// expected VER_NT_WORKSTATION is what an unset OsVersionInfo reports.
TEST_F(VersionRecord, TheSizeFieldSaysWhichRecordIsAsked) {
  OsVersionInfo xp;
  xp.major = 5;
  xp.minor = 1;
  xp.build = 2600;
  xp.servicePack = "Service Pack 3";
  xp.suiteMask = VER_SUITE_PERSONAL;
  standin::setOsVersionInfo(xp);
  OSVERSIONINFOEX ex = {};
  ex.dwOSVersionInfoSize = sizeof ex;
  // GetVersionEx takes an OSVERSIONINFO pointer; only the size field tells it that the buffer is
  // the larger OSVERSIONINFOEX.
  ASSERT_TRUE(GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&ex)));
  EXPECT_EQ(ex.dwMajorVersion, 5u);
  EXPECT_EQ(ex.dwMinorVersion, 1u);
  EXPECT_EQ(ex.dwBuildNumber, 2600u);
  EXPECT_EQ(U(ex.szCSDVersion), "Service Pack 3");
  EXPECT_EQ(ex.wSuiteMask, VER_SUITE_PERSONAL);
  EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);

  OSVERSIONINFO basic = {};
  basic.dwOSVersionInfoSize = sizeof basic;
  EXPECT_TRUE(GetVersionEx(&basic));
  // A size that matches neither record, here the basic size plus 4, is refused even though the
  // exact size just succeeded.
  basic.dwOSVersionInfoSize = sizeof basic + 4;
  EXPECT_FALSE(GetVersionEx(&basic));
}

TEST_F(VersionRecord, AnOldSystemRefusesTheExtendedRecord) {
  OsVersionInfo nt4;
  nt4.major = 4;
  // With extended false the system knows only the basic record, so the extended size fails and the
  // same buffer with the basic size succeeds.
  nt4.extended = false;
  standin::setOsVersionInfo(nt4);
  OSVERSIONINFOEX ex = {};
  ex.dwOSVersionInfoSize = sizeof ex;
  EXPECT_FALSE(GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&ex)));
  ex.dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
  EXPECT_TRUE(GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&ex)));
  EXPECT_EQ(ex.dwMajorVersion, 4u);
}

TEST_F(VersionRecord, ALongServicePackTextIsCutAndEnded) {
  OsVersionInfo os;
  // 300 characters is longer than szCSDVersion, which holds 128 characters including its
  // terminator.
  os.servicePack = std::string(300, 'x');
  standin::setOsVersionInfo(os);
  OSVERSIONINFO basic = {};
  basic.dwOSVersionInfoSize = sizeof basic;
  // Every byte is made non-zero first, so the expected 127 'x' shows that the text was both cut
  // and ended by GetVersionEx itself.
  memset(basic.szCSDVersion, 'y', sizeof basic.szCSDVersion);
  ASSERT_TRUE(GetVersionEx(&basic));
  EXPECT_EQ(U(basic.szCSDVersion), std::string(127, 'x'));
}

// Platform ids are 0 for win32s, 1 for 9x and 2 for nt. The win32s row gives no build, yet 19045
// is expected. "sp= A" keeps its leading space, "basic" clears extended, and producttype goes to
// the separate string rather than into os.
TEST(OsVersionSpec, ReadsCadhostsText) {
  struct Row {
    const char* spec;
    DWORD platform, major, minor, build;
    const char* servicePack;
    BYTE type;
    WORD suite;
    bool extended;
    const char* productType;
  };
  // clang-format off
  const Row rows[] = {
      {"nt 5.1.2600, sp=Service Pack 3", 2, 5, 1, 2600, "Service Pack 3", VER_NT_WORKSTATION, 0, true, ""},
      {"nt 5.0.2195,type=server,suite=0x82", 2, 5, 0, 2195, "", VER_NT_SERVER, 0x82, true, ""},
      {"nt 4.0.1381, sp=Service Pack 6, basic, producttype=LanmanNT", 2, 4, 0, 1381, "Service Pack 6",
       VER_NT_WORKSTATION, 0, false, "LanmanNT"},
      {"9x 4.10.2222, sp= A", 1, 4, 10, 2222, " A", VER_NT_WORKSTATION, 0, true, ""},
      {"win32s 3.10", 0, 3, 10, 19045, "", VER_NT_WORKSTATION, 0, true, ""},
      {"nt 5.2.3790, type=dc", 2, 5, 2, 3790, "", VER_NT_DOMAIN_CONTROLLER, 0, true, ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.spec);
    OsVersionInfo os;
    std::wstring productType;
    std::string error;
    // The parser's error text is printed only when the row fails to parse.
    ASSERT_TRUE(standin::parseOsVersionSpec(r.spec, os, productType, error)) << error;
    EXPECT_EQ(os.platformId, r.platform);
    EXPECT_EQ(os.major, r.major);
    EXPECT_EQ(os.minor, r.minor);
    EXPECT_EQ(os.build, r.build);
    EXPECT_EQ(os.servicePack, r.servicePack);
    EXPECT_EQ(os.productType, r.type);
    EXPECT_EQ(os.suiteMask, r.suite);
    EXPECT_EQ(os.extended, r.extended);
    EXPECT_EQ(standin::narrow(productType), r.productType);
  }
}

TEST(OsVersionSpec, RefusesWhatItCannotRead) {
  struct Row {
    const char* spec;
    const char* error;
  };
  // A suite of 0x10000 does not fit the WORD suite mask and is reported as an unknown part, not
  // with a message of its own.
  const Row rows[] = {
      {"", "the system starts with win32s, 9x or nt"},
      {"os2 4.0", "the system starts with win32s, 9x or nt"},
      {"nt five", "the version reads major.minor.build"},
      {"nt 5.1.x", "the version reads major.minor.build"},
      {"nt 5.1, type=laptop", "unknown part \"type=laptop\""},
      {"nt 5.1, suite=0x10000", "unknown part \"suite=0x10000\""},
      {"nt 5.1, colour=red", "unknown part \"colour=red\""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.spec);
    OsVersionInfo os;
    std::wstring productType;
    std::string error;
    EXPECT_FALSE(standin::parseOsVersionSpec(r.spec, os, productType, error));
    EXPECT_EQ(error, r.error);
  }
}
}  // namespace
