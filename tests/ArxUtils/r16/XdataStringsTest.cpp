// One string of extended data by object id and by entity name: written, replaced, appended and
// read back, and the reports when the object cannot be had.
#include "HostFixture.h"
#include "r16/XdataStrings.h"
#include "acutads.h"
#include "dbline.h"

namespace {

class XdataStrings : public HostFixture {
 protected:
  // Adds a unit line to model space and returns its id.
  AcDbObjectId addLine() { return addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }
  // Counts the string items stored under app, or returns -1 if the object cannot be opened for
  // read.
  int stringCount(AcDbObjectId id, const TCHAR* app) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return -1;
    // The chain is taken before the object is closed and walked after, then released with
    // acutRelRb.
    resbuf* chain = o->xData(app);
    o->close();
    int n = 0;
    // Group code 1000 marks a string, and the comparison adds 1 for each one.
    for (resbuf* rb = chain; rb; rb = rb->rbnext) n += rb->restype == 1000;
    acutRelRb(chain);
    return n;
  }
};

TEST_F(XdataStrings, WrittenReplacedAndAppended) {
  AcDbObjectId id = addLine();
  CString text;
  // Before anything is written there is no string to read.
  EXPECT_FALSE(getXdataStringById(id, _T("TVAPP"), text));
  // The setter returns 1 when it succeeds. false replaces the string rather than adding one.
  EXPECT_EQ(setXdataStringById(id, _T("TVAPP"), _T("first"), false), 1);
  EXPECT_EQ(setXdataStringById(id, _T("TVAPP"), _T("second"), false), 1);
  // A second replacing write still leaves exactly one string.
  EXPECT_EQ(stringCount(id, _T("TVAPP")), 1);
  ASSERT_TRUE(getXdataStringById(id, _T("TVAPP"), text));
  EXPECT_EQ(U(text), "second");
  // true appends, so a second string joins the first.
  EXPECT_EQ(setXdataStringById(id, _T("TVAPP"), _T("third"), true), 1);
  EXPECT_EQ(stringCount(id, _T("TVAPP")), 2);
  ASSERT_TRUE(getXdataStringById(id, _T("TVAPP"), text));
  // The getter returns the first string under the application, so the appended "third" is not what
  // reads back.
  EXPECT_EQ(U(text), "second");
}

TEST_F(XdataStrings, ByEntityName) {
  AcDbObjectId id = addLine();
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  EXPECT_EQ(setXdataStringByEname(name, _T("TVAPP"), _T("named"), false), 1);
  CString text;
  ASSERT_TRUE(getXdataStringByEname(name, _T("TVAPP"), text));
  EXPECT_EQ(U(text), "named");
}

TEST_F(XdataStrings, StringInsideBracesIsPassedOver) {
  AcDbObjectId id = addLine();
  // The application is registered here because setXData is called directly, without the string
  // helpers.
  acdbRegApp(_T("TVAPP"));
  // "inside" sits within a 1002 brace pair, ahead of "outside" at the top level.
  resbuf* chain = acutBuildList(1001, _T("TVAPP"), 1002, _T("{"), 1000, _T("inside"), 1002, _T("}"), 1000,
                                _T("outside"), RTNONE);
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(o->setXData(chain), Acad::eOk);
  o->close();
  acutRelRb(chain);
  CString text;
  ASSERT_TRUE(getXdataStringById(id, _T("TVAPP"), text));
  // The string inside braces is passed over, and the first string outside them is the one read.
  EXPECT_EQ(U(text), "outside");
}

// No application name is no application: another application's string is not given for it.
TEST_F(XdataStrings, NullOrEmptyApplicationIsRefused) {
  AcDbObjectId id = addLine();
  // Another application's string is present, so a getter that ignored the name would find it.
  ASSERT_EQ(setXdataStringById(id, _T("OTHERAPP"), _T("theirs"), false), 1);
  // Writing with no application name returns 0.
  EXPECT_EQ(setXdataStringById(id, nullptr, _T("x"), false), 0);
  for (const TCHAR* app : {static_cast<const TCHAR*>(nullptr), _T("")}) {
    // The text starts as "stale" so the check shows that a failed read empties it.
    CString text = _T("stale");
    EXPECT_FALSE(getXdataStringById(id, app, text)) << (app ? "empty" : "null");
    EXPECT_TRUE(text.IsEmpty());
  }
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  CString text;
  EXPECT_FALSE(getXdataStringByEname(name, nullptr, text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(XdataStrings, ObjectThatCannotBeHadIsReported) {
  AcDbObjectId id = addLine();
  AcDbObject* busy = nullptr;
  // The test holds the line open for write, so the helpers' own opens fail.
  ASSERT_EQ(acdbOpenObject(busy, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(setXdataStringById(id, _T("TVAPP"), _T("x"), false), 0);
  // The failed write names the failing call in the output.
  EXPECT_NE(output.find("acdbOpenEntity failed in setXdata function"), std::string::npos);
  CString text = _T("stale");
  EXPECT_FALSE(getXdataStringById(id, _T("TVAPP"), text));
  // The failed read empties the text.
  EXPECT_TRUE(text.IsEmpty());
  busy->close();

  // An entity name that cannot be turned into an object id.
  ads_name nobody = {0, 0};
  EXPECT_EQ(setXdataStringByEname(nobody, _T("TVAPP"), _T("x"), false), 0);
  EXPECT_FALSE(getXdataStringByEname(nobody, _T("TVAPP"), text));
  // This report starts on a new line and names the source file.
  EXPECT_NE(output.find("\nacdbGetObjectId failed in FILE: "), std::string::npos) << output;
}

}  // namespace
