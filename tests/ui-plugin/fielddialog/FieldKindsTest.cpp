// The kinds the Field dialog hook serves in each release, found by field id and by evaluator id
// in any case, the evaluator ids in the hook's order, and the hook's two small choices. What the
// rows drive in the dialog (names, pages) is checked through the hook.
#include "tchar_test.h"
#include "FieldKinds.h"
#include "resource.h"

namespace {
struct KindRow {
  UINT fieldId;
  const char* evaluatorId;
};

// clang-format off
const KindRow kKinds[] = {
  {72344, "AcLength"},
  {72343, "AcArea"},
  {72342, "AcBlockCount"},
  {72341, "TextField"},
  {72340, "ExcelCell"},
  {72339, "TableCell"},
  {72346, "TvExpr"},        // not in release 16
  {72347, "AcDefinedObj"},  // not in release 16
};
// clang-format on
#ifdef TALLYVER_R16
constexpr int kServed = 6;
#else
constexpr int kServed = 8;
#endif

TEST(FieldKinds, FoundByFieldIdOnlyWhenServed) {
  EXPECT_EQ(kFieldKindCount, kServed);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(kKinds[i].fieldId);
    const CFieldKind* kind = findFieldKind(kKinds[i].fieldId);
    if (i < kServed) {
      ASSERT_NE(kind, nullptr);
      EXPECT_EQ(U(kind->evaluatorId), kKinds[i].evaluatorId);
    } else {
      EXPECT_EQ(kind, nullptr);
    }
  }
  EXPECT_EQ(findFieldKind(kTallyverCategoryId), nullptr);  // the category is no field
  EXPECT_EQ(findFieldKind(0), nullptr);
}

TEST(FieldKinds, FoundByEvaluatorIdInAnyCase) {
  struct Row {
    const char* evaluatorId;
    UINT fieldId;  // 0: none
    bool r19Only;
  };
  // clang-format off
  const Row rows[] = {
    {"AcLength",     72344, false},
    {"acarea",       72343, false},
    {"ACBLOCKCOUNT", 72342, false},
    {"textfield",    72341, false},
    {"excelCELL",    72340, false},
    {"TableCell",    72339, false},
    {"tvexpr",       72346, true},
    {"ACDEFINEDOBJ", 72347, true},
    {"AcAreaX",      0,     false},
    {"AcDbText",     0,     false},   // a host kind
    {"",             0,     false},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.evaluatorId);
    const CFieldKind* kind = findFieldKindByEvaluator(T(r.evaluatorId));
    UINT expected = r.r19Only && kServed == 6 ? 0 : r.fieldId;
    EXPECT_EQ(kind ? kind->fieldId : 0, expected);
  }
}

TEST(FieldKinds, EvaluatorIdsAreAppendedInTheHooksOrder) {
  CStringArray ids;
  ids.Add(_T("Other"));
  EXPECT_EQ(listEvaluatorIds(&ids), kServed + 1);
  std::vector<std::string> got;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) got.push_back(U(ids[i]));
  std::vector<std::string> expected{"Other",     "AcArea",    "AcLength", "AcBlockCount",
                                    "TextField", "ExcelCell", "TableCell"};
  if (kServed == 8) {
    expected.push_back("TvExpr");
    expected.push_back("AcDefinedObj");
  }
  EXPECT_EQ(got, expected);
}

TEST(FieldKinds, ATypedCodeWinsWhileItIsNotBlank) {
  struct Row {
    BOOL dirty;
    const char* typed;
    const char* shown;
  };
  // clang-format off
  const Row rows[] = {
    {TRUE,  "  %<\\AcArea Object(<2B>)>%\t", "%<\\AcArea Object(<2B>)>%"},  // trimmed
    {TRUE,  " \t ",                          "page"},                       // blank: the page's
    {TRUE,  "",                              "page"},
    {FALSE, "%<\\AcArea Object(<2B>)>%",     "page"},                       // not typed
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    EXPECT_EQ(U(chooseFieldCode(r.dirty, T(r.typed), _T("page"))), r.shown);
  }
}

TEST(FieldKinds, MessageOfAFieldThatDoesNotEvaluate) {
  EXPECT_EQ(fieldErrorMessageId(4), static_cast<UINT>(IDS_NO_EVALUATOR));
  for (int status : {8, 16, 32, 64, 0})
    EXPECT_EQ(fieldErrorMessageId(status), static_cast<UINT>(IDS_INVALID_FIELD_CODE)) << status;
}
}  // namespace
