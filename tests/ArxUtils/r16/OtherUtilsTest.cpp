// Unicode escapes of drawing text, "_ObjId" items turned between ids and handles, and paths made
// absolute against the drawing's folder.
#include "HostFixture.h"
#include "ScopedState.h"
#include "TempPath.h"
#include "r16/OtherUtils.h"
#include "ArxUtils.h"
#include "dbline.h"
#include "dbapserv.h"
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

struct EscapeRow {
  const char* name;
  const wchar_t* input;
  const wchar_t* expected;
};
void PrintTo(const EscapeRow& r, std::ostream* os) {
  *os << r.name;
}

// clang-format off
const EscapeRow kEscapeRows[] = {
  {"lowerPrefix", L"caf\\u+00e9", L"caf\u00e9"},
  {"upperPrefixLowerDigits", L"\\U+00e9t\\U+00E9", L"\u00e9t\u00e9"},
  {"everyOccurrence", L"\\u+2205 and \\u+2205", L"\u2205 and \u2205"},
  {"notHexadecimal", L"\\u+12G4 stays", L"\\u+12G4 stays"},
  {"tooShortAtTheEnd", L"end \\u+00e", L"end \\u+00e"},
  {"noEscape", L"plain", L"plain"},
  {"bothPrefixes", L"\\u+0041\\U+0042", L"AB"},
  // A NUL would end the text for every reader of it, and lose what follows: left as written.
  {"nulStays", L"a\\u+0000b\\U+0000c", L"a\\u+0000b\\U+0000c"},
};
// clang-format on

class UnicodeEscapes : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(UnicodeEscapes, EscapesBecomeTheirCharacters) {
  CStringW out = decodeUnicodeEscapes(GetParam().input);
  EXPECT_EQ(std::wstring(out.GetString()), std::wstring(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(Texts, UnicodeEscapes, ::testing::ValuesIn(kEscapeRows),
                         [](const ::testing::TestParamInfo<EscapeRow>& i) {
                           return std::string(i.param.name);
                         });

TEST(OtherUtils, SwapStrings) {
  CString a = _T("first"), b = _T("second");
  swapStrings(a, b);
  EXPECT_EQ(U(a), "second");
  EXPECT_EQ(U(b), "first");
}

class ObjIdItems : public HostFixture {
 protected:
  CString handleOf(AcDbObjectId id) {
    CString h;
    getHandleStringFromId(id, h);
    return h;
  }
  CString oldIdOf(AcDbObjectId id) {
    CString n;
    n.Format(_T("%ld"), static_cast<long>(id.asOldId()));
    return n;
  }
};

TEST_F(ObjIdItems, IdsBecomeHandlesAndBack) {
  AcDbObjectId a = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbObjectId b = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
  // The first item stands at the very start of the code.
  CString withIds = _T("%<\\_ObjId ") + oldIdOf(a) + _T(">% + %<\\_ObjId ") + oldIdOf(b) + _T(">%");
  CString withHandles = _T("%<\\_ObjId ") + handleOf(a) + _T(">% + %<\\_ObjId ") + handleOf(b) + _T(">%");
  EXPECT_EQ(U(objIdsToHandles(withIds)), U(withHandles));
  EXPECT_EQ(U(handlesToObjIds(withHandles)), U(withIds));
}

TEST_F(ObjIdItems, OnlyTheItemsValueIsReplaced) {
  AcDbObjectId a = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // The handle's text also occurs in the code outside the item.
  CString h = handleOf(a);
  CString code = _T("Total ") + h + _T(": %<\\_ObjId ") + h + _T(">%");
  CString expected = _T("Total ") + h + _T(": %<\\_ObjId ") + oldIdOf(a) + _T(">%");
  EXPECT_EQ(U(handlesToObjIds(code)), U(expected));
}

TEST_F(ObjIdItems, UnknownValuesStayAndAreReported) {
  CString code = _T("x %<\\_ObjId FFFFF>% y");
  EXPECT_EQ(U(handlesToObjIds(code)), U(code));
  EXPECT_NE(output.find("\nERROR: Could not translate handle to objectId ("), std::string::npos) << output;
  // A number that is no object of the drawing is not followed as an id.
  CString ids = _T("%<\\_ObjId 123456789>%");
  EXPECT_EQ(U(objIdsToHandles(ids)), U(ids));
  CString open = _T("%<\\_ObjId 12");
  EXPECT_EQ(U(objIdsToHandles(open)), U(open));
}

// An old id that names no object, on a drawing whose handle seed reads near the largest handle:
// it is refused at once, and the drawing's own objects are still found by theirs.
TEST_F(ObjIdItems, UnknownIdOnADrawingWithTheLargestSeed) {
  ScopedTempDir dir("largeseed");
  const std::string path = dir.path() + "/seed.dwg";
  ASSERT_EQ(db->saveAs(T(path.c_str())), Acad::eOk);
  std::string text;
  {
    std::ifstream in(path);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  text = std::regex_replace(text, std::regex(R"("handseed":\s*"[0-9A-F]+")"),
                            R"("handseed": "FFFFFFFFFFFFFF00")");
  std::ofstream(path) << text;
  AcDbDatabase large(false, true);
  ASSERT_EQ(large.readDwgFile(T(path.c_str())), Acad::eOk) << output;
  ASSERT_EQ(large.handseed().value(), 0xFFFFFFFFFFFFFF00ull);
  const CString unknown = _T("%<\\_ObjId 123456789>%");
  CString unknownResult, known, knownResult, other, otherResult;
  {
    ScopedWorkingDatabase working(&large);
    unknownResult = objIdsToHandles(unknown);
    known = _T("%<\\_ObjId ") + oldIdOf(large.modelSpaceId()) + _T(">%");
    knownResult = objIdsToHandles(known);
    // An id of another drawing names no object of this one.
    other = _T("%<\\_ObjId ") + oldIdOf(db->modelSpaceId()) + _T(">%");
    otherResult = objIdsToHandles(other);
  }
  EXPECT_EQ(U(unknownResult), U(unknown));
  EXPECT_EQ(U(knownResult), "%<\\_ObjId " + U(handleOf(large.modelSpaceId())) + ">%");
  EXPECT_EQ(U(otherResult), U(other));
}

class AbsolutePath : public HostFixture {};

TEST_F(AbsolutePath, UnsavedDrawingResolvesAgainstTheCurrentFolder) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(U(makeAbsolutePath(_T("data/book.xlsx"))), std::string(cwd) + "/data/book.xlsx");
  char after[4096];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(after, cwd) << "the current folder is left as it was";
}

TEST_F(AbsolutePath, SavedDrawingResolvesAgainstItsFolder) {
  std::filesystem::path folder = std::filesystem::path(testTempPath("abspath"));
  std::filesystem::create_directories(folder);
  std::string drawing = (folder / "plan.dwg").string();
  ASSERT_EQ(db->saveAs(T(drawing.c_str())), Acad::eOk);
  EXPECT_EQ(U(makeAbsolutePath(_T("../sheets/book.xlsx"))),
            (folder.parent_path() / "sheets/book.xlsx").string());
  EXPECT_EQ(U(makeAbsolutePath(_T("/abs/book.xlsx"))), "/abs/book.xlsx");
  std::filesystem::remove_all(folder);
}

}  // namespace
