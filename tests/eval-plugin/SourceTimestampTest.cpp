// The source timestamp: file times, the stamp text, matching within half a second (exactly in
// the release-16 build), and the cache check that previews never pass.
#include "HostFixture.h"
#include "SourceTimestamp.h"
#include "standin_oledate.h"
#include "standin_dbaccess.h"
#include <filesystem>
#include <fstream>
#include <utime.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const double kSecond = 1.0 / 86400;

class SourceTimestamp : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    standin::setUserLocale("en-US");
    dir = fs::temp_directory_path() / ("tallyver-stamp-" + std::to_string(getpid()));
    fs::create_directories(dir);
    file = dir / "source.txt";
    std::ofstream(file) << "text";
    setFileTime(kFileSeconds);
  }
  void TearDown() override {
    fs::remove_all(dir);
    standin::setUserLocale("en-US");
    HostFixture::TearDown();
  }
  void setFileTime(time_t seconds) {
    utimbuf times{seconds, seconds};
    ASSERT_EQ(utime(file.c_str(), &times), 0);
  }
  CString path() const { return T(file.string().c_str()); }
  // A field owned by a text in the drawing, with a value already shown.
  AcDbField* residentField(AcDbObjectId& fieldId) {
    auto* text = new AcDbMText();
    AcDbObjectId textId = addToModelSpace(text);
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenObject(owner, textId, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(_T("%<\\TextField x.txt>%"));
    EXPECT_EQ(owner->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    owner->close();
    AcValue shown(_T("cached text"));
    standin::DbAccess::setResult(field, &shown, AcDbField::kSuccess, 0, nullptr);
    return field;
  }
  static constexpr time_t kFileSeconds = 1700000000;  // 2023-11-14, a whole second
  fs::path dir, file;
};

TEST_F(SourceTimestamp, FileTimeIsTheLocalLastWriteTime) {
  COleDateTime t = GetFileTimeStamp(path());
  ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(t, COleDateTime(static_cast<__time64_t>(kFileSeconds)));
  EXPECT_EQ(GetFileTimeStamp(path() + _T(".missing")).GetStatus(), COleDateTime::invalid);
}

TEST_F(SourceTimestamp, TextFollowsTheUserLocaleAndReadsBack) {
  COleDateTime t(2026, 3, 4, 15, 7, 42);
  EXPECT_EQ(U(FormatTimeStamp(t)), "3/4/2026 3:07:42 PM");
  EXPECT_TRUE(TimeStampsMatch(ParseTimeStamp(FormatTimeStamp(t)), t));
  ASSERT_TRUE(standin::setUserLocale("ja-JP"));
  EXPECT_TRUE(TimeStampsMatch(ParseTimeStamp(FormatTimeStamp(t)), t));
  EXPECT_EQ(ParseTimeStamp(_T("")).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(ParseTimeStamp(_T("not a date")).GetStatus(), COleDateTime::invalid);
}

struct MatchRow {
  const char* name;
  double offsetSeconds;
  bool matches;     // release 19: within half a second
  bool matchesR16;  // release 16: exactly equal
};
void PrintTo(const MatchRow& r, std::ostream* os) {
  *os << r.name;
}
class StampMatch : public ::testing::TestWithParam<MatchRow> {};
TEST_P(StampMatch, HalfSecondAllowanceOrExactInRelease16) {
  const MatchRow& row = GetParam();
  COleDateTime a(2026, 3, 4, 15, 7, 42);
  COleDateTime b(a.m_dt + row.offsetSeconds * kSecond);
#ifdef TALLYVER_R16
  EXPECT_EQ(TimeStampsMatch(a, b), row.matchesR16);
#else
  EXPECT_EQ(TimeStampsMatch(a, b), row.matches);
#endif
}
// clang-format off
const MatchRow kMatchRows[] = {
  {"same time",        0,    true,  true},
  {"0.4 s later",      0.4,  true,  false},
  {"0.4 s earlier",   -0.4,  true,  false},
  {"0.5 s later",      0.51, false, false},
  {"one second later", 1,    false, false},
  {"one second early", -1,   false, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Timestamp, StampMatch, ::testing::ValuesIn(kMatchRows));

TEST(StampMatchInvalid, InvalidDatesNeverMatch) {
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  COleDateTime good(2026, 1, 1, 0, 0, 0);
  EXPECT_FALSE(TimeStampsMatch(bad, good));
  EXPECT_FALSE(TimeStampsMatch(good, bad));
  EXPECT_FALSE(TimeStampsMatch(bad, bad));
}

TEST_F(SourceTimestamp, StampWrittenFromTheFileTimeMatchesItUntilTheFileChanges) {
  AcDbObjectId fieldId;
  AcDbField* field = residentField(fieldId);
  WriteTimeStamp(field, GetFileTimeStamp(path()));
  AcValue value;
  ASSERT_TRUE(ReuseCachedValue(field, GetFileTimeStamp(path()), value));
  EXPECT_EQ(U(CString(static_cast<const ACHAR*>(value))), "cached text");

  setFileTime(kFileSeconds + 1);
  EXPECT_FALSE(ReuseCachedValue(field, GetFileTimeStamp(path()), value)) << "one second off";

  // A second write replaces the stamp: still one string under the application.
  WriteTimeStamp(field, GetFileTimeStamp(path()));
  EXPECT_TRUE(ReuseCachedValue(field, GetFileTimeStamp(path()), value));
  resbuf* xdata = field->xData(TALLYVER_TIMESTAMP_APP);
  ASSERT_NE(xdata, nullptr);
  int strings = 0;
  for (resbuf* rb = xdata; rb; rb = rb->rbnext) strings += rb->restype == 1000;
  acutRelRb(xdata);
  EXPECT_EQ(strings, 1);
  field->close();
}

TEST_F(SourceTimestamp, NoStampOrAnUnreadableOneMeansReadTheSource) {
  AcDbObjectId fieldId;
  AcDbField* field = residentField(fieldId);
  AcValue value;
  bool found = true;
  EXPECT_EQ(ReadTimeStamp(field, &found).GetStatus(), COleDateTime::invalid);
  EXPECT_FALSE(found);
  EXPECT_FALSE(ReuseCachedValue(field, GetFileTimeStamp(path()), value));

  resbuf* garbage = acutBuildList(1001, TALLYVER_TIMESTAMP_APP, 1000, _T("yesterday-ish"), RTNONE);
  acdbRegApp(TALLYVER_TIMESTAMP_APP);
  field->setXData(garbage);
  acutRelRb(garbage);
  EXPECT_EQ(ReadTimeStamp(field, &found).GetStatus(), COleDateTime::invalid);
  EXPECT_TRUE(found);
  EXPECT_FALSE(ReuseCachedValue(field, GetFileTimeStamp(path()), value));
  field->close();
}

TEST_F(SourceTimestamp, FieldsOutsideADrawingNeverReuseTheirValue) {
  AcDbField preview(_T("%<\\TextField x.txt>%"));
  AcValue shown(_T("old preview"));
  standin::DbAccess::setResult(&preview, &shown, AcDbField::kSuccess, 0, nullptr);
  WriteTimeStamp(&preview, GetFileTimeStamp(path()));
  EXPECT_TRUE(TimeStampsMatch(ReadTimeStamp(&preview), GetFileTimeStamp(path())));
  AcValue value;
  EXPECT_FALSE(ReuseCachedValue(&preview, GetFileTimeStamp(path()), value));
}

TEST_F(SourceTimestamp, NowIsTheCurrentTime) {
  COleDateTime before(_time64(nullptr));
  COleDateTime now = GetCurrentTimeStamp();
  ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
  EXPECT_GE(now.m_dt, before.m_dt);
  EXPECT_LT(now.m_dt - before.m_dt, 5 * kSecond);
}

}  // namespace
