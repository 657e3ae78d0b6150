// The defined object code: built from drawing, handle and property, then split back by the page
// (at the last dot) and by the evaluator (at the first).
#include "FieldCodeArgument.h"
#include "fieldcodes/DefinedObjectCode.h"

namespace {

struct Parts {
  const char *drawing, *handle, *property;
};
struct Row {
  Parts built;
  const char* code;
  Parts page;       // splitDefinedObjectData
  Parts evaluator;  // splitDefinedObjectCode
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.code;
}
class DefinedObjectCodeRoundTrip : public ::testing::TestWithParam<Row> {};

void expectParts(void (*split)(const CString&, CString&, CString&, CString&), const CString& text,
                 const Parts& want) {
  CString drawing = _T("x"), handle = _T("x"), property = _T("x");
  split(text, drawing, handle, property);
  EXPECT_EQ(U(drawing), want.drawing);
  EXPECT_EQ(U(handle), want.handle);
  EXPECT_EQ(U(property), want.property);
}

TEST_P(DefinedObjectCodeRoundTrip, BuildsAndSplitsBackBothWays) {
  const Row& r = GetParam();
  const CString code =
      buildDefinedObjectFieldCode(T(r.built.drawing), T(r.built.handle), T(r.built.property));
  EXPECT_EQ(U(code), r.code);
  const CString argument = argumentOf(code, kDefinedObjectEvaluatorId);
  {
    SCOPED_TRACE("page");
    expectParts(splitDefinedObjectData, argument, r.page);
  }
  {
    SCOPED_TRACE("evaluator");
    expectParts(splitDefinedObjectCode, argument, r.evaluator);
  }
}

// clang-format off
const Row kRows[] = {
    {{"/d/a.b/x.dwg", "2F1", "Contents"}, "%<\\AcDefinedObj /d/a.b/x.dwg|2F1.Contents>%",
     {"/d/a.b/x.dwg", "2F1", "Contents"}, {"/d/a.b/x.dwg", "2F1", "Contents"}},  // dots before the bar stay
    {{"./x.dwg", "2F1.a", "Contents"}, "%<\\AcDefinedObj ./x.dwg|2F1.a.Contents>%",
     {"./x.dwg", "2F1.a", "Contents"}, {"./x.dwg", "2F1", "a.Contents"}},  // a handle typed with a dot
    {{"/d/a|b.dwg", "2F1", "Contents"}, "%<\\AcDefinedObj /d/a|b.dwg|2F1.Contents>%",
     {"/d/a", "b.dwg|2F1", "Contents"}, {"/d/a", "b", "dwg|2F1.Contents"}},  // the first bar ends the drawing
    {{" /d/x.dwg", "2F1", "Contents "}, "%<\\AcDefinedObj  /d/x.dwg|2F1.Contents >%",
     {" /d/x.dwg", "2F1", "Contents "}, {" /d/x.dwg", "2F1", "Contents "}},  // not trimmed
    {{"/d/x.dwg", "", "Contents"}, "%<\\AcDefinedObj /d/x.dwg|.Contents>%",
     {"/d/x.dwg", "", ""}, {"/d/x.dwg", "", ""}},  // a dot at the start is none
    {{"", "2F1", "Contents"}, "%<\\AcDefinedObj |2F1.Contents>%", {"", "", ""}, {"", "", ""}},
    {{"/d/x.dwg", "2F1", ""}, "%<\\AcDefinedObj /d/x.dwg|2F1.>%",
     {"/d/x.dwg", "2F1", ""}, {"/d/x.dwg", "2F1", ""}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Parts, DefinedObjectCodeRoundTrip, ::testing::ValuesIn(kRows));

}  // namespace
