// System variables set as reals and strings and read as text; a refused setting is shown.
#include "HostFixture.h"
#include "r16/SysVarSetters.h"
#include "standin_wintables.h"
#include <functional>

namespace {

// SetUp saves TEXTSIZE and USERS1, and TearDown writes them back. The message box log is cleared
// at both ends so that each test sees only its own boxes.
class SysVarSetters : public HostFixture {
 protected:
  // The host's settings outlive the drawing: later tests see them as they were.
  void SetUp() override {
    HostFixture::SetUp();
    standin::clearMessageBoxLog();
    ASSERT_EQ(acedGetVar(_T("TEXTSIZE"), &m_textSize), RTNORM);
    ASSERT_EQ(getStringSysVar(_T("USERS1"), m_users1), Acad::eOk);
  }
  void TearDown() override {
    acedSetVar(_T("TEXTSIZE"), &m_textSize);
    setStringSysVar(_T("USERS1"), m_users1);
    standin::clearMessageBoxLog();
    HostFixture::TearDown();
  }
  resbuf m_textSize{};
  CString m_users1;
};

TEST_F(SysVarSetters, RealAndStringRoundTrip) {
  EXPECT_EQ(setRealSysVar(_T("TEXTSIZE"), 4.25), Acad::eOk);
  resbuf rb{};
  ASSERT_EQ(acedGetVar(_T("TEXTSIZE"), &rb), RTNORM);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 4.25);
  EXPECT_EQ(setStringSysVar(_T("USERS1"), _T("sheet 7")), Acad::eOk);
  CString text;
  EXPECT_EQ(getStringSysVar(_T("USERS1"), text), Acad::eOk);
  EXPECT_EQ(U(text), "sheet 7");
  EXPECT_TRUE(standin::messageBoxLog().empty());
}

TEST_F(SysVarSetters, NumberIsNoText) {
  CString text = _T("kept");
  // A real variable and an unknown name are both refused with eInvalidInput, and text keeps the
  // value it was given.
  EXPECT_EQ(getStringSysVar(_T("TEXTSIZE"), text), Acad::eInvalidInput);
  EXPECT_EQ(getStringSysVar(_T("NOSUCHVAR"), text), Acad::eInvalidInput);
  EXPECT_EQ(U(text), "kept");
}

struct RefusedRow {
  const char* name;
  // std::function lets each row call a different setter with its own arguments.
  std::function<Acad::ErrorStatus()> set;
  const char* message;
};
void PrintTo(const RefusedRow& r, std::ostream* os) {
  *os << r.name;
}

// Deriving from SysVarSetters keeps the saving and restoring around each refused setting.
class RefusedSetting : public SysVarSetters, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedSetting, IsShownInAMessageBox) {
  // Each refusal shows exactly one box, captioned "Tallyver", with the variable's name in quotes.
  EXPECT_EQ(GetParam().set(), Acad::eInvalidInput);
  ASSERT_EQ(standin::messageBoxLog().size(), 1u);
  EXPECT_EQ(standin::messageBoxLog()[0].text, GetParam().message);
  EXPECT_EQ(standin::messageBoxLog()[0].caption, "Tallyver");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Setters, RefusedSetting, ::testing::Values(
  RefusedRow{"readOnly", [] { return setStringSysVar(_T("LOCALE"), _T("DEU")); }, "Could not set system variable \"LOCALE\"."},
  RefusedRow{"wrongType", [] { return setRealSysVar(_T("USERS1"), 1.5); }, "Could not set system variable \"USERS1\"."},
  RefusedRow{"point3d", [] { return setPoint3dSysVar(_T("NOSUCHPOINT"), AcGePoint3d(1, 2, 3)); }, "Could not set system variable \"NOSUCHPOINT\"."},
  RefusedRow{"point", [] { return setPointSysVar(_T("NOSUCHPOINT"), AcGePoint3d(1, 2, 0)); }, "Could not set system variable \"NOSUCHPOINT\"."}),
  [](const ::testing::TestParamInfo<RefusedRow>& i) { return std::string(i.param.name); });
// clang-format on

}  // namespace
