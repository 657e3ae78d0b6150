// Host kind and version code from the host program and release.
#include "HostFixture.h"
#include "HostIdentity.h"
#include "TallyverGlobals.h"

struct IdentityRow {
  const char* program;
  int major, minor;
  const char* kind;
  const char* code;
};

TEST(HostIdentity, KindAndVersionCodeFromProgramAndRelease) {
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
    g_hostVersionCode = _T("Test");
    standin::setHostIdentity(T(r.program), r.major, r.minor);
    setHostIdentity();
    EXPECT_EQ(U(g_hostKind), r.kind);
    EXPECT_EQ(U(g_hostVersionCode), r.code);
  }
  standin::setHostIdentity(_T("acad"), 19, 1);
}

TEST(HostIdentity, ReleaseYear) {
  EXPECT_EQ(hostReleaseYear(19, 1), 2014);
  EXPECT_EQ(hostReleaseYear(16, 0), 2004);
  EXPECT_EQ(hostReleaseYear(15, 0), 2001);
}
