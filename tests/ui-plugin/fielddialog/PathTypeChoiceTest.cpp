// Paths relative to the current drawing, as the pages that name a file store them.
#include "tchar_test.h"
#include "PathTypeChoice.h"
#include "TempPath.h"
#include "acdocman.h"
#include "dbapserv.h"
#include "standin_editor.h"

// Each test starts on a new document and closes all documents afterwards, so a drawing saved by
// one test is never the current drawing of the next.
class PathTypeChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { standin::newDocument(); }
  void TearDown() override { standin::closeAllDocuments(); }

  // Saves the working database into the temporary folder; the returned name is what
  // currentDrawingPathName reports afterwards.
  CString saveDrawing(const std::string& name) {
    CString file(T((dir.path() + "/" + name).c_str()));
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->saveAs(file), Acad::eOk);
    return file;
  }
  CString inDir(const char* name) { return T((dir.path() + "/" + name).c_str()); }

  ScopedTempDir dir{"pathtype"};
};

TEST_F(PathTypeChoiceTest, ADrawingNeverSavedHasNoPathToBeRelativeTo) {
  EXPECT_EQ(U(currentDrawingPathName()), "");
  CString relative = _T("unchanged");
  EXPECT_FALSE(makeRelativeToDrawing(currentDrawingPathName(), inDir("a.txt"), relative));
  EXPECT_EQ(U(relative), "unchanged");
  EXPECT_EQ(U(resolveRelativeToDrawing(_T("./a.txt"))), "./a.txt");
}

TEST_F(PathTypeChoiceTest, RelativeToTheSavedDrawingAndBack) {
  CString drawing = saveDrawing("plan.dwg");
  EXPECT_EQ(currentDrawingPathName(), drawing);
  const struct {
    const char* full;
    const char* relative;
  } cases[] = {{"a.txt", "./a.txt"}, {"sub/b.csv", "./sub/b.csv"}};
  for (const auto& c : cases) {
    CString relative;
    ASSERT_TRUE(makeRelativeToDrawing(drawing, inDir(c.full), relative)) << c.full;
    EXPECT_EQ(U(relative), c.relative);
    EXPECT_EQ(resolveRelativeToDrawing(relative), inDir(c.full));
  }
  // A leading ".." climbs one folder from the drawing's folder, so the result is the temporary
  // folder's parent plus "/x/y.txt".
  EXPECT_EQ(U(resolveRelativeToDrawing(_T("../x/y.txt"))),
            std::filesystem::path(dir.path()).parent_path().string() + "/x/y.txt");
  CString relative;
  EXPECT_FALSE(makeRelativeToDrawing(drawing, _T(""), relative));
  EXPECT_FALSE(makeRelativeToDrawing(drawing, _T("typed/by/hand.txt"), relative));
}
