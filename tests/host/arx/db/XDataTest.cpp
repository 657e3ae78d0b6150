// Extended data kept by an object: every kind of group comes back as it was written, each
// application's section is replaced or removed on its own, and a drawing file carries them.
#include "TempPath.h"
#include "HostFixture.h"
#include "dbline.h"
#include "standin_resbuf.h"
#include <cstring>
#include <string>

namespace {

// The groups of a chain as text, one "type:value" per group, so a mismatch shows where it is.
std::string describe(const resbuf* rb) {
  // Each group's value is printed according to the kind acutRbValueKind gives its type code. A
  // kind not listed adds nothing after the colon.
  std::string out;
  for (; rb; rb = rb->rbnext) {
    out += std::to_string(rb->restype) + ":";
    switch (acutRbValueKind(rb->restype)) {
      case kRbString:
        out += U(rb->resval.rstring);
        break;
      case kRbReal:
        out += std::to_string(rb->resval.rreal);
        break;
      case kRbPoint:
        for (double c : rb->resval.rpoint) out += std::to_string(c) + ",";
        break;
      case kRbShort:
        out += std::to_string(rb->resval.rint);
        break;
      case kRbLong:
        out += std::to_string(rb->resval.rlong);
        break;
      case kRbBinary:
        for (int i = 0; i < rb->resval.rbinary.clen; ++i)
          out += std::to_string(static_cast<unsigned char>(rb->resval.rbinary.buf[i])) + ".";
        break;
      default:
        break;
    }
    out += " ";
  }
  return out;
}

class XData : public HostFixture {
 protected:
  // Only ONE and TWO are registered, so a chain that names any other application is refused with
  // eRegappIdNotFound.
  void SetUp() override {
    HostFixture::SetUp();
    acdbRegApp(_T("ONE"));
    acdbRegApp(_T("TWO"));
    lineId = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  }
  // Frees the chain after setXData, so each call needs a newly built chain. The status of setXData
  // is returned.
  Acad::ErrorStatus write(resbuf* chain) {
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, lineId, AcDb::kForWrite), Acad::eOk);
    Acad::ErrorStatus es = o->setXData(chain);
    o->close();
    acutRelRb(chain);
    return es;
  }
  // A null app returns the sections of every application. An application with no section gives a
  // null chain, which describes as "".
  std::string read(const ACHAR* app) {
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, lineId, AcDb::kForRead), Acad::eOk);
    resbuf* chain = o->xData(app);
    o->close();
    std::string text = describe(chain);
    acutRelRb(chain);
    return text;
  }
  AcDbObjectId lineId;
};

// The chain covers a string, an empty string, braces, a real, a point, a short, a long, binary
// data and a handle. Reading with "one" returns the same section, so the application name is
// matched without regard to case.
TEST_F(XData, EveryKindOfGroupComesBackAsWritten) {
  const double point[3] = {1.5, -2, 3e6};
  const char bytes[] = {0, 7, '\xff', 0};
  ads_binary binary{4, const_cast<char*>(bytes)};
  resbuf* chain =
      acutBuildList(1001, _T("ONE"), 1000, _T("stamp text"), 1000, _T(""), 1002, _T("{"), 1040, 2.5, 1010,
                    point, 1070, 12, 1071, 123456, 1004, &binary, 1005, _T("1F"), 1002, _T("}"), RTNONE);
  const std::string written = describe(chain);
  ASSERT_EQ(write(chain), Acad::eOk);
  EXPECT_EQ(read(_T("ONE")), written);
  EXPECT_EQ(read(_T("one")), written);
}

// Writing a chain that names only ONE replaces ONE's section and leaves TWO's as it was. A chain
// with TWO's name and no groups removes TWO's section.
TEST_F(XData, EachApplicationIsReplacedAndRemovedOnItsOwn) {
  ASSERT_EQ(write(acutBuildList(1001, _T("ONE"), 1000, _T("first"), 1001, _T("TWO"), 1070, 2, RTNONE)),
            Acad::eOk);
  EXPECT_EQ(read(nullptr), "1001:ONE 1000:first 1001:TWO 1070:2 ");

  // A longer text in place of a shorter one, and the other application untouched.
  ASSERT_EQ(write(acutBuildList(1001, _T("ONE"), 1000, _T("a much longer second text"), RTNONE)), Acad::eOk);
  EXPECT_EQ(read(_T("ONE")), "1001:ONE 1000:a much longer second text ");
  EXPECT_EQ(read(_T("TWO")), "1001:TWO 1070:2 ");

  ASSERT_EQ(write(acutBuildList(1001, _T("TWO"), RTNONE)), Acad::eOk);
  EXPECT_EQ(read(_T("TWO")), "");
  EXPECT_EQ(read(nullptr), "1001:ONE 1000:a much longer second text ");
}

// One unknown application makes the whole chain fail, so ONE's "new" is not applied either.
TEST_F(XData, RefusedChainChangesNothing) {
  ASSERT_EQ(write(acutBuildList(1001, _T("ONE"), 1000, _T("kept"), RTNONE)), Acad::eOk);
  EXPECT_EQ(
      write(acutBuildList(1001, _T("ONE"), 1000, _T("new"), 1001, _T("UNKNOWN"), 1000, _T("x"), RTNONE)),
      Acad::eRegappIdNotFound);
  EXPECT_EQ(read(nullptr), "1001:ONE 1000:kept ");
}

// The line is found in the reread database by its handle, and the sections of both applications
// must describe the same as before the save.
TEST_F(XData, DrawingFileCarriesEverySection) {
  const char bytes[] = {1, 0, 2};
  ads_binary binary{3, const_cast<char*>(bytes)};
  ASSERT_EQ(write(acutBuildList(1001, _T("ONE"), 1000, _T("stamp"), 1004, &binary, 1001, _T("TWO"), 1040,
                                0.25, RTNONE)),
            Acad::eOk);
  const std::string written = read(nullptr);
  ScopedTempDir temp{"xdata"};
  const std::string path = temp.path() + "/xdata.dwg";
  ASSERT_EQ(db->saveAs(T(path.c_str())), Acad::eOk);

  AcDbDatabase copy(false);
  ASSERT_EQ(copy.readDwgFile(T(path.c_str())), Acad::eOk);
  AcDbObjectId copyId;
  ASSERT_EQ(copy.getAcDbObjectId(copyId, false, lineId.handle()), Acad::eOk);
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, copyId, AcDb::kForRead), Acad::eOk);
  resbuf* chain = o->xData(nullptr);
  o->close();
  EXPECT_EQ(describe(chain), written);
  acutRelRb(chain);
}

}  // namespace
