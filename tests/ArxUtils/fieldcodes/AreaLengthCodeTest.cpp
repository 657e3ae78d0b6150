// The area and length codes: the handle list built, then read back by the evaluator's reading
// and the page's, which agree on every list the page writes and part on texts it never writes.
#include "StringArrayItems.h"
#include "FieldCodeArgument.h"
#include "fieldcodes/AreaLengthCode.h"
#include <vector>

namespace {

struct Row {
  std::vector<const char*> handles;
  const char* format;
  const char* code;  // release 19; release 16 writes no angle brackets
  const char* body;  // the evaluator's handle list
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.code;
}
class AreaLengthCodeRoundTrip : public ::testing::TestWithParam<Row> {};

TEST_P(AreaLengthCodeRoundTrip, BuildsAndReadsBackBothWays) {
  const Row& r = GetParam();
  CStringArray handles;
  for (const char* h : r.handles) handles.Add(T(h));
  std::string expected = r.code;
#ifdef TALLYVER_R16
  expected.erase(expected.find('<', 3), 1);
  expected.erase(expected.find(">)"), 1);
#endif
  EXPECT_EQ(U(buildAreaLengthFieldCode(kAreaEvaluatorId, handles, T(r.format))), expected);

  // The kept argument holds no format option.
  const CString stored =
      argumentOf(buildAreaLengthFieldCode(kLengthEvaluatorId, handles, CString()), kLengthEvaluatorId);
  CString body = _T("untouched");
  ASSERT_TRUE(objectHandleListBody(stored, &body));
  EXPECT_EQ(U(body), r.body);
  CStringArray read;
  readObjectHandles(stored, &read);
  EXPECT_EQ(items(read), items(handles));
}

// clang-format off
const Row kRows[] = {
    {{"1F", "2A0"}, "", "%<\\AcArea Object(<1F;2A0>)>%", "1F;2A0"},
    {{"1F"}, "%lu2%pr3", "%<\\AcArea Object(<1F>) \\f \"%lu2%pr3\">%", "1F"},
    {{}, "", "%<\\AcArea Object(<>)>%", ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Handles, AreaLengthCodeRoundTrip, ::testing::ValuesIn(kRows));

// Texts the page never writes: the evaluator checks the word, the page trims characters.
TEST(AreaLengthCodeReadings, PartOnTextsThePageNeverWrites) {
  CString body = _T("untouched");
  EXPECT_FALSE(objectHandleListBody(_T("Objects(<1F>)"), &body));
  EXPECT_EQ(U(body), "");
  EXPECT_FALSE(objectHandleListBody(_T("1F;2A0"), &body));
  CStringArray read;
  readObjectHandles(_T("1F;2A0"), &read);
  EXPECT_EQ(items(read), (std::vector<std::string>{"1F", "2A0"}));
#ifndef TALLYVER_R16
  ASSERT_TRUE(objectHandleListBody(_T("OBJECT(<1F>)"), &body));
  EXPECT_EQ(U(body), "1F");
  read.RemoveAll();
  readObjectHandles(_T("OBJECT(<1F>)"), &read);
  EXPECT_EQ(items(read), (std::vector<std::string>{"BJECT(<1F"}));
#endif
}

}  // namespace
