// A command's edge: what its body throws is shown over the host with the exception's own message
// (else "Unknown error.") and goes no further; a body that throws nothing, or a user exception
// (the user was told already), shows nothing.
#include "HostFixture.h"
#include "HostMessages.h"
#include "PluginResources.h"
#include "TallyverGlobals.h"
#include "afxdisp.h"
#include "standin_wintables.h"
#include <stdexcept>

namespace {
struct EdgeRow {
  const char* name;
  void (*body)();
  const char* shown;  // null: no message box
};
void PrintTo(const EdgeRow& row, std::ostream* os) {
  *os << row.name;
}

// clang-format off
const EdgeRow kEdgeRows[] = {
  {"NothingThrown",   [] {},                                                          nullptr},
  {"DispatchError",   [] { AfxThrowOleDispatchException(0, _T("Sheet is locked.")); }, "Sheet is locked."},
  {"UserWasTold",     [] { AfxThrowUserException(); },                               nullptr},
  {"StdException",    [] { throw std::runtime_error("lost"); },                       "Unknown error."},
  {"AnythingElse",    [] { throw 7; },                                                "Unknown error."},
};
// clang-format on

class CommandEdge : public HostFixture, public ::testing::WithParamInterface<EdgeRow> {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    m_previousModule = g_moduleInstance;
    g_moduleInstance = pluginResourceModule();
    standin::clearMessageBoxLog();
  }
  void TearDown() override {
    g_moduleInstance = m_previousModule;
    HostFixture::TearDown();
  }

 private:
  HINSTANCE m_previousModule = nullptr;
};

TEST_P(CommandEdge, ShowsWhatTheBodyThrewAndLetsNothingOut) {
  const EdgeRow& row = GetParam();
  EXPECT_NO_THROW(runCommand(row.body));
  const auto& boxes = standin::messageBoxLog();
  if (!row.shown) {
    EXPECT_TRUE(boxes.empty());
    return;
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, row.shown);
  EXPECT_EQ(boxes[0].caption, "Norvane Tallyver");
}

INSTANTIATE_TEST_SUITE_P(Bodies, CommandEdge, ::testing::ValuesIn(kEdgeRows),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
