// Host kind and version code from the host program and release.
#include "HostFixture.h"
#include "HostIdentity.h"
#include "ScopedHostIdentity.h"
#include "TallyverGlobals.h"

// Each case gives the program name and release reported to the host, and the kind and version code
// expected from them.
struct IdentityRow {
  const char* program;
  int major, minor;
  const char* kind;
  const char* code;
};

namespace {
// The product's idea of the host goes back with the host's own.
class ScopedIdentity {
 public:
  // This saves the product's kind and code and puts them back on destruction; the
  // ScopedHostIdentity member restores the host's own identity after that.
  ScopedIdentity() : m_kind(g_hostKind), m_code(g_hostVersionCode) {}
  ~ScopedIdentity() {
    g_hostKind = m_kind;
    g_hostVersionCode = m_code;
  }

 private:
  ScopedHostIdentity m_host;
  CString m_kind, m_code;
};
}  // namespace

TEST(HostIdentity, KindAndVersionCodeFromProgramAndRelease) {
  ScopedIdentity restore;
  const IdentityRow rows[] = {
      {"acad", 19, 1, "ACAD", "191"},  {"acadlt", 19, 0, "ACADLT", "R18"},
      {"acad", 17, 0, "ACAD", "170"},  {"ACADLT", 19, 1, "ACADLT", "R20"},
      {"acad", 16, 2, "ACAD", "162"},  {"acadlt", 14, 2, "ACADLT", "R8"},
      {"acad", 15, 1, "ACAD", "Test"},  // 2002: no code
      {"acad", 20, 0, "ACAD", "Test"},  // beyond the table
      {"acadx", 18, 2, "ACAD", "182"},
  };
  for (const IdentityRow& r : rows) {
    SCOPED_TRACE(std::string(r.program) + " " + std::to_string(r.major) + "." + std::to_string(r.minor));
    // The code is reset before each row, so a row that yields no code shows "Test" rather than the
    // code from the row before.
    g_hostVersionCode = _T("Test");
    standin::setHostIdentity(T(r.program), r.major, r.minor);
    // The rows show that the program name is matched without case ("ACADLT") and that an unknown
    // name ("acadx") is taken as ACAD.
    setHostIdentity();
    EXPECT_EQ(U(g_hostKind), r.kind);
    EXPECT_EQ(U(g_hostVersionCode), r.code);
  }
}

TEST(HostIdentity, ReleaseYear) {
  // 19.1 maps to 2014, and 16.0 maps to 2004.
  EXPECT_EQ(hostReleaseYear(19, 1), 2014);
  EXPECT_EQ(hostReleaseYear(16, 0), 2004);
  EXPECT_EQ(hostReleaseYear(15, 0), 2001);
}

// Every entry of the version-code table, reached through the release numbers the host reports.
struct VersionCodeRow {
  int major, minor;
  const char* acad;
  const char* acadlt;
};
// Each parameter is named in test output by its release and year, for example "19.1 (2014)".
void PrintTo(const VersionCodeRow& r, std::ostream* os) {
  *os << r.major << "." << r.minor << " (" << hostReleaseYear(r.major, r.minor) << ")";
}

class HostVersionCode : public ::testing::TestWithParam<VersionCodeRow> {
 protected:
  ScopedIdentity m_restore;
  // This resets the code to "Test", reports the program with this row's release, and returns the
  // code that setHostIdentity chose.
  std::string codeOf(const TCHAR* program) {
    g_hostVersionCode = _T("Test");
    standin::setHostIdentity(program, GetParam().major, GetParam().minor);
    setHostIdentity();
    return U(g_hostVersionCode);
  }
};

// The same release is checked under both program names.
TEST_P(HostVersionCode, BothHostKinds) {
  EXPECT_EQ(codeOf(_T("acad")), GetParam().acad);
  EXPECT_EQ(codeOf(_T("acadlt")), GetParam().acadlt);
}

// clang-format off
const VersionCodeRow kVersionCodeRows[] = {
    {19, 1, "191", "R20"},  // 2014: LT skips R19
    {19, 0, "190", "R18"},  // 2013
    {18, 2, "182", "R17"},  // 2012
    {18, 1, "181", "R16"},  // 2011
    {18, 0, "180", "R15"},  // 2010
    {17, 2, "172", "R14"},  // 2009
    {17, 1, "171", "R13"},  // 2008
    {17, 0, "170", "R12"},  // 2007
    {16, 2, "162", "R11"},  // 2006
    {16, 1, "161", "R10"},  // 2005
    {16, 0, "160", "R9"},   // 2004
    {14, 2, "150", "R8"},   // 2000
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, HostVersionCode, ::testing::ValuesIn(kVersionCodeRows));
