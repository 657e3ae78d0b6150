// Field codes: splitting a code into evaluator id, arguments and format; finding nested codes.
#include "tchar_test.h"
#include "standin_fieldcode.h"
#include "dbfield.h"
#include "standin_dbtext.h"

// One split case: when ok is true, these are the three parts acdbSplitFieldCode must give.
struct SplitRow {
  const char* code;
  bool ok;
  const char* id;
  const char* args;
  const char* format;
};

TEST(FieldCode, SplitsCodes) {
  // In the third row the nested code, with its own "\f", stays inside the arguments, and only the
  // outer format is taken; a code followed by more text, or text with no code, does not split.
  const SplitRow rows[] = {
      {"%<\\AcArea Object(<1F;20>) \\f \"%lu2%pr3\">%", true, "AcArea", "Object(<1F;20>)", "%lu2%pr3"},
      {"%<\\TextField C:/a.txt>%", true, "TextField", "C:/a.txt", ""},
      {"%<\\TvExpr (1+%<\\AcArea Object(<1F>) \\f \"%lu2\">%) \\f \"%pr2\">%", true, "TvExpr",
       "(1+%<\\AcArea Object(<1F>) \\f \"%lu2\">%)", "%pr2"},
      {"%<\\AcDiesel>%", true, "AcDiesel", "", ""},
      {"plain text", false, "", "", ""},
      {"%<\\A x>% and more", false, "", "", ""},
  };
  for (const SplitRow& r : rows) {
    SCOPED_TRACE(r.code);
    AcDbFieldCodeParts parts;
    ASSERT_EQ(acdbSplitFieldCode(T(r.code), parts), r.ok);
    // After a failed split the parts are not checked.
    if (!r.ok) continue;
    EXPECT_EQ(U(parts.evaluatorId), r.id);
    EXPECT_EQ(U(parts.arguments), r.args);
    EXPECT_EQ(U(parts.format), r.format);
  }
}

TEST(FieldCode, FindsTopLevelCodesOnly) {
  // In "a %<\X %<\Y>%>% b %<\Z>%" the outer code runs from index 2 to 15, end excluded, and the
  // last from 18 to 24; the nested code at 7 is not listed.
  auto spans = acdbFindFieldCodes(T("a %<\\X %<\\Y>%>% b %<\\Z>%"));
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0], std::make_pair(2, 15));
  EXPECT_EQ(spans[1], std::make_pair(18, 24));
  // An opening "%<" with no closing ">%" is not a code.
  EXPECT_TRUE(acdbFindFieldCodes(T("no codes %< here")).empty());
}

TEST(FieldCode, FindFieldFromAPosition) {
  struct Row {
    const char* text;
    int from;
    Acad::ErrorStatus es;
    int start, end;
  };
  // acdbFindField gives the index of the closing '%' as the end, one below the spans above: 14 and
  // 23. Searching from 3 skips the outer start at 2 and finds the nested code from 7 to 12.
  const Row rows[] = {
      {"a %<\\X %<\\Y>%>% b %<\\Z>%", 0, Acad::eOk, 2, 14},
      {"a %<\\X %<\\Y>%>% b %<\\Z>%", 3, Acad::eOk, 7, 12},
      {"a %<\\X %<\\Y>%>% b %<\\Z>%", 15, Acad::eOk, 18, 23},
      {"a %<\\X>%", 5, Acad::eInvalidInput, 0, 0},
      {"no codes %< here", 0, Acad::eInvalidInput, 0, 0},
      {"%<\\X>%", 99, Acad::eInvalidInput, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text) + " from " + std::to_string(r.from));
    int start = 0, end = 0;
    ASSERT_EQ(acdbFindField(T(r.text), r.from, start, end), r.es);
    // acdbHasFields is expected to be true exactly when the text holds ">%"; the unterminated "%<"
    // row gives false.
    EXPECT_EQ(acdbHasFields(T(r.text)), std::string(r.text).find(">%") != std::string::npos);
    if (r.es != Acad::eOk) continue;
    EXPECT_EQ(start, r.start);
    EXPECT_EQ(end, r.end);
  }
  EXPECT_FALSE(acdbHasFields(nullptr));
}

struct NestedRow {
  const char* code;
  bool textField;
  int children;        // of the field made from the code
  const char* stored;  // the code the field keeps
};

// A code that looks nested but does not split ("%<y>%": no backslash, or no evaluator) stays
// text: taken as a child of itself it nested without end.
TEST(FieldCode, CodesThatDoNotSplitStayText) {
  // Made as a text field, "\AcArea %<y>%" gets one child; the same code as a plain field gets
  // none. Every row keeps its code unchanged.
  const NestedRow rows[] = {
      {"A %<\\AcArea %<y>%>% B", true, 1, "A %<\\AcArea %<y>%>% B"},
      {"%<\\AcArea %<y>%>%", false, 0, "%<\\AcArea %<y>%>%"},
      {"%<[?>%", false, 0, "%<[?>%"},
      {"%<[?>%", true, 0, "%<[?>%"},
      {"%<\\>%", false, 0, "%<\\>%"},
      {"%<%<y>%>%", true, 0, "%<%<y>%>%"},
      {"x %<%<\\AcVar Date>%>% y", true, 1, "x %<%<\\AcVar Date>%>% y"},
  };
  for (const NestedRow& r : rows) {
    SCOPED_TRACE(r.code);
    AcDbField field(T(r.code), r.textField);
    EXPECT_EQ(field.childCount(), r.children);
    // The code the field keeps, read with kAddMarkers, must equal the code it was made from.
    EXPECT_EQ(U(standin::fieldCode(&field, AcDbField::kAddMarkers)), r.stored);
  }
}

// However deep a text nests its codes, making the field's children ends.
TEST(FieldCode, DeepNestingEnds) {
  std::string code;
  // 20000 nested AcVar codes around "Date", closed by 20000 ">%".
  for (int i = 0; i < 20000; ++i) code += "%<\\AcVar ";
  code += "Date";
  for (int i = 0; i < 20000; ++i) code += ">%";
  AcDbField field(T(code.c_str()), false);
  int depth = 0;
  // Follows child 0 down until a field has no children, counting levels; the depth must be above
  // zero and below the 20000 levels of the text.
  for (const AcDbField* f = &field; f->childCount() > 0; ++depth) {
    AcDbField* child = nullptr;
    ASSERT_EQ(const_cast<AcDbField*>(f)->getChild(0, child, AcDb::kForRead), Acad::eOk);
    f = child;
  }
  EXPECT_GT(depth, 0);
  EXPECT_LT(depth, 20000);
}

// Data keys match without case; of two stored keys that differ only in case, the first in key
// order answers every spelling.
TEST(FieldData, KeysMatchWithoutCase) {
  AcDbField field(_T("%<\\AcArea Object(<1F>)>%"));
  AcValue lower(_T("lower")), upper(_T("upper")), mixed(_T("mixed"));
  // "AREA DATA" sorts before "area data" because 'A' is below 'a', so "upper" answers both
  // spellings and also "Area Data".
  field.setData(_T("area data"), &lower);
  field.setData(_T("AREA DATA"), &upper);
  field.setData(_T("Length Data"), &mixed);
  struct Row {
    const char* key;
    Acad::ErrorStatus status;
    const char* value;
  };
  const Row rows[] = {
      {"AREA DATA", Acad::eOk, "upper"},        {"area data", Acad::eOk, "upper"},
      {"Area Data", Acad::eOk, "upper"},        {"Length Data", Acad::eOk, "mixed"},
      {"length DATA", Acad::eOk, "mixed"},      {"Length Dat", Acad::eKeyNotFound, ""},
      {"Length Data ", Acad::eKeyNotFound, ""},
  };
  // Near misses, such as a dropped letter or a trailing space, give eKeyNotFound.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    AcValue got;
    ASSERT_EQ(field.getData(T(r.key), &got), r.status);
    if (r.status == Acad::eOk) {
      EXPECT_EQ(U(static_cast<const ACHAR*>(got)), r.value);
    }
  }
}
