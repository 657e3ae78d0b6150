// The batch's table of resolved paths: lookups by text, growth, and texts that stay in place.
#include "ResolvedPaths.h"
#include "tchar_test.h"
#include <string>
#include <vector>

TEST(ResolvedPaths, FindsWhatWasAddedByItsText) {
  ResolvedPaths table;
  EXPECT_EQ(table.find(_T("a.txt")), nullptr);
  LPCTSTR kept = table.add(_T("a.txt"), _T("/work/a.txt"));
  ASSERT_NE(kept, nullptr);
  EXPECT_STREQ(kept, _T("/work/a.txt"));
  EXPECT_EQ(table.find(_T("a.txt")), kept);
  EXPECT_EQ(table.find(_T("A.TXT")), nullptr);  // looked up as written
  EXPECT_EQ(table.find(_T("a.txt ")), nullptr);
  EXPECT_EQ(table.find(nullptr), nullptr);
  EXPECT_EQ(table.add(nullptr, _T("x")), nullptr);
}

TEST(ResolvedPaths, KeptTextsStayInPlaceAsTheTableGrows) {
  ResolvedPaths table;
  std::vector<CString> paths;
  std::vector<LPCTSTR> kept;
  // Enough paths to grow the slots many times and fill several text blocks, and one path longer
  // than a block.
  for (int i = 0; i < 3000; ++i) {
    CString path;
    path.Format(_T("../folder%d/file%d.txt"), i % 17, i);
    paths.push_back(path);
    CString resolved = CString(_T("/drawings/")) + path;
    if (i == 1500) resolved += CString(_T('x'), 9000);
    kept.push_back(table.add(path, resolved));
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    ASSERT_EQ(table.find(paths[i]), kept[i]) << i;
    ASSERT_EQ(CString(kept[i]).Left(10), CString(_T("/drawings/")));
    ASSERT_EQ(CString(kept[i]).Mid(10, paths[i].GetLength()), paths[i]);
  }
  EXPECT_EQ(CString(kept[1500]).GetLength(), 10 + paths[1500].GetLength() + 9000);
}
