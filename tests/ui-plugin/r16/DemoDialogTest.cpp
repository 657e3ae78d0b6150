// The release-16 demo window: its size and place from the system metrics, where it navigates,
// and the two page elements that close it.
#include "HostFixture.h"
#include "r16/DemoDialog.h"
#include "PluginResources.h"
#include "TallyverGlobals.h"
#include "standin_dhtml.h"
#include "standin_dialogs.h"
#include "standin_metrics.h"

namespace {

// Each test here runs with g_moduleInstance pointed at the plugin's resource module and an empty
// navigation log; TearDown undoes this and also drops the dialog driver and any system metrics a
// test set, so no later test's DoModal runs this test's lambda or sees its metrics.
class DemoDialogTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Saved before the swap so TearDown can put back the handle the host fixture had.
    m_previousModule = g_moduleInstance;
    g_moduleInstance = pluginResourceModule();
    standin::clearNavigationLog();
  }
  void TearDown() override {
    standin::setDialogDriver(nullptr);
    standin::clearSystemMetrics();
    g_moduleInstance = m_previousModule;
    HostFixture::TearDown();
  }

 private:
  HMODULE m_previousModule = nullptr;
};

// The four metrics a row sets, and the window rectangle it expects once the dialog is up.
struct MetricsRow {
  const char* name;
  int dlgFrame, caption, fullWidth, fullHeight;
  RECT expected;
};
// Lets gtest print a row by its name rather than as raw bytes.
void PrintTo(const MetricsRow& row, std::ostream* os) {
  *os << row.name;
}

class DemoWindowPlace : public DemoDialogTest, public ::testing::WithParamInterface<MetricsRow> {};

// The rows fit width = 938 + 2 × frame and height = 616 + 2 × frame + caption, centred by integer
// halving: Default gives 944 × 645 and left (1920 − 944) / 2 = 488; OddSpare gives (1921 − 946) /
// 2 = 487.5, cut to 487; SmallScreen gives (600 − 645) / 2 = −22.5, cut to −22.
TEST_P(DemoWindowPlace, SizedFromTheFrameAndCaptionAndCentredInTheFullScreenArea) {
  const MetricsRow& row = GetParam();
  standin::setSystemMetric(SM_CYDLGFRAME, row.dlgFrame);
  standin::setSystemMetric(SM_CYCAPTION, row.caption);
  standin::setSystemMetric(SM_CXFULLSCREEN, row.fullWidth);
  standin::setSystemMetric(SM_CYFULLSCREEN, row.fullHeight);
  // The horizontal frame metric is not what the width is made of.
  standin::setSystemMetric(SM_CXDLGFRAME, 50);
  RECT shown{};
  // The driver runs while the dialog is modal, so the rectangle read is the one the dialog placed
  // itself at.
  standin::setDialogDriver([&shown](CDialog& d) { d.GetWindowRect(&shown); });
  CDemoDialog dlg;
  dlg.DoModal();
  EXPECT_EQ(shown.left, row.expected.left);
  EXPECT_EQ(shown.top, row.expected.top);
  EXPECT_EQ(shown.right, row.expected.right);
  EXPECT_EQ(shown.bottom, row.expected.bottom);
}

// clang-format off
const MetricsRow kMetrics[] = {
    {"Default",     3, 23, 1920, 1017, {488, 186, 488 + 944, 186 + 645}},
    {"OddSpare",    4, 20, 1921, 1018, {487, 187, 487 + 946, 187 + 643}},  // halves are cut
    {"SmallScreen", 3, 23, 800,  600,  {-72, -22, -72 + 944, -22 + 645}},  // toward zero, not down
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Release16, DemoWindowPlace, ::testing::ValuesIn(kMetrics),
                         [](const ::testing::TestParamInfo<MetricsRow>& info) {
                           // Row names become the test names, so they must be unique and usable as
                           // identifiers.
                           return std::string(info.param.name);
                         });

TEST_F(DemoDialogTest, ShowsItsResourcePageThenGoesToTheDemoPageOverHttps) {
  std::string page;
  std::vector<std::string> elements;
  int templateId = 0;
  // Everything is read inside the driver because the page and template belong to the live dialog.
  standin::setDialogDriver([&](CDialog& d) {
    templateId = standin::templateIdOf(&d);
    const standin::HtmlPage* shown = standin::HtmlPage::of(&d);
    ASSERT_NE(shown, nullptr);
    page = shown->url;
    for (const standin::PageElement& e : shown->elements)
      elements.push_back(e.id + " " + e.tag + " " + e.text);
  });
  CDemoDialog dlg;
  dlg.DoModal();
  const std::vector<std::string>& log = standin::navigationLog();
  // Exactly two navigations: first the resource page that was shown, then the demo address.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], page);
  EXPECT_EQ(page.rfind("res://", 0), 0u);
  // Template 204 shows HTML resource 102 until the web page comes.
  EXPECT_EQ(templateId, 204);
  EXPECT_EQ(page.substr(page.size() - 4), "/102");
  EXPECT_EQ(log[1], "https://tallyver.example.com/redirect.php?page=demo&product=tallyver");
  // The address the dialog reaches must be the one demoWindowUrl hands out.
  EXPECT_EQ(U(demoWindowUrl()), log[1]);
  EXPECT_EQ(elements,
            (std::vector<std::string>{"CDemoViewDlg body Opening page Tallyver Demo\xC2\xA0... OK Cancel",
                                      "ButtonOK button OK", "ButtonCancel button Cancel"}));
}

// A page element's id and the DoModal result its click should give.
struct ElementRow {
  const char* id;
  INT_PTR result;
};

class DemoWindowElements : public DemoDialogTest, public ::testing::WithParamInterface<ElementRow> {};

TEST_P(DemoWindowElements, ClickOnThePageElementClosesTheWindow) {
  const ElementRow& row = GetParam();
  bool closed = false;
  standin::setDialogDriver([&](CDialog& d) {
    // An empty string means the click was delivered; otherwise it holds the reason it was refused.
    EXPECT_EQ(standin::userClickElement(&d, row.id), "");
    // Checked before the driver returns, so only the click itself can have ended the dialog.
    closed = standin::dialogEnded(d);
  });
  CDemoDialog dlg;
  EXPECT_EQ(dlg.DoModal(), row.result);
  EXPECT_TRUE(closed) << "the click itself closed it, not the driver's end";
}

const ElementRow kElements[] = {{"ButtonOK", IDOK}, {"ButtonCancel", IDCANCEL}};
INSTANTIATE_TEST_SUITE_P(Release16, DemoWindowElements, ::testing::ValuesIn(kElements),
                         [](const ::testing::TestParamInfo<ElementRow>& info) {
                           return std::string(info.param.id);
                         });

// An id the page lacks is refused by name, and DoModal still ends with IDCANCEL.
TEST_F(DemoDialogTest, ClickOnAnElementThePageLacksIsRefused) {
  std::string why;
  standin::setDialogDriver([&](CDialog& d) { why = standin::userClickElement(&d, "CDemoViewDlgX"); });
  CDemoDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(why, "no page element CDemoViewDlgX");
}

}  // namespace
