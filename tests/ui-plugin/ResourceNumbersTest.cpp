// The newest dialogs as the plug-in's resource scripts give them, read by number in every
// language: each template under its own number, holding each control under its own number and
// of its kind, and no two controls sharing one.
#include "tchar_test.h"
#include "PluginResources.h"
#include "standin_resources.h"
#include <map>

namespace {

struct Control {
  int id;
  const char* className;
};
struct TemplateRow {
  const char* name;
  int templateId;
  std::vector<Control> controls;  // every numbered control of the template
};
void PrintTo(const TemplateRow& row, std::ostream* os) {
  *os << row.name;
}
class DialogNumbers : public testing::TestWithParam<TemplateRow> {};

TEST_P(DialogNumbers, TemplateAndControlsInEveryLanguage) {
  const standin::ResourceSet* set = standin::moduleResources(pluginResourceModule());
  ASSERT_NE(set, nullptr);
  for (LANGID language : set->languages()) {
    SCOPED_TRACE(language);
    const standin::DialogTemplate* dialog = standin::findDialog(*set, GetParam().templateId, language);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->language, language);
    std::map<int, std::string> numbered;
    for (const standin::ControlTemplate& c : dialog->controls) {
      if (c.id == -1) continue;  // labels
      EXPECT_TRUE(numbered.emplace(c.id, c.className).second) << c.id << " is given twice";
    }
    std::map<int, std::string> expected;
    for (const Control& c : GetParam().controls) expected.emplace(c.id, c.className);
    EXPECT_EQ(numbered, expected);
  }
}

// clang-format off
const TemplateRow kTemplates[] = {
    {"multi-cell fields", 109, {{113, "Edit"}, {114, "Edit"}, {115, "Edit"}, {116, "Button"}, {108, "Button"},
                                {206, "ComboBox"}, {IDOK, "Button"}, {IDCANCEL, "Button"}}},
    {"workbooks manager", 112, {{100, "Button"}, {101, "Button"}, {102, "SysListView32"}, {104, "Edit"},
                                {105, "Button"}, {106, "Button"}, {145, "Button"}, {IDCANCEL, "Button"}}},
    {"insert fields to drawings", 113, {{137, "ComboBox"}, {138, "ComboBox"}, {112, "Edit"}, {140, "Button"},
                                        {141, "Button"}, {142, "Button"}, {143, "SysListView32"},
                                        {146, "Button"}, {147, "Button"}, {148, "SysListView32"},
                                        {IDOK, "Button"}, {IDCANCEL, "Button"}}},
    {"demo window", 204, {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogNumbers, testing::ValuesIn(kTemplates));

TEST(DemoPage, IsHtmlResource102) {
  const standin::ResourceSet* set = standin::moduleResources(pluginResourceModule());
  ASSERT_NE(set, nullptr);
  const standin::HtmlTemplate* page = standin::findHtml(*set, 102, "", 1033);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->text.find("id=\"CDemoViewDlg\""), std::string::npos);
}

}  // namespace
