// The object id and handle codes of a nested object property code: the page's id-to-handle
// replacement and the evaluator's way back meet only if both write the same text.
#include "tchar_test.h"
#include "fieldcodes/ObjectReferenceCode.h"

namespace {

struct Row {
  const char* code;    // a nested code as the page finds it
  const char* number;  // the id it names
  const char* handle;  // the handle the page writes for it
  const char* stored;  // the code with the handle
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.code;
}
class ObjectReferenceCodeRoundTrip : public ::testing::TestWithParam<Row> {};

TEST_P(ObjectReferenceCodeRoundTrip, IdToHandleAndBack) {
  const Row& r = GetParam();
  const CString idCode = buildObjectIdCode(T(r.number)), handleCode = buildObjectHandleCode(T(r.handle));
  CString code = T(r.code);
  ASSERT_EQ(U(code.Left(static_cast<int>(_tcslen(kObjectPropertyCodeStart)))), U(kObjectPropertyCodeStart));
  ASSERT_GE(code.Find(kObjectIdCodeStart), 0);
  code.Replace(idCode, handleCode);
  EXPECT_EQ(U(code), r.stored);
  code.Replace(handleCode, idCode);
  EXPECT_EQ(U(code), r.code);
}

// clang-format off
const Row kRows[] = {
    {"%<\\AcObjProp Object(%<\\_ObjId 8796087812512>%).Area>%", "8796087812512", "2F0",
     "%<\\AcObjProp Object(%<\\_ObjHandle 2F0>%).Area>%"},
    {"%<\\AcObjProp Object(%<\\_ObjId 1>%).Length \\f \"%lu2\">%", "1", "1A",
     "%<\\AcObjProp Object(%<\\_ObjHandle 1A>%).Length \\f \"%lu2\">%"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Codes, ObjectReferenceCodeRoundTrip, ::testing::ValuesIn(kRows));

}  // namespace
