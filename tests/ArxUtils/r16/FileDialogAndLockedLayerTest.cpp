// The host's file dialog as the utility routines ask it, and the locked-layer test of an open
// entity, with the answers a user or a drawing can give.
#include "HostFixture.h"
#include "SymbolRecords.h"
#include "r16/MessageUtils.h"
#include "standin_filedialog.h"

namespace {

// One row of the dialog table. It holds the save choice and the two option flags passed to
// askFileName, and the path the scripted user picks. It also holds what the test then expects: the
// flags word the dialog received, the returned status, and what the path variable holds. Per the
// rows, open asks with 2, save with 3, flag4 adds 4 and flag16 adds 16, so "save, both flags" asks
// with 3|4|16 = 23.
struct FileRow {
  const char* name;
  bool save, flag16, flag4;
  const char* chosen;  // null: the user cancels
  unsigned flags;      // the dialog was asked with
  Acad::ErrorStatus status;
  const char* path;  // afterwards
};
void PrintTo(const FileRow& row, std::ostream* os) {
  *os << row.name;
}
// Clears the scripted dialog driver before the host fixture tears down, so the lambda capturing
// this test's locals is not called after the test ends.
class AskFileName : public HostFixture, public ::testing::WithParamInterface<FileRow> {
 protected:
  void TearDown() override {
    standin::setFileDialogDriver(nullptr);
    HostFixture::TearDown();
  }
};

TEST_P(AskFileName, FlagsAskedAndPathAnswered) {
  const FileRow& row = GetParam();
  std::vector<standin::FileDialogRequest> asked;
  // The driver records each request and answers from the row: a null chosen path gives chosen
  // false with an empty path, as a cancelled dialog.
  standin::setFileDialogDriver([&](const standin::FileDialogRequest& request) {
    asked.push_back(request);
    standin::FileDialogAnswer answer;
    answer.chosen = row.chosen != nullptr;
    answer.path = row.chosen ? row.chosen : "";
    return answer;
  });
  // Starts as "kept" so the failing rows can show the variable is left untouched; the cancelled
  // and too-long rows both expect "kept".
  CString path = _T("kept");
  EXPECT_EQ(askFileName(row.save, _T("Pick a drawing"), _T("plan"), _T("dwg"), path, row.flag16, row.flag4),
            row.status);
  EXPECT_EQ(U(path), row.path);
  // Every row must raise the dialog exactly once, including the rows where askFileName then fails.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].open, !row.save);
  EXPECT_EQ(asked[0].flags, row.flags);
  EXPECT_EQ(asked[0].title, "Pick a drawing");
  EXPECT_EQ(asked[0].fileName, "plan");
  EXPECT_EQ(asked[0].defaultExt, "dwg");
  // No row prints anything to the command line, not even the failing ones.
  EXPECT_EQ(output, "");
}

// 6 + 300 + 4 = 310 characters; the row that picks it expects eInvalidInput with the path variable
// unchanged.
const std::string kTooLong = "/work/" + std::string(300, 'd') + ".dwg";
// clang-format off
const FileRow kFileRows[] = {
    {"open", false, false, false, "/work/in/plan.dwg", 2, Acad::eOk, "/work/in/plan.dwg"},
    {"save", true, false, false, "/work/out/plan.dwg", 3, Acad::eOk, "/work/out/plan.dwg"},
    {"open, any extension", false, false, true, "/work/in/plan.bak", 2 | 4, Acad::eOk, "/work/in/plan.bak"},
    {"save, both flags", true, true, true, "/work/out/plan.dwg", 3 | 4 | 16, Acad::eOk, "/work/out/plan.dwg"},
    {"cancelled", false, true, false, nullptr, 2 | 16, Acad::eInvalidInput, "kept"},
    {"a path longer than the host takes", true, false, false, kTooLong.c_str(), 3, Acad::eInvalidInput, "kept"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Answers, AskFileName, ::testing::ValuesIn(kFileRows));

// One locked-layer case: the layer's lock state, whether to report, which entity is passed, the
// expected answer, and the expected start of the printed text. A null printed value means the test
// builds the host's error line for a layer open for write.
struct LockRow {
  const char* name;
  bool locked, report;
  // kOnLayer passes the opened line, kNoEntity passes null, and kLayerHeldOpen passes the line
  // while its layer record stays open for write.
  enum Entity { kOnLayer, kNoEntity, kLayerHeldOpen } entity;
  bool answer;
  const char* printed;  // the start of what is printed
};
void PrintTo(const LockRow& row, std::ostream* os) {
  *os << row.name;
}
class EntityOnLockedLayer : public HostFixture, public ::testing::WithParamInterface<LockRow> {};

TEST_P(EntityOnLockedLayer, AnsweredAndReported) {
  const LockRow& row = GetParam();
  const AcDbObjectId layer = addLayerRecord(db, _T("Plan"));
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForWrite), Acad::eOk);
  record->setIsLocked(row.locked);
  // The record is closed before the line is put on it and opened again; only the held-open row
  // reopens it, below.
  record->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line->setLayer(layer);
  const AcDbObjectId lineId = addToModelSpace(line);
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, lineId, AcDb::kForRead), Acad::eOk);
  if (row.entity == LockRow::kLayerHeldOpen) {
    // Held open for write across the call so the function's read of the layer fails; that row
    // expects false and the error line.
    ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForWrite), Acad::eOk);
  }
  // The layer that cannot be read is reported with the host's text for the status.
  const std::string printed =
      row.printed ? row.printed : "\nARX ERROR: " + U(acadErrorStatusText(Acad::eWasOpenForWrite)) + ". ";
  // The no-entity row passes null and expects false with nothing printed.
  EXPECT_EQ(isEntityOnLockedLayer(row.entity == LockRow::kNoEntity ? nullptr : entity, row.report),
            row.answer);
  // The held record is closed after the call; both it and the entity must be closed before the
  // fixture tears the drawing down.
  if (row.entity == LockRow::kLayerHeldOpen) record->close();
  entity->close();
  // Only the start is compared because the error line's tail is not fixed by this test.
  EXPECT_EQ(output.substr(0, printed.size()), printed);
  // An empty expected start means nothing at all may be printed, not merely a matching empty
  // prefix.
  if (printed.empty()) {
    EXPECT_EQ(output, "");
  }
  // The "locked layer" message appears only when the answer is locked and reporting is on;
  // "locked, quiet" answers true yet prints nothing.
  EXPECT_EQ(output.find("locked layer") != std::string::npos, row.answer && row.report);
}

// clang-format off
const LockRow kLockRows[] = {
    {"unlocked", false, true, LockRow::kOnLayer, false, ""},
    {"locked, quiet", true, false, LockRow::kOnLayer, true, ""},
    {"locked, reported", true, true, LockRow::kOnLayer, true, "\nSelected entity is on a locked layer."},
    {"no entity", true, true, LockRow::kNoEntity, false, ""},
    // The layer cannot be read: an error line (its start), and no answer of locked.
    {"the layer held open elsewhere", true, true, LockRow::kLayerHeldOpen, false, nullptr},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Layers, EntityOnLockedLayer, ::testing::ValuesIn(kLockRows));

}  // namespace
