// Values as text: colour indexes, points and numbers through the host's conversions, objects by
// class and handle, and databases.
#include "HostFixture.h"
#include "r16/ValueText.h"
#include "ArxUtils.h"
#include "dbline.h"
#include "standin_wintables.h"
#include <climits>

namespace {

struct ColorRow {
  int index;
  bool withNames;
  const char* expected;
};
void PrintTo(const ColorRow& r, std::ostream* os) {
  *os << r.index << (r.withNames ? " named" : "");
}

// clang-format off
const ColorRow kColorRows[] = {
  {0, true, "ByBlock"},
  {256, false, "ByLayer"},
  {-256, true, "ByLayer"},
  {1, true, "1-Red"},
  {-3, true, "3-Green"},
  {7, true, "7-White"},
  {3, false, "3"},
  {8, true, "8"},
  {255, true, "255"},
  {INT_MAX, true, "2147483647"},
  {INT_MIN, true, "2147483648"},  // its magnitude is no int
  {INT_MIN + 1, false, "2147483647"},
};
// clang-format on

class ColorIndexText : public ::testing::TestWithParam<ColorRow> {};

TEST_P(ColorIndexText, IndexGivesItsName) {
  CString text;
  // The converter's return value is what gets checked, not the text argument read afterwards.
  EXPECT_EQ(U(colorIndexToText(GetParam().index, GetParam().withNames, text)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Indexes, ColorIndexText, ::testing::ValuesIn(kColorRows));

TEST(ValueText, PointsInTheHostsUnits) {
  CString text;
  // The two numbers after the point go to the host's conversion. The rows show the second as the
  // count of decimals: 2 gives "2.50", 3 gives "4.000" and 0 gives "1".
  EXPECT_EQ(U(point3dToText(AcGePoint3d(1, 2.5, -3), 2, 2, text)), "1.00, 2.50, -3.00");
  EXPECT_EQ(U(point2dToParenText(AcGePoint2d(0.125, 4), 2, 3, text)), "(0.125, 4.000)");
  EXPECT_EQ(U(point3dToParenText(AcGePoint3d(1, 2, 3), 2, 0, text)), "(1, 2, 3)");
  EXPECT_EQ(U(point2dToText(AcGePoint2d(1, 2), 2, 1, text)), "1.0, 2.0");
  // The raw forms take no unit or precision: 1e20 comes out as "1e+20", and one third keeps
  // fifteen significant digits.
  EXPECT_EQ(U(point3dToRawText(AcGePoint3d(0.1, 1e20, -2), text)), "(0.1, 1e+20, -2)");
  EXPECT_EQ(U(point2dToRawText(AcGePoint2d(1.0 / 3, 0), text)), "(0.333333333333333, 0)");
}

// With 8 decimals, 1e300 is written in more than 300 characters. Its leading "10" and its trailing
// ".00000000" show that the whole number came out, not a cut piece.
TEST(ValueText, NumbersLongerThanAnyFixedBufferAreWrittenWhole) {
  CString text;
  realToText(1e300, 2, 8, text);
  ASSERT_GT(text.GetLength(), 300);
  EXPECT_EQ(text.Left(2), _T("10"));
  EXPECT_EQ(text.Right(9), _T(".00000000"));
}

TEST(ValueText, FlagsIntegersAndTimes) {
  CString text;
  EXPECT_EQ(U(boolToText(true, text)), "True");
  EXPECT_EQ(U(booleanToText(0, text)), "False");
  // booleanToText takes an int. 0 reads "False", and the other value tried here, -7, reads "True".
  EXPECT_EQ(U(booleanToText(-7, text)), "True");
  EXPECT_EQ(U(intToText(-42, text)), "-42");
  // Only the time fields are set, and the expected text holds no date.
  SYSTEMTIME t{};
  t.wHour = 13;
  t.wMinute = 5;
  t.wSecond = 9;
  t.wMilliseconds = 250;
  // The text is matched exactly: hours and minutes end "Hr." and "Min." with a dot, while seconds
  // end "Sec" with none.
  EXPECT_EQ(U(dateTimeToText(t, text)), "13 Hr., 5 Min., 9 Sec, 250 Msec");
  // Pi radians comes back as "180", so with these arguments the angle is written in degrees with
  // no decimals.
  EXPECT_EQ(U(angleToText(3.14159265358979, 0, 0, text)), "180");
}

class ObjectText : public HostFixture {};

TEST_F(ObjectText, ObjectsByClassAndHandle) {
  AcDbObjectId id = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  CString handle;
  getHandleStringFromId(id, handle);
  CString expected;
  // The expected text is built with the same padding: the class name left-justified in 20 columns
  // and the handle in at least 4, inside angle brackets.
  expected.Format(_T("<%-20s %-4s>"), _T("AcDbLine"), handle.GetString());
  CString text;
  EXPECT_EQ(U(objectIdToText(id, text)), U(expected));
  // A null id gives the constant's own name, not an error status.
  EXPECT_EQ(U(objectIdToText(AcDbObjectId::kNull, text)), "AcDbObjectId::kNull");

  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
  // Handing over the open object gives the same text as handing over its id.
  EXPECT_EQ(U(objectToText(line, text)), U(expected));
  // An entity name's first word, as the host's own listings show it.
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  CString word;
  // The expected entity-name text is the first word of the ads_name, in lowercase hex with no
  // leading zeros.
  word.Format(_T("%lx"), static_cast<unsigned long>(name[0]));
  EXPECT_EQ(U(enameToText(line, text)), U(word));
  line->close();
}

TEST_F(ObjectText, ObjectThatCannotBeOpenedGivesTheStatus) {
  AcDbObjectId id = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbLine* line = nullptr;
  // The test holds the line open for write, so objectIdToText cannot open it. The text it fills
  // while the line is held is checked only after the line is closed.
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
  CString text;
  objectIdToText(id, text);
  line->close();
  EXPECT_EQ(U(text), U(errorStatusText(Acad::eWasOpenForWrite)));
}

TEST_F(ObjectText, ErasedObjectGivesTheStatus) {
  AcDbObjectId id = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
  // An erased object gives the text of its status in place of its class and handle.
  ASSERT_EQ(line->erase(), Acad::eOk);
  line->close();
  CString text;
  EXPECT_EQ(U(objectIdToText(id, text)), U(errorStatusText(Acad::eWasErased)));
}

TEST_F(ObjectText, DatabaseByAddressAndFileName) {
  CString text;
  EXPECT_EQ(U(databaseToText(nullptr, text)), "NULL");
  CString expected;
  // The expected text is the address as %p, two spaces, then the drawing's file name in double
  // quotes.
  expected.Format(_T("%p  \"%s\""), static_cast<void*>(db), db->fileName());
  EXPECT_EQ(U(databaseToText(db, text)), U(expected));
}

}  // namespace
