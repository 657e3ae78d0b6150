// Defined object fields: the split of the code, the messages of a missing part or drawing, the
// relative drawing path, what reaches the value service, and the stamp that spares the call
// while the other drawing's file is unchanged (never for the current drawing).
#include "AsdkDefinedObjectEvaluator.h"
#include "FakeServices.h"
#include "HostFixture.h"
#include "RecordingResult.h"
#include "SourceTimestamp.h"
#include "TempPath.h"
#include "standin_dbaccess.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {
namespace fs = std::filesystem;

// One split case: the code text and the drawing, handle and property expected back; an empty
// expected part means the split gave nothing for it.
struct SplitRow {
  const char* text;
  const char* drawing;
  const char* handle;
  const char* property;
};
// Lets the test framework name each case by its code text in failure output.
void PrintTo(const SplitRow& r, std::ostream* os) {
  *os << r.text;
}
class DefinedObjectCode : public ::testing::TestWithParam<SplitRow> {};
}  // namespace

// The rows show the rule: dots before the first bar stay in the path, later bars stay in the
// handle, and dots after the first dot stay in the property. With no bar, an empty path or no dot,
// the handle and property come back empty.
TEST_P(DefinedObjectCode, SplitsAtTheFirstBarThenTheFirstDot) {
  CString drawing, handle, property;
  splitDefinedObjectCode(T(GetParam().text), drawing, handle, property);
  EXPECT_EQ(U(drawing), GetParam().drawing);
  EXPECT_EQ(U(handle), GetParam().handle);
  EXPECT_EQ(U(property), GetParam().property);
}

// clang-format off
const SplitRow kSplitRows[] = {
    {"/d/a.dwg|2F1.TextString", "/d/a.dwg", "2F1", "TextString"},
    {"/d/v1.2/a.b.dwg|2F1.Text", "/d/v1.2/a.b.dwg", "2F1", "Text"},  // dots before the bar stay
    {"/d/a.dwg|2F1.Text.More", "/d/a.dwg", "2F1", "Text.More"},
    {"/d/a.dwg|2F1|x.Text", "/d/a.dwg", "2F1|x", "Text"},
    {"/d/a.dwg|2F1.", "/d/a.dwg", "2F1", ""},
    {"/d/a.dwg|2F1", "/d/a.dwg", "", ""},
    {"/d/a.dwg|.Text", "/d/a.dwg", "", ""},
    {"|2F1.Text", "", "", ""},
    {"/d/a.dwg 2F1.Text", "", "", ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Codes, DefinedObjectCode, ::testing::ValuesIn(kSplitRows));

namespace {
// Each test gets its own temporary folder holding other.dwg, with the current drawing named as
// current.dwg in that folder, so relative names resolve against that folder.
class DefinedObjectField : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    FakeServices::get().reset();
    // Writes a file so the drawing exists and has a modification time for the stamp to compare
    // with.
    std::ofstream(drawing) << "{}";
    // Sets the base for relative paths: "other.dwg" resolves to root/other.dwg and
    // "sub/missing.dwg" to root/sub/missing.dwg.
    FakeServices::get().currentDrawing = T((root / "current.dwg").string().c_str());
  }
  void TearDown() override {
    // Fields from residentField are left open for write so the tests can run them again; they are
    // closed only here.
    for (AcDbField* f : fields) f->close();
    FakeServices::get().reset();
    HostFixture::TearDown();
  }
  int run(AcDbField* f) { return evaluateAsHost(evaluator, f, db); }
  static std::string text(const AcDbField* f) { return U(valueTextOf(f)); }
  // A field on an MText of model space, so that it has an object id; left open for write.
  AcDbField* residentField(const std::string& args) {
    AcDbMText* mtext = new AcDbMText;
    addToModelSpace(mtext);
    // The MText is opened again by its id for write so that setField can attach the field to it.
    EXPECT_EQ(acdbOpenObject(mtext, mtext->objectId(), AcDb::kForWrite), Acad::eOk);
    fields.push_back(new AcDbField(T(("%<\\AcDefinedObj " + args + ">%").c_str())));
    AcDbObjectId fieldId;
    // Owned by the MText, the field gets an object id, so the evaluator can store a stamp on it.
    EXPECT_EQ(mtext->setField(_T("TEXT"), fields.back(), fieldId), Acad::eOk);
    mtext->close();
    return fields.back();
  }
  size_t calls() const { return FakeServices::get().definedObjectCalls.size(); }
  // Seconds between the field's stamp and now (large when the stamp is the file's time).
  double stampAgeSeconds(AcDbField* f) {
    bool found = false;
    COleDateTime stamp = readTimeStamp(f, &found);
    if (!found) return -1;
    return (getCurrentTimeStamp().m_dt - stamp.m_dt) * 86400.0;
  }

  AsdkDefinedObjectEvaluator evaluator;
  ScopedTempDir temp{"definedobjfield"};
  // root and drawing read members declared above them, so temp must stay declared first.
  fs::path root = temp.path();
  fs::path drawing = root / "other.dwg";
  std::vector<AcDbField*> fields;
};
}  // namespace

TEST_F(DefinedObjectField, AMissingPartShowsItsMessageAndStampsNow) {
  struct Row {
    std::string args;
    const char* value;
  };
  // The first row's leading quote leaves an empty path before the bar; the second has no bar at
  // all.
  const Row rows[] = {
      {"\"|2F1.TextString", "Invalid drawing path."},
      {drawing.string() + " 2F1.TextString", "Invalid drawing path."},
      {drawing.string() + "|2F1", "Invalid object handle."},
      {drawing.string() + "|.TextString", "Invalid object handle."},
      {drawing.string() + "|2F1.", "Invalid property."},
      {drawing.string() + "|2F1.   ", "Invalid property."},  // white space at the end is dropped
  };
  // Each bad part gives success with the message as the value, a stamp within five seconds of now,
  // and no service call.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    AcDbField* f = residentField(row.args);
    EXPECT_EQ(run(f), AcDbField::kSuccess);
    EXPECT_EQ(text(f), row.value);
    double age = stampAgeSeconds(f);
    EXPECT_GE(age, 0);
    EXPECT_LT(age, 5);
  }
  EXPECT_EQ(calls(), 0u);
}

TEST_F(DefinedObjectField, AMissingDrawingIsNamedWithItsResolvedPath) {
  // The leading quote and blank are dropped, and the path left is resolved under root before it is
  // named in the message.
  AcDbField* f = residentField("\" sub/missing.dwg|2F1.TextString");
  EXPECT_EQ(run(f), AcDbField::kSuccess);
  EXPECT_EQ(text(f), "Cannot find " + (root / "sub/missing.dwg").string() + ".");
  EXPECT_GE(stampAgeSeconds(f), 0);
  EXPECT_EQ(calls(), 0u);
}

TEST_F(DefinedObjectField, PassesTheResolvedDrawingHandleAndProperty) {
  FakeServices::get().definedObjectValue = _T("door 10");
  // Everything after the first dot, dot included, reaches the service as the property.
  AcDbField* f = residentField("other.dwg|2F1.Text.String");
  EXPECT_EQ(run(f), AcDbField::kSuccess);
  EXPECT_EQ(text(f), "door 10");
  ASSERT_EQ(calls(), 1u);
  const std::vector<CString>& call = FakeServices::get().definedObjectCalls[0];
  EXPECT_EQ(U(call[0]), drawing.string());
  EXPECT_EQ(U(call[1]), "2F1");
  EXPECT_EQ(U(call[2]), "Text.String");
}

TEST_F(DefinedObjectField, ARelativePathNeedsAFolderOfTheCurrentDrawing) {
  // A current drawing without a folder gives no base for a relative path: invalid code, no call
  // and no stamp.
  FakeServices::get().currentDrawing = _T("Drawing1.dwg");
  AcDbField* f = residentField("other.dwg|2F1.TextString");
  EXPECT_EQ(run(f), AcDbField::kInvalidCode);
  EXPECT_EQ(calls(), 0u);
  bool found = true;
  readTimeStamp(f, &found);
  EXPECT_FALSE(found);
}

TEST_F(DefinedObjectField, AnUnchangedDrawingIsNotAskedAgain) {
  // Moving the file back an hour makes the stamp, which takes the file's time, easy to tell from
  // now.
  auto time = fs::last_write_time(drawing) - std::chrono::hours(1);
  fs::last_write_time(drawing, time);
  FakeServices::get().definedObjectValue = _T("first");
  AcDbField* f = residentField(drawing.string() + "|2F1.TextString");
  EXPECT_EQ(run(f), AcDbField::kSuccess);
  EXPECT_GT(stampAgeSeconds(f), 3000);  // the file's time, an hour ago
  // The new service value stays unseen because the file's time still equals the stamp.
  FakeServices::get().definedObjectValue = _T("second");
  EXPECT_EQ(run(f), AcDbField::kSuccess);
  EXPECT_EQ(text(f), "first");
  EXPECT_EQ(calls(), 1u);

  // A file time one second later no longer matches the stamp, so the service is asked again.
  fs::last_write_time(drawing, time + std::chrono::seconds(1));
  EXPECT_EQ(run(f), AcDbField::kSuccess);
  EXPECT_EQ(text(f), "second");
  EXPECT_EQ(calls(), 2u);
}

TEST_F(DefinedObjectField, AFailedCallIsStampedNowSoTheNextEvaluationAsksAgain) {
  auto time = fs::last_write_time(drawing) - std::chrono::hours(1);
  fs::last_write_time(drawing, time);
  // On failure the stamp is now, not the file's hour-old time, so the next run sees a mismatch and
  // calls again.
  FakeServices::get().definedObjectValue = _T("Failed to read dwg: eBadDwgHeader.");
  FakeServices::get().definedObjectStatus = Acad::eBadDwgHeader;
  AcDbField* f = residentField(drawing.string() + "|2F1.TextString");
  EXPECT_EQ(run(f), AcDbField::kSuccess);
  EXPECT_EQ(text(f), "Failed to read dwg: eBadDwgHeader.");
  double age = stampAgeSeconds(f);
  EXPECT_GE(age, 0);
  EXPECT_LT(age, 5);
  FakeServices::get().definedObjectValue = _T("");
  EXPECT_EQ(run(f), AcDbField::kSuccess);
  EXPECT_EQ(text(f), "");  // whatever text the service left, even none
  EXPECT_EQ(calls(), 2u);
}

TEST_F(DefinedObjectField, TheCurrentDrawingIsAskedEveryTimeAndNeverStamped) {
  FakeServices::get().definedObjectValue = _T("live");
  // The name of the current drawing compares without case.
  std::string upper = drawing.string();
  // Replaces the 9 characters of "other.dwg" with upper case; the file is written too, since a
  // case-sensitive file system treats it as a new file.
  upper.replace(upper.size() - 9, 9, "OTHER.DWG");
  FakeServices::get().currentDrawing = T(upper.c_str());
  std::ofstream(upper) << "{}";
  AcDbField* f = residentField(upper + "|2F1.TextString");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run(f), AcDbField::kSuccess);
  EXPECT_EQ(text(f), "live");
  EXPECT_EQ(calls(), 3u);
  EXPECT_EQ(stampAgeSeconds(f), -1);

  // The lower-case path matches the current drawing's name without case, so it too is asked on
  // every run and never stamped, taking the calls from 3 to 5.
  AcDbField* lower = residentField(drawing.string() + "|2F1.TextString");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(run(lower), AcDbField::kSuccess);
  EXPECT_EQ(calls(), 5u);
  EXPECT_EQ(stampAgeSeconds(lower), -1);
}

TEST_F(DefinedObjectField, AFieldOutsideTheDrawingNeverReusesItsValue) {
  fs::last_write_time(drawing, fs::last_write_time(drawing) - std::chrono::hours(1));
  FakeServices::get().definedObjectValue = _T("preview");
  // A field on the stack has no owner or object id, so no stamp is kept and each run calls the
  // service.
  AcDbField loose(T(("%<\\AcDefinedObj " + drawing.string() + "|2F1.TextString>%").c_str()));
  EXPECT_EQ(run(&loose), AcDbField::kSuccess);
  EXPECT_EQ(run(&loose), AcDbField::kSuccess);
  EXPECT_EQ(text(&loose), "preview");
  EXPECT_EQ(calls(), 2u);
}
