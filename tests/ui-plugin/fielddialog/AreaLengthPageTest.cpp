// The area and length pages in the Field dialog: picks narrowed by the selection filter, the
// allowed layers and the object types kept in the registry; removing and filtering listed
// objects; the layer choice lasting one dialog only; and a field built, loaded and built again
// giving the same code.
#include "FieldDialogFixture.h"
#include "Handles.h"
#include "AsdkAreaLengthOptionDialog.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "TempPath.h"
#include "dbents.h"
#include "resource.h"
#include "registry_fixture.h"
#include "standin_registry.h"
#include <algorithm>
#include "standin_dbtext.h"

namespace {

std::vector<std::string> listItems(CWnd* page, int id) {
  auto* list = static_cast<CListBox*>(page->GetDlgItem(id));
  std::vector<std::string> items;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    items.push_back(U(text));
  }
  return items;
}

class AreaLengthPage : public FieldDialogTestBase {
 protected:
  void SetUp() override {
    FieldDialogTestBase::SetUp();
    setRegistryFile(m_temp.path() + "/registry.json");
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    addLayer(_T("Walls"));
    addLayer(_T("Roof"));
    circle = addOn(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0), _T("Walls"));
    line = addOn(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)), _T("Walls"));
    roofCircle = addOn(new AcDbCircle(AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, 2.0), _T("Roof"));
  }
  void TearDown() override {
    CRegistry::SetRoot(nullptr, _T(""));
    setRegistryFile(sessionRegistryFile());
    FieldDialogTestBase::TearDown();
  }
  std::string addOn(AcDbEntity* entity, const ACHAR* layer) {
    entity->setLayer(layer);
    return U(pickOf(add(entity)));
  }
  static std::string bare(const std::string& pick) { return pick.substr(1); }
  // The page of the field, shown in the dialog.
  AsdkAreaLengthOptionDialog* show(CAcFdUiFieldDialog& d, UINT fieldId) {
    EXPECT_TRUE(d.SelectField(fieldId, 72345));
    return static_cast<AsdkAreaLengthOptionDialog*>(hook.PageOf(fieldId));
  }
  void pick(CWnd* page, std::vector<std::string> picks) {
    std::string line;
    for (auto& p : picks) line += (line.empty() ? "" : " ") + p;
    answer({line.c_str(), ""});
    EXPECT_EQ(userClick(page, IDC_SELECT_OBJECTS), "");
  }
  // The filter dialog: untick these layers and set these type boxes, then OK.
  void filterWith(std::vector<const ACHAR*> offLayers, std::vector<std::pair<int, bool>> types) {
    nested = [offLayers, types](CDialog& dlg) {
      ASSERT_EQ(templateIdOf(&dlg), IDD_OBJECT_FILTER);
      for (const ACHAR* layer : offLayers) EXPECT_EQ(userCheckItem(&dlg, IDC_LAYER_LIST, layer, false), "");
      for (auto& t : types) userCheck(&dlg, t.first, t.second);
      EXPECT_EQ(userClick(&dlg, IDOK), "");
    };
  }

  ScopedTempDir m_temp{"arealengthpage"};
  std::string circle, line, roofCircle;
};

TEST_F(AreaLengthPage, PicksAreNarrowedByTypeLayerAndRegistryAndLastOneDialog) {
  std::vector<std::string> afterPick, afterRemove, afterFilter, nextDialog, lengthPick;
  std::string code;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkAreaLengthOptionDialog* page = show(d, 72343);
    // The area page takes circles, not lines; a handle picked twice is listed once.
    pick(page, {circle, line, roofCircle, circle});
    afterPick = listItems(page, IDC_HANDLE_LIST);
    code = U(d.GetFieldCode());
    // Remove takes the selected handle out.
    ASSERT_EQ(userSelect(page, IDC_HANDLE_LIST, T(bare(roofCircle).c_str())), "");
    ASSERT_EQ(userClick(page, IDC_REMOVE_OBJECT), "");
    afterRemove = listItems(page, IDC_HANDLE_LIST);
    pick(page, {roofCircle});
    // Only the Roof layer stays allowed: listed objects elsewhere go.
    filterWith({_T("0"), _T("Walls")}, {});
    ASSERT_EQ(userClick(page, IDC_FILTER), "");
    afterFilter = listItems(page, IDC_HANDLE_LIST);
    pick(page, {circle});  // Walls is not allowed now
    EXPECT_EQ(listItems(page, IDC_HANDLE_LIST), afterFilter);
  });
  EXPECT_EQ(afterPick, (std::vector<std::string>{bare(circle), bare(roofCircle)}));
#ifdef TALLYVER_R16
  EXPECT_EQ(code, "%<\\AcArea Object(" + bare(circle) + ";" + bare(roofCircle) + ") \\f \"%lu2\">%");
#else
  EXPECT_EQ(code, "%<\\AcArea Object(<" + bare(circle) + ";" + bare(roofCircle) + ">) \\f \"%lu2\">%");
#endif
  EXPECT_EQ(afterRemove, (std::vector<std::string>{bare(circle)}));
  EXPECT_EQ(afterFilter, (std::vector<std::string>{bare(roofCircle)}));

  // The next dialog allows every layer again; circles switched off in the registry stay off.
  run([&](CAcFdUiFieldDialog& d) {
    AsdkAreaLengthOptionDialog* page = show(d, 72343);
    filterWith({}, {{IDC_TYPE_CIRCLE, false}});
    ASSERT_EQ(userClick(page, IDC_FILTER), "");
  });
  run([&](CAcFdUiFieldDialog& d) {
    AsdkAreaLengthOptionDialog* page = show(d, 72343);
    pick(page, {circle, roofCircle});
    nextDialog = listItems(page, IDC_HANDLE_LIST);
    // The length page keeps its own settings: circles and lines both count there.
    AsdkAreaLengthOptionDialog* length = show(d, 72344);
    pick(length, {line, circle});
    lengthPick = listItems(length, IDC_HANDLE_LIST);
  });
  EXPECT_TRUE(nextDialog.empty());
  std::vector<std::string> both{bare(circle), bare(line)};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(lengthPick, both);
}

// Choices made on the page, the field created from them, that field loaded into a new dialog:
// the page builds the same code again.
TEST_F(AreaLengthPage, BuildLoadBuildGivesTheSameCode) {
  struct Row {
    UINT fieldId;
    const char* units;  // item text
    int precision;      // index in the list; -1: leave it
    const char* prefix;
    const char* suffix;
    const char* factor;  // null: leave it
    bool leading;
  };
#ifdef TALLYVER_R16
  // Release 16 reads no escapes in the format: a bracket would end the suffix.
  const char* const bracketSuffix = "(x)";
#else
  const char* const bracketSuffix = "[x]";
#endif
  // clang-format off
  const Row rows[] = {
    {72343, "Decimal",       3,  "",    " m2",  "0.09290304", false},
    {72343, "Scientific",    5,  "A,B", bracketSuffix, nullptr, true},
    {72344, "Engineering",   2,  "L=",  "",     "0.5",        false},
    {72344, "Fractional",    4,  "",    "",     nullptr,      false},
    {72343, "(none)",        -1, "",    "",     nullptr,      false},
    // Square feet, written alike for both feet-and-inch units; the drawing's units are decimal.
    {72343, "Engineering",   2,  "",    "",     nullptr,      false},
    {72343, "Architectural", 3,  "",    " m2",  nullptr,      false},
    {72343, "Current units", -1, "",    "",     nullptr,      false},
    {72344, "Current units", -1, "",    "",     nullptr,      false},
  };
  // clang-format on
  ScopedAreaEvaluator evaluator(true);
  AreaEvaluator::status = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.fieldId << " " << r.units);
    std::string built, reloaded;
    AcDbField* created = nullptr;
    nested = [&r](CDialog& dlg) {
      ASSERT_EQ(templateIdOf(&dlg), IDD_ADDITIONAL_FORMAT);
      userSetText(&dlg, IDC_PREFIX, T(r.prefix));
      userSetText(&dlg, IDC_SUFFIX, T(r.suffix));
      if (r.factor) userSetText(&dlg, IDC_FACTOR, T(r.factor));
      if (r.leading) userCheck(&dlg, IDC_ZS_LEADING, true);
      EXPECT_EQ(userClick(&dlg, IDOK), "");
    };
    run([&](CAcFdUiFieldDialog& d) {
      AsdkAreaLengthOptionDialog* page = show(d, r.fieldId);
      pick(page, {circle, line});
      ASSERT_EQ(userSelect(page, IDC_UNITS, T(r.units)), "");
      if (r.precision >= 0) {
        ASSERT_EQ(userSelectIndex(page, IDC_PRECISION, r.precision), "");
      }
      ASSERT_EQ(userClick(page, IDC_ADDITIONAL_FORMAT), "");
      built = U(page->BuildFieldCode());
      EXPECT_EQ(U(d.GetFieldCode()), built);
      ASSERT_TRUE(hook.CreateField(r.fieldId, created));
    });
    ASSERT_NE(created, nullptr);
    nested = nullptr;
    run(
        [&](CAcFdUiFieldDialog& d) {
          auto* page = static_cast<AsdkAreaLengthOptionDialog*>(hook.PageOf(r.fieldId));
          ASSERT_EQ(d.GetOptionDialog(), page);
          reloaded = U(page->BuildFieldCode());
        },
        created);
    delete created;
    EXPECT_EQ(reloaded, built);
  }
}

}  // namespace

namespace {

// The additional format dialog as the area page opens it: which boxes the units allow, the value
// before and after, and a factor that does not read keeping the dialog open.
TEST_F(AreaLengthPage, AdditionalFormatFollowsTheUnitsAndRefusesABadFactor) {
  struct Row {
    const char* units;
    const char* factor;
    bool feetInches, leadingTrailing;  // enabled
    const char* preview;               // after the suffix " u" and the factor
    bool closes;
  };
  // clang-format off
  const Row rows[] = {
    {"Decimal",       "2",   false, true,  "6.28 u", true},
    {"Engineering",   "1",   true,  true,  nullptr,  true},
    {"Architectural", "1",   true,  false, nullptr,  true},
    {"Decimal",       "2x",  false, true,  "3.14",   false},  // "Please enter a number."
  };
  // clang-format on
  ScopedAreaEvaluator evaluator(true);
  AreaEvaluator::status = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.units << " " << r.factor);
    std::string shownBefore, shownAfter, code;
    bool feet = false, inches = false, leading = false, trailing = false, closed = false;
    nested = [&](CDialog& dlg) {
      ASSERT_EQ(templateIdOf(&dlg), IDD_ADDITIONAL_FORMAT);
      feet = dlg.GetDlgItem(IDC_ZS_FEET)->IsWindowEnabled();
      inches = dlg.GetDlgItem(IDC_ZS_INCHES)->IsWindowEnabled();
      leading = dlg.GetDlgItem(IDC_ZS_LEADING)->IsWindowEnabled();
      trailing = dlg.GetDlgItem(IDC_ZS_TRAILING)->IsWindowEnabled();
      CString text;
      dlg.GetDlgItemText(IDC_CURRENT_VALUE, text);
      shownBefore = U(text);
      userSetText(&dlg, IDC_SUFFIX, _T(" u"));
      userSetText(&dlg, IDC_FACTOR, T(r.factor));
      dlg.GetDlgItemText(IDC_FORMAT_PREVIEW, text);
      shownAfter = U(text);
      userClick(&dlg, IDOK);
      closed = dialogEnded(dlg);
    };
    run([&](CAcFdUiFieldDialog& d) {
      AsdkAreaLengthOptionDialog* page = show(d, 72343);
      pick(page, {circle});
      page->m_value = 3.14159;  // what the evaluator would give for the unit circle
      ASSERT_EQ(userSelect(page, IDC_UNITS, T(r.units)), "");
      if (std::string(r.units) == "Decimal") {
        ASSERT_EQ(userSelectIndex(page, IDC_PRECISION, 3), "");
      }
      ASSERT_EQ(userClick(page, IDC_ADDITIONAL_FORMAT), "");
      code = U(d.GetFieldCode());
    });
    EXPECT_EQ(feet, r.feetInches);
    EXPECT_EQ(inches, r.feetInches);
    EXPECT_EQ(leading, r.leadingTrailing);
    EXPECT_EQ(trailing, r.leadingTrailing);
    EXPECT_EQ(closed, r.closes);
    if (r.preview) {
      EXPECT_EQ(shownBefore, "3.14");
      EXPECT_EQ(shownAfter, r.preview);
    }
    if (r.closes) {
      EXPECT_NE(code.find("%ps[, u]"), std::string::npos) << code;
    } else {
      ASSERT_FALSE(messageBoxLog().empty());
      EXPECT_EQ(messageBoxLog().back().text, "Please enter a number.");
      EXPECT_EQ(code.find("%ps["), std::string::npos) << code;  // cancelled: the page kept its own
    }
    clearMessageBoxLog();
  }
}

// The filter dialog as the length page opens it: every layer ticked whatever the page allowed,
// the length page's four type boxes only, ticked on a first run and as stored afterwards.
TEST_F(AreaLengthPage, FilterDialogOpensWithEveryLayerAndTheStoredTypes) {
  std::vector<std::string> shown;
  run([&](CAcFdUiFieldDialog& d) {
    AsdkAreaLengthOptionDialog* page = show(d, 72344);
    filterWith({_T("Roof")}, {{IDC_TYPE_ARC, false}});
    ASSERT_EQ(userClick(page, IDC_FILTER), "");
    nested = [&](CDialog& dlg) { shown.push_back(describeDialog(&dlg)); };
    ASSERT_EQ(userClick(page, IDC_FILTER), "");  // cancelled by the driver
    ASSERT_EQ(userClick(page, IDC_FILTER), "");
  });
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], shown[1]) << "Cancel writes nothing";
  for (const char* part : {"IDC_LAYER_LIST checklist {[x] 0, [x] Roof, [x] Walls}",
                           "IDC_TYPE_LINE check [x] Line", "IDC_TYPE_POLYLINE check [x] Polyline",
                           "IDC_TYPE_CIRCLE check [x] Circle", "IDC_TYPE_ARC check [ ] Arc"})
    EXPECT_NE(shown[0].find(part), std::string::npos) << part << "\n" << shown[0];
  for (const char* hidden : {"IDC_TYPE_MTEXT", "IDC_TYPE_TEXT", "IDC_TYPE_SOLID", "IDC_TYPE_BLOCKREF"})
    EXPECT_EQ(shown[0].find(hidden), std::string::npos) << hidden;
}

}  // namespace

namespace {

// Cancelling the additional format dialog: the area page hands its code over all the same, the
// length page leaves the dialog's code as it was.
TEST_F(AreaLengthPage, CancelledAdditionalFormatHandsTheCodeOverOnTheAreaPageOnly) {
  struct Row {
    UINT fieldId;
    bool handsOver;
  };
  const Row rows[] = {{72343, true}, {72344, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fieldId);
    std::string code, pageCode;
    nested = [](CDialog& dlg) { EXPECT_EQ(userClick(&dlg, IDCANCEL), ""); };
    run([&](CAcFdUiFieldDialog& d) {
      AsdkAreaLengthOptionDialog* page = show(d, r.fieldId);
      ASSERT_EQ(userSetText(&d, IDC_FIELD_CODE, _T("typed")), "");
      ASSERT_EQ(userClick(page, IDC_ADDITIONAL_FORMAT), "");
      code = U(d.GetFieldCode());
      pageCode = U(page->BuildFieldCode());
    });
    EXPECT_EQ(code, r.handsOver ? pageCode : "typed");
  }
}

}  // namespace
