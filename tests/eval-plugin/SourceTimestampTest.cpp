// The source timestamp: file times, the stamp text, matching within half a second (exactly in
// the release-16 build), and the cache check that previews never pass.
#include "HostFixture.h"
#include "SourceTimestamp.h"
#include "AsdkFieldReactor.h"
#include "standin_oledate.h"
#include "TempPath.h"
#include "standin_dbaccess.h"
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// One second as a fraction of a day, the unit of COleDateTime::m_dt: an offset of 0.4 s adds 0.4 /
// 86400.
const double kSecond = 1.0 / 86400;

class SourceTimestamp : public HostFixture {
 protected:
  // The locale is set on every test because formatTimeStamp follows it; TearDown sets it back for
  // tests that switched to another.
  void SetUp() override {
    HostFixture::SetUp();
    standin::setUserLocale("en-US");
    file = dir / "source.txt";
    // The temporary stream writes and closes within this statement, so its flush cannot move the
    // file time set on the next line.
    std::ofstream(file) << "text";
    setFileTime(kFileSeconds);
  }
  void TearDown() override {
    standin::setUserLocale("en-US");
    HostFixture::TearDown();
  }
  // Sets both access and last-write time to the same whole second.
  void setFileTime(time_t seconds) {
    utimbuf times{seconds, seconds};
    ASSERT_EQ(utime(file.c_str(), &times), 0);
  }
  CString path() const { return T(file.string().c_str()); }
  // A field owned by a text in the drawing, with a value already shown.
  AcDbField* residentField(AcDbObjectId& fieldId) {
    // The text is added to model space and reopened for write so the field can be attached to it;
    // the text is closed again, the field is returned still open, and each test closes it.
    auto* text = new AcDbMText();
    AcDbObjectId textId = addToModelSpace(text);
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenObject(owner, textId, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(_T("%<\\TextField x.txt>%"));
    EXPECT_EQ(owner->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    owner->close();
    AcValue shown(_T("cached text"));
    // Gives the field a value as if shown before; reuseCachedValue hands this value back when the
    // stamp matches.
    standin::DbAccess::setResult(field, &shown, AcDbField::kSuccess, 0, nullptr);
    return field;
  }
  static constexpr time_t kFileSeconds = 1700000000;  // 2023-11-14, a whole second
  ScopedTempDir temp{"stamp"};
  fs::path dir = temp.path();
  fs::path file;
};

TEST_F(SourceTimestamp, FileTimeIsTheLocalLastWriteTime) {
  COleDateTime t = getFileTimeStamp(path());
  ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
  // The expected value is built from the same seconds, so the stamp must be local time of the last
  // write.
  EXPECT_EQ(t, COleDateTime(static_cast<__time64_t>(kFileSeconds)));
  EXPECT_EQ(getFileTimeStamp(path() + _T(".missing")).GetStatus(), COleDateTime::invalid);
}

TEST_F(SourceTimestamp, FileTimeCountsWholeSecondsOnly) {
  // A last write late in a second stamps as that second, so the stamp text of a file written at
  // 10:00:00.9 matches the one read back as 10:00:00.
  const struct timespec times[2] = {{kFileSeconds, 900000000}, {kFileSeconds, 900000000}};
  // 0.9 s past the whole second; the stamp must drop the fraction.
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_EQ(getFileTimeStamp(path()), COleDateTime(static_cast<__time64_t>(kFileSeconds)));
}

TEST_F(SourceTimestamp, TextFollowsTheUserLocaleAndReadsBack) {
  COleDateTime t(2026, 3, 4, 15, 7, 42);
  // In en-US the text is month/day/year with a 12-hour clock and AM/PM.
  EXPECT_EQ(U(formatTimeStamp(t)), "3/4/2026 3:07:42 PM");
  EXPECT_TRUE(timeStampsMatch(parseTimeStamp(formatTimeStamp(t)), t));
  ASSERT_TRUE(standin::setUserLocale("ja-JP"));
  // Under ja-JP the text differs, but parsing it back in the same locale still gives the same
  // time.
  EXPECT_TRUE(timeStampsMatch(parseTimeStamp(formatTimeStamp(t)), t));
  EXPECT_EQ(parseTimeStamp(_T("")).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(parseTimeStamp(_T("not a date")).GetStatus(), COleDateTime::invalid);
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
// The two timestamps differ by offsetSeconds; the expectation depends on the build, exact equality
// in release 16 and a half-second window otherwise.
class StampMatch : public ::testing::TestWithParam<MatchRow> {};
TEST_P(StampMatch, HalfSecondAllowanceOrExactInRelease16) {
  const MatchRow& row = GetParam();
  COleDateTime a(2026, 3, 4, 15, 7, 42);
  // b lies offsetSeconds away from a: 0.4 gives a.m_dt + 0.4 / 86400.
  COleDateTime b(a.m_dt + row.offsetSeconds * kSecond);
#ifdef TALLYVER_R16
  EXPECT_EQ(timeStampsMatch(a, b), row.matchesR16);
#else
  EXPECT_EQ(timeStampsMatch(a, b), row.matches);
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

// An invalid date on either side, or both, fails the match, so an unreadable stamp can never stand
// for a file time.
TEST(StampMatchInvalid, InvalidDatesNeverMatch) {
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  COleDateTime good(2026, 1, 1, 0, 0, 0);
  EXPECT_FALSE(timeStampsMatch(bad, good));
  EXPECT_FALSE(timeStampsMatch(good, bad));
  EXPECT_FALSE(timeStampsMatch(bad, bad));
}

TEST_F(SourceTimestamp, StampWrittenFromTheFileTimeMatchesItUntilTheFileChanges) {
  AcDbObjectId fieldId;
  AcDbField* field = residentField(fieldId);
  // Stamp and check use the same file time, so the cached value must be reused and copied out.
  writeTimeStamp(field, getFileTimeStamp(path()));
  AcValue value;
  ASSERT_TRUE(reuseCachedValue(field, getFileTimeStamp(path()), value));
  EXPECT_EQ(U(CString(static_cast<const ACHAR*>(value))), "cached text");

  // One second later is outside the half-second window too, so the cache is refused.
  setFileTime(kFileSeconds + 1);
  EXPECT_FALSE(reuseCachedValue(field, getFileTimeStamp(path()), value)) << "one second off";

  // A second write replaces the stamp: still one string under the application.
  writeTimeStamp(field, getFileTimeStamp(path()));
  EXPECT_TRUE(reuseCachedValue(field, getFileTimeStamp(path()), value));
  // Counts the string items under the application to prove the second write replaced the stamp
  // rather than adding to it.
  resbuf* xdata = field->xData(kTimestampAppName);
  ASSERT_NE(xdata, nullptr);
  int strings = 0;
  for (resbuf* rb = xdata; rb; rb = rb->rbnext) strings += rb->restype == 1000;
  acutRelRb(xdata);
  EXPECT_EQ(strings, 1);
  field->close();
}

TEST_F(SourceTimestamp, AFieldThatNeverHadAValueIsNotReadAgainWhileItsSourceIsUnchanged) {
  AcDbObjectId fieldId;
  AcDbField* field = residentField(fieldId);
  AcValue nothing;
  // Replaces the cached text with an empty value: a field that was evaluated but never showed
  // anything.
  standin::DbAccess::setResult(field, &nothing, AcDbField::kSuccess, 0, nullptr);
  writeTimeStamp(field, getFileTimeStamp(path()));
  AcValue value(_T("left from before"));
  // Reuse still succeeds and overwrites the caller's value with the field's empty one, so stale
  // content in value does not survive.
  EXPECT_TRUE(reuseCachedValue(field, getFileTimeStamp(path()), value));
  EXPECT_FALSE(value.isValid()) << "the field still shows nothing";

  setFileTime(kFileSeconds + 2);
  EXPECT_FALSE(reuseCachedValue(field, getFileTimeStamp(path()), value));
  field->close();
}

TEST_F(SourceTimestamp, NoStampOrAnUnreadableOneMeansReadTheSource) {
  AcDbObjectId fieldId;
  AcDbField* field = residentField(fieldId);
  AcValue value;
  bool found = true;
  // found tells apart no stamp group (false) from a group whose text is no date (true); both give
  // an invalid time and a fresh read.
  EXPECT_EQ(readTimeStamp(field, &found).GetStatus(), COleDateTime::invalid);
  EXPECT_FALSE(found);
  EXPECT_FALSE(reuseCachedValue(field, getFileTimeStamp(path()), value));

  resbuf* garbage = acutBuildList(1001, kTimestampAppName, 1000, _T("yesterday-ish"), RTNONE);
  // The application must be registered before setXData takes xdata under its name.
  acdbRegApp(kTimestampAppName);
  field->setXData(garbage);
  acutRelRb(garbage);
  EXPECT_EQ(readTimeStamp(field, &found).GetStatus(), COleDateTime::invalid);
  EXPECT_TRUE(found);
  EXPECT_FALSE(reuseCachedValue(field, getFileTimeStamp(path()), value));
  field->close();
}

TEST_F(SourceTimestamp, FieldsOutsideADrawingNeverReuseTheirValue) {
  // A field built on the stack belongs to no drawing: the stamp can be written and read back
  // matching, yet reuse is refused.
  AcDbField preview(_T("%<\\TextField x.txt>%"));
  AcValue shown(_T("old preview"));
  standin::DbAccess::setResult(&preview, &shown, AcDbField::kSuccess, 0, nullptr);
  writeTimeStamp(&preview, getFileTimeStamp(path()));
  EXPECT_TRUE(timeStampsMatch(readTimeStamp(&preview), getFileTimeStamp(path())));
  AcValue value;
  EXPECT_FALSE(reuseCachedValue(&preview, getFileTimeStamp(path()), value));
}

// Within a batch a stamp is matched by its text against the file time's own text; any other
// text is still read as a date, and a batch knows nothing of the one before.
struct BatchStampRow {
  const char* name;
  int offsetSeconds;    // from the file time
  bool twentyFourHour;  // spelt without AM/PM instead of as stamps are written
  const char* literal;  // when set, the text stored instead ("": no stamp)
  bool reused;
};
void PrintTo(const BatchStampRow& r, std::ostream* os) {
  *os << r.name;
}
// Reuses the SourceTimestamp setup and adds the row parameter and a reactor that opens and closes
// a batch.
class BatchStamp : public SourceTimestamp, public ::testing::WithParamInterface<BatchStampRow> {
 protected:
  // Closes the batch here so it is ended even when an assertion left the test early.
  void TearDown() override {
    reactor.endEvaluateFields(0, nullptr);
    SourceTimestamp::TearDown();
  }
  void store(AcDbField* field, const ACHAR* text) {
    acdbRegApp(kTimestampAppName);
    // Empty text stores the application's name with no string after it, the "no stamp" row.
    resbuf* rb = *text ? acutBuildList(1001, kTimestampAppName, 1000, text, RTNONE)
                       : acutBuildList(1001, kTimestampAppName, RTNONE);
    field->setXData(rb);
    acutRelRb(rb);
  }
  AsdkFieldReactor reactor;
};
TEST_P(BatchStamp, OnlyAStampOfTheFileTimeIsReused) {
  const BatchStampRow& row = GetParam();
  AcDbObjectId firstId, secondId;
  AcDbField* first = residentField(firstId);
  AcDbField* second = residentField(secondId);
  // The batch is begun before the first stamp is written and checked, so the batch learns the file
  // time's text from that field.
  reactor.beginEvaluateFields(0, nullptr);
  // A first field makes the batch know the file time's text.
  writeTimeStamp(first, getFileTimeStamp(path()));
  AcValue value;
  ASSERT_TRUE(reuseCachedValue(first, getFileTimeStamp(path()), value));
  const COleDateTime t(static_cast<__time64_t>(kFileSeconds + row.offsetSeconds));
  CString stored = formatTimeStamp(t);
  // The 24-hour form spells the same time without AM/PM, e.g. 15:07:42 where the written form has
  // 3:07:42 PM; it must still be read as a date.
  if (row.twentyFourHour)
    stored.Format(_T("%d/%d/%d %02d:%02d:%02d"), t.GetMonth(), t.GetDay(), t.GetYear(), t.GetHour(),
                  t.GetMinute(), t.GetSecond());
  // A literal replaces both formats: "yesterday-ish" is no date, and "" stores no stamp.
  if (row.literal) stored = T(row.literal);
  store(second, stored);
  EXPECT_EQ(reuseCachedValue(second, getFileTimeStamp(path()), value), row.reused) << U(stored);
  // The file changes within the batch: neither stamp stands.
  setFileTime(kFileSeconds + 5);
  EXPECT_FALSE(reuseCachedValue(first, getFileTimeStamp(path()), value));
  EXPECT_FALSE(reuseCachedValue(second, getFileTimeStamp(path()), value));
  first->close();
  second->close();
}
// clang-format off
const BatchStampRow kBatchStampRows[] = {
  {"the file time's text",        0,  false, nullptr,         true},
  {"the same time spelt in 24 h", 0,  true,  nullptr,         true},
  {"one second earlier",          -1, false, nullptr,         false},
  {"one second later in 24 h",    1,  true,  nullptr,         false},
  {"no date",                     0,  false, "yesterday-ish", false},
  {"no stamp",                    0,  false, "",              false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Timestamp, BatchStamp, ::testing::ValuesIn(kBatchStampRows));

TEST_F(SourceTimestamp, ABatchInAnotherLocaleReadsAnOldStampAfresh) {
  AcDbObjectId fieldId;
  AcDbField* field = residentField(fieldId);
  AsdkFieldReactor reactor;
  // First batch in en-US: the stamp is written in month-first text and reused.
  reactor.beginEvaluateFields(0, nullptr);
  writeTimeStamp(field, getFileTimeStamp(path()));
  AcValue value;
  EXPECT_TRUE(reuseCachedValue(field, getFileTimeStamp(path()), value));
  reactor.endEvaluateFields(0, nullptr);
  // Day first: the month-first text names no date (the fourteenth month).
  ASSERT_TRUE(standin::setUserLocale("en-GB"));
  reactor.beginEvaluateFields(0, nullptr);
  // A new batch knows nothing of the last, and the old text cannot be parsed day-first, so the
  // source must be read again.
  EXPECT_FALSE(reuseCachedValue(field, getFileTimeStamp(path()), value));
  // Rewritten in the current locale, the stamp matches again within this batch.
  writeTimeStamp(field, getFileTimeStamp(path()));
  EXPECT_TRUE(reuseCachedValue(field, getFileTimeStamp(path()), value));
  reactor.endEvaluateFields(0, nullptr);
  field->close();
}

TEST_F(SourceTimestamp, NowIsTheCurrentTime) {
  // _time64 counts whole seconds, so before is at or before the current instant; now must not be
  // earlier and must lie within five seconds of it.
  COleDateTime before(_time64(nullptr));
  COleDateTime now = getCurrentTimeStamp();
  ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
  EXPECT_GE(now.m_dt, before.m_dt);
  EXPECT_LT(now.m_dt - before.m_dt, 5 * kSecond);
}

}  // namespace
