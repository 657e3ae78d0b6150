// Number formatting: the host's linear units by precision and zero suppression, field format
// strings with units, precision, conversion, prefix and suffix, and real-to-text under DIMZIN.
#include "HostDrawingFixture.h"
#include "AcValue.h"
#include "acedads.h"
#include "valueformat.h"
#include "standin_dbaccess.h"
#include "standin_dbtext.h"

namespace {
// Going by the rows, unit 1 is scientific, 2 decimal, 3 feet and decimal inches, 4 feet and
// fractional inches, and 5 plain fractions. With fractions, precision n gives a denominator of
// 2^n, so 4 means sixteenths.
struct LinearRow {
  int units, precision, zeroBits;  // zero bits as a field's %zs: 1 feet, 2 inches, 4 leading, 8 trailing
  double value;
  const char* text;
};
void PrintTo(const LinearRow& r, std::ostream* os) {
  *os << "units " << r.units << " precision " << r.precision << " zs " << r.zeroBits << " value " << r.value;
}

// Each row runs on its own; no drawing is needed because units and precision come from the row.
class LinearUnits : public ::testing::TestWithParam<LinearRow> {};

// Example: units 3 with 15 inches gives 1 foot and 3 inches, written 1'-3.00" at precision 2.
TEST_P(LinearUnits, Text) {
  const LinearRow& r = GetParam();
  EXPECT_EQ(U(standin::formatLinear(r.value, r.units, r.precision,
                                    standin::ZeroSuppression::fromFieldBits(r.zeroBits))),
            r.text);
}

// clang-format off
const LinearRow kLinear[] = {
  {1, 4, 0, 1234.5, "1.2345E+03"},
  {1, 2, 0, 0.000123, "1.23E-04"},
  {1, 4, 8, 1500, "1.5E+03"},
  {1, 2, 0, 0, "0.00E+00"},
  {2, 4, 0, 15, "15.0000"},
  {2, 0, 0, 2.5, "3"},               // halves round away from zero
  {2, 2, 8, 15.5, "15.5"},
  {2, 2, 8, 15, "15"},
  {2, 3, 4, 0.5, ".500"},
  {2, 3, 4, -0.5, "-.500"},
  {2, 2, 0, -0.001, "0.00"},         // no sign on a value that rounds to zero
  {2, 8, 8, 0.1, "0.1"},
  {2, 4, 12, 0, "0"},
  {2, 4, 12, 0.25, ".25"},
  {2, 2, 0, 123456789.125, "123456789.13"},
  {2, 0, 0, 1e300, "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160"},  // every digit of the largest values
  {2, 2, 0, -1e15, "-1000000000000000.00"},
  {3, 2, 0, 15, "1'-3.00\""},
  {3, 2, 0, 6, "0'-6.00\""},
  {3, 2, 1, 6, "6.00\""},
  {3, 0, 2, 24, "2'"},
  {3, 2, 8, 18, "1'-6\""},
  {3, 2, 0, 11.999, "1'-0.00\""},    // inches that round up to a foot carry over
  {4, 4, 0, 15.5, "1'-3 1/2\""},
  {4, 0, 0, 15.5, "1'-4\""},
  {4, 2, 0, 0.5, "0'-0 1/2\""},
  {4, 2, 1, 0.5, "1/2\""},
  {4, 8, 0, 12, "1'-0\""},
  {4, 8, 2, 12, "1'"},
  {4, 8, 3, 0, "0\""},
  {4, 2, 0, -15.25, "-1'-3 1/4\""},
  {4, 3, 0, 100.0625, "8'-4 1/8\""},  // 1/16 rounds to the nearest 1/8
  {5, 4, 0, 15.5, "15 1/2"},
  {5, 3, 0, 0.125, "1/8"},
  {5, 1, 0, 0.3, "1/2"},
  {5, 0, 0, 2.4, "2"},
  {5, 2, 0, -1.75, "-1 3/4"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, LinearUnits, ::testing::ValuesIn(kLinear));

// integral builds an Int32 value instead of a double. lunits and luprec become the drawing's
// current units and precision.
struct FieldRow {
  const char* name;
  double value;
  bool integral;
  const char* format;
  short lunits, luprec;
  const char* text;
};
void PrintTo(const FieldRow& r, std::ostream* os) {
  *os << r.name;
}

// Uses the drawing fixture because formats without their own units or precision take them from the
// drawing.
class FieldFormats : public HostDrawingTest, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(FieldFormats, ValueText) {
  const FieldRow& r = GetParam();
  // These settings apply when a format has no %lu or %pr, and with %lu6, which the rows show as
  // meaning the current units.
  db()->setLunits(r.lunits);
  db()->setLuprec(r.luprec);
  // The squareFeet row converts with %ct4: 288 square inches / 144 = 2 square feet. With 216 under
  // architectural units it gives 1.50.
  AcValue v = r.integral ? AcValue(static_cast<Adesk::Int32>(r.value)) : AcValue(r.value);
  EXPECT_EQ(U(standin::formatValue(v, T(r.format))), r.text);
}

// clang-format off
const FieldRow kFields[] = {
  {"unitsAndPrecision", 123.456, false, "%lu2%pr2", 2, 4, "123.46"},
  {"precisionOnly", 3.14159, false, "%pr2", 2, 4, "3.14"},
  {"codesInCapitals", 123.456, false, "%LU2%Pr1", 2, 4, "123.5"},
  {"currentUnitsAndPrecision", 15.5, false, "", 4, 4, "1'-3 1/2\""},
  {"currentUnitsCode", 15.5, false, "%lu6", 4, 2, "1'-3 1/2\""},
  {"areaInCurrentUnitsIsDecimal", 15.5, false, "%lu6%qf1", 4, 2, "15.50"},
  {"squareFeet", 288, false, "%lu2%ct4%qf1 SQ. FT.", 2, 4, "2.0000 SQ. FT."},
  {"squareFeetArchitecturalDrawing", 216, false, "%lu2%ct4%qf1 SQ. FT.", 4, 2, "1.50 SQ. FT."},
  {"factor", 10, false, "%lu2%pr2%ct8[0.5]", 2, 4, "5.00"},
  {"prefixAndSuffix", 123.456, false, "%lu2%pr1%ps[Area: , m2]", 2, 4, "Area: 123.5 m2"},
  {"suffixOnly", 2, false, "%lu2%pr0%ps[,m2]", 2, 4, "2m2"},
  {"leadingZeros", 0.5, false, "%lu2%pr3%zs4", 2, 4, ".500"},
  {"trailingZeros", 2.5, false, "%lu2%pr3%zs8", 2, 4, "2.5"},
  {"zeroFeetArchitectural", 6.5, false, "%lu4%pr1%zs1", 2, 4, "6 1/2\""},
  {"allTogether", 12, false, "%lu2%pr2%ps[a,b]%ct8[2]%zs8", 2, 4, "a24b"},
  {"integer", 7, true, "", 2, 4, "7"},
  {"integerWithPrecision", 7, true, "%lu2%pr2", 2, 4, "7.00"},
  {"integerScientific", 12000, true, "%lu1%pr1", 2, 4, "1.2E+04"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, FieldFormats, ::testing::ValuesIn(kFields),
                         [](const ::testing::TestParamInfo<FieldRow>& i) {
                           return std::string(i.param.name);
                         });

// Changes the release the host reports, then restores it in TearDown so later tests see the real
// identity.
class PrefixEscapes : public HostDrawingTest {
 protected:
  // Restores the identity that setRelease saved, so setRelease must have run earlier in every test
  // of this fixture.
  void TearDown() override {
    standin::DbAccess::setIdentity(services(), m_program, m_major, m_minor);
    HostDrawingTest::TearDown();
  }
  AcDbHostApplicationServices* services() { return acdbHostApplicationServices(); }
  // Saves the current program and version before reporting the given major release with minor 0.
  void setRelease(int major) {
    m_program = services()->program();
    m_major = services()->releaseMajorVersion();
    m_minor = services()->releaseMinorVersion();
    standin::DbAccess::setIdentity(services(), m_program, major, 0);
  }
  CString m_program;
  int m_major = 0, m_minor = 0;
};

// Prefix A,B and suffix [x], escaped as the system writes them above release 16.
TEST_F(PrefixEscapes, EscapedFromRelease17) {
  setRelease(19);
  EXPECT_EQ(U(standin::formatValue(AcValue(5.0), _T("%lu2%pr0%ps[A\\,B,\\[x\\]]"))), "A,B5[x]");
  EXPECT_EQ(U(standin::formatValue(AcValue(5.0), _T("%lu2%pr0%ps[C:\\\\,]"))), "C:\\5");
}

TEST_F(PrefixEscapes, LiteralUpToRelease16) {
  // Up to release 16 a backslash is literal. The expectation shows that only the last comma
  // separates the prefix from the suffix, so A,B,m gives the prefix A,B.
  setRelease(16);
  EXPECT_EQ(U(standin::formatValue(AcValue(5.0), _T("%lu2%pr0%ps[A,B,m]"))), "A,B5m");
  EXPECT_EQ(U(standin::formatValue(AcValue(5.0), _T("%lu2%pr0%ps[C:\\,]"))), "C:\\5");
}

struct RToSRow {
  double value;
  int units, precision, dimzin;
  const char* text;
};
void PrintTo(const RToSRow& r, std::ostream* os) {
  *os << r.value << " units " << r.units << " dimzin " << r.dimzin;
}

// Sets the DIMZIN system variable for each row and puts it back to 0 afterwards so it does not
// leak into other tests.
class RealToText : public HostDrawingTest, public ::testing::WithParamInterface<RToSRow> {
 protected:
  void TearDown() override {
    setDimzin(0);
    HostDrawingTest::TearDown();
  }
  // The value is sent as a short resbuf. Because this is an ASSERT inside a helper, a failure ends
  // the helper but not the test.
  void setDimzin(int v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(v);
    ASSERT_EQ(acedSetVar(_T("DIMZIN"), &rb), RTNORM);
  }
};

TEST_P(RealToText, UnderDimzin) {
  const RToSRow& r = GetParam();
  setDimzin(r.dimzin);
  ACHAR buf[64];
  // The buffer size is passed as 64, the array's length.
  ASSERT_EQ(acdbRToS(r.value, r.units, r.precision, buf, 64), RTNORM);
  EXPECT_EQ(U(buf), r.text);
}

// clang-format off
const RToSRow kRToS[] = {
  {0, 2, 4, 1, "0.0000"},
  {0, 2, 4, 8, "0"},
  {1.5, 2, 4, 0, "1.5000"},
  {0.5, 4, 1, 1, "0'-0 1/2\""},    // DIMZIN 1 keeps zero feet and zero inches
  {0.5, 4, 1, 0, "1/2\""},
  {12, 4, 2, 0, "1'"},
  {12, 4, 2, 3, "1'-0\""},
  {0.25, 5, 2, 1, "1/4"},
  {15, 3, 2, 1, "1'-3.00\""},
  {1500, 1, 2, 1, "1.50E+03"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, RealToText, ::testing::ValuesIn(kRToS));

using RealToTextErrors = HostDrawingTest;

// Units and precision of -1 take the drawing's LUNITS 5 and LUPREC 2, which give 1 1/4.
TEST_F(RealToTextErrors, CurrentUnitsBadArgumentsAndShortBuffers) {
  db()->setLunits(5);
  db()->setLuprec(2);
  ACHAR buf[64];
  ASSERT_EQ(acdbRToS(1.25, -1, -1, buf, 64), RTNORM);
  EXPECT_EQ(U(buf), "1 1/4");
  // Units 6 and precision 9 are out of range and give RTERROR.
  EXPECT_EQ(acdbRToS(1.25, 6, 2, buf, 64), RTERROR);
  EXPECT_EQ(acdbRToS(1.25, 2, 9, buf, 64), RTERROR);
  ACHAR tiny[4];
  // 123.25 needs 7 characters with the terminator, so a 4-character buffer gives RTERROR and is
  // left as an empty string.
  EXPECT_EQ(acdbRToS(123.25, 2, 2, tiny, 4), RTERROR);
  EXPECT_EQ(U(tiny), "");
  // The overload without a size is expected to succeed with the same 64-character buffer.
  ASSERT_EQ(acdbRToS(1.0, 2, 0, buf), RTNORM);
  EXPECT_EQ(U(buf), "1");
}

// Going by the expectations, angle units are 0 degrees, 1 degrees/minutes/seconds, 2 grads, 3
// radians and 4 surveyor's bearings. Only the first call's return code is checked.
TEST(AngleToText, Units) {
  ACHAR buf[64];
  ASSERT_EQ(acdbAngToS(M_PI / 4, 0, 2, buf, 64), RTNORM);
  EXPECT_EQ(U(buf), "45.00");
  acdbAngToS(M_PI / 4, 3, 4, buf, 64);
  EXPECT_EQ(U(buf), "0.7854r");
  acdbAngToS(M_PI / 2, 2, 0, buf, 64);
  EXPECT_EQ(U(buf), "100g");
  acdbAngToS(M_PI / 4 + M_PI / 180 / 2, 1, 4, buf, 64);
  EXPECT_EQ(U(buf), "45d30'0\"");
  acdbAngToS(M_PI / 4, 4, 4, buf, 64);
  EXPECT_EQ(U(buf), "N 45d0'0\" E");
}

// Minutes that round up to 60 carry into the degrees.
TEST(AngleToText, MinutesCarryIntoDegrees) {
  ACHAR buf[64];
  const double degree = M_PI / 180;
  // 10.999 degrees is 10 degrees 59.94 minutes, which rounds to 60 and carries: 11d0'. With 10.99
  // the minutes are 59.4, which stays at 59'.
  ASSERT_EQ(acdbAngToS(10.999 * degree, 1, 2, buf, 64), RTNORM);
  EXPECT_EQ(U(buf), "11d0'");
  acdbAngToS(10.5 * degree, 1, 1, buf, 64);
  EXPECT_EQ(U(buf), "10d30'");
  acdbAngToS(10.99 * degree, 1, 2, buf, 64);
  EXPECT_EQ(U(buf), "10d59'");
}
}  // namespace
