// cadhost's script lines: SETQ keeps the handle of the last entity, and {name} in a later line
// stands for it, wherever it is written and however many names the script keeps.
#include "HostFixture.h"
#include "dbline.h"
#include "script_reader.h"
#include <sstream>
#include "standin_dbtext.h"

namespace {

struct SubstitutionRow {
  const char* name;
  const char* line;
  const char* read;  // "$a" stands for the handle kept as a, "$n" for the one kept as n49
};
void PrintTo(const SubstitutionRow& r, std::ostream* os) {
  *os << r.name;
}

class ScriptSubstitution : public HostFixture, public ::testing::WithParamInterface<SubstitutionRow> {};

TEST_P(ScriptSubstitution, NamesKeptWithSetqStandForTheirHandles) {
  const SubstitutionRow& row = GetParam();
  // Fifty names kept, each after an entity of its own, then a, then the line.
  const int kNames = 50;
  std::string script;
  for (int i = 0; i < kNames; ++i) script += "SETQ n" + std::to_string(i) + "\nLINE\n";
  script += std::string("SETQ a\n") + row.line + "\n";
  std::istringstream in(script);
  ScriptReader reader(in);
  CString read;
  AcDbObjectId last;
  for (int i = 0; i < kNames; ++i) {
    last = addToModelSpace(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
    ASSERT_TRUE(reader.next(read));
  }
  AcDbObjectId a = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  ASSERT_TRUE(reader.next(read));
  std::string expected = row.read;
  const std::pair<std::string, AcDbObjectId> handles[] = {{"$a", a}, {"$n", last}};
  for (const auto& [mark, id] : handles)
    for (size_t at; (at = expected.find(mark)) != std::string::npos;)
      expected.replace(at, mark.size(), U(standin::handleText(id.handle())));
  EXPECT_EQ(U(read), expected);
}

// clang-format off
const SubstitutionRow kSubstitutions[] = {
  {"alone",           "#{a}",          "#$a"},
  {"twice",           "x{a}y{a}z",     "x$ay$az"},
  {"unknown name",    "{b} {a}",       "{b} $a"},
  {"within braces",   "{{a}}",         "{$a}"},
  {"not closed",      "{a",            "{a"},
  {"empty",           "{}",            "{}"},
  {"one of many",     "{n49} {a}",     "$n $a"},
  {"no braces",       "CIRCLE",        "CIRCLE"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Lines, ScriptSubstitution, ::testing::ValuesIn(kSubstitutions));

}  // namespace
