// Relative paths against the folder of the base drawing.
#include "RelativePath.h"
#include "AsdkFieldEvaluatorBase.h"
#include "tchar_test.h"
#include "TempPath.h"
#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// One case for resolveRelativePath: the base drawing, the path to resolve, the expected status,
// and the path expected after success.
struct PathRow {
  const char* name;
  const char* base;  // relative to the test folder; "" for none
  const char* path;  // "@" stands for the test folder
  int status;
  const char* resolved;  // "@" stands for the test folder
};
// gtest prints a case by its row name instead of dumping the struct's bytes.
void PrintTo(const PathRow& r, std::ostream* os) {
  *os << r.name;
}

class ResolvePath : public ::testing::TestWithParam<PathRow> {
 protected:
  // Only drawings/sub is made, so bases under "drawings" have a real folder while "@/gone/a.dwg"
  // has none.
  void SetUp() override { fs::create_directories(root / "drawings" / "sub"); }
  std::string at(const std::string& s) const {
    std::string out = s;
    // A leading '@' becomes the temp root: "@/drawings/a.dwg" turns into root + "/drawings/a.dwg".
    // Any other text, "" included, passes unchanged.
    if (!out.empty() && out[0] == '@') out = root.string() + out.substr(1);
    return out;
  }
  // Declared before root because members initialise in declaration order and root reads
  // temp.path().
  ScopedTempDir temp{"relpath"};
  fs::path root = temp.path();
};

TEST_P(ResolvePath, GivesAbsolutePathOrInvalidCode) {
  const PathRow& row = GetParam();
  CString base = T(at(row.base).c_str());
  CString path = T(at(row.path).c_str());
  // Kept so a failing call can be checked to leave path exactly as given.
  CString before = path;
  char cwdBefore[4096], cwdAfter[4096];
  ASSERT_TRUE(getcwd(cwdBefore, sizeof cwdBefore));
  EXPECT_EQ(resolveRelativePath(path, base), row.status);
  ASSERT_TRUE(getcwd(cwdAfter, sizeof cwdAfter));
  // Resolving must leave the process working directory as it found it.
  EXPECT_STREQ(cwdBefore, cwdAfter);
  if (row.status == kEvalSuccess)
    EXPECT_EQ(U(path), at(row.resolved));
  else
    EXPECT_EQ(U(path), U(before));
}

// clang-format off
const PathRow kPathRows[] = {
  {"file beside drawing",  "@/drawings/a.dwg", "data.txt",        kEvalSuccess,     "@/drawings/data.txt"},
  {"into subfolder",       "@/drawings/a.dwg", "sub/data.txt",    kEvalSuccess,     "@/drawings/sub/data.txt"},
  {"up one folder",        "@/drawings/a.dwg", "../data.txt",     kEvalSuccess,     "@/data.txt"},
  {"dot segments",         "@/drawings/a.dwg", "./sub/../b.xlsx", kEvalSuccess,     "@/drawings/b.xlsx"},
  {"absolute stays",       "@/drawings/a.dwg", "@/elsewhere/x.txt", kEvalSuccess,   "@/elsewhere/x.txt"},
  {"absolute, no base",    "",                 "@/x.txt",         kEvalSuccess,     "@/x.txt"},
  {"base without folder",  "Drawing1.dwg",     "data.txt",        kEvalInvalidCode, ""},
  {"no base drawing",      "",                 "data.txt",        kEvalInvalidCode, ""},
  {"base folder missing",  "@/gone/a.dwg",     "data.txt",        kEvalInvalidCode, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Frame, ResolvePath, ::testing::ValuesIn(kPathRows));

// A name of MAX_PATH characters is too long whether it is the path itself or appended to the temp
// folder in the base drawing's name.
TEST(ResolvePathLimits, PathsPastMaxPathAreRefused) {
  CString longName(_T('x'), MAX_PATH);
  CString path = longName;
  EXPECT_EQ(resolveRelativePath(path, T(testTempPath("a.dwg").c_str())), kEvalInvalidCode);
  CString shortPath = _T("a.txt");
  EXPECT_EQ(resolveRelativePath(shortPath, CString(T(testTempPath("").c_str())) + longName),
            kEvalInvalidCode);
}

}  // namespace
