// Text file fields: encodings, missing and empty files, relative paths, and the stamp that spares
// reading an unchanged file again.
#include "AsdkTextFileEvaluator.h"
#include "AsdkEvaluatorLoader.h"
#include "AsdkFieldReactor.h"
#include "standin_files.h"
#include "HostFixture.h"
#include "RecordingResult.h"
#include "TempPath.h"
#include "standin_dbaccess.h"
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include "standin_dbtext.h"
#include "standin_array.h"

namespace {
namespace fs = std::filesystem;

class TextFileTest : public HostFixture {
 protected:
  // Binary mode writes the bytes as given, with no newline translation; a file of the same name is
  // overwritten. Returns the full path.
  std::string file(const std::string& name, const std::string& bytes) {
    fs::path p = root / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // evaluateAsHost stores the last value on the field, so text() reads what the host would show.
  int run(AcDbField* f) { return evaluateAsHost(evaluator, f, db); }
  static CString text(const AcDbField* f) { return valueTextOf(f); }
  // A field on an MText of model space, so that it has an object id; left open for write.
  AcDbField* residentField(const std::string& path) {
    AcDbMText* mtext = new AcDbMText;
    addToModelSpace(mtext);
    EXPECT_EQ(acdbOpenObject(mtext, mtext->objectId(), AcDb::kForWrite), Acad::eOk);
    AcDbField* f = new AcDbField(T(("%<\\TextField " + path + ">%").c_str()));
    AcDbObjectId fieldId;
    EXPECT_EQ(mtext->setField(_T("TEXT"), f, fieldId), Acad::eOk);
    mtext->close();
    // The owner text is in the database, so the field gets an object id; the caller closes the
    // field.
    EXPECT_TRUE(f->objectId().isValid());
    return f;
  }
  // A field in no drawing: it never reuses a stamp, so each run reads the file.
  std::unique_ptr<AcDbField> loose(const std::string& path) {
    return std::make_unique<AcDbField>(T(("%<\\TextField " + path + ">%").c_str()));
  }
  AsdkTextFileEvaluator evaluator;
  ScopedTempDir temp{"textfile"};
  fs::path root = temp.path();
};

struct DecodeRow {
  const char* name;
  std::string bytes;
  int status;
  const char* text;  // UTF-8
};

// Length is given explicitly because the bytes hold zeros that would otherwise end the string
// early.
const std::string kLe(
    "\xFF\xFE"
    "A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE\r\0\n\0b\0",
    18);
const std::string kBe(
    "\xFE\xFF"
    "\0A\0\xE9\x20\xAC\xD8\x3D\xDE\x00\0\r\0\n\0b",
    18);
// The UTF-8 text both UTF-16 byte strings above, and the plain UTF-8 row, are expected to decode
// to.
const char* const kText = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\nb";

TEST_F(TextFileTest, DecodesByMarkOrAsUtf8) {
  // Byte strings with embedded zeros carry explicit lengths; in release 16 UTF-16 input is refused
  // outright.
  const DecodeRow rows[] = {
#ifndef TALLYVER_R16
      {"utf-16 little-endian mark", kLe, kEvalSuccess, kText},
      {"utf-16 big-endian mark", kBe, kEvalSuccess, kText},
      {"odd last byte after a utf-16 mark", kLe + "x", kEvalSuccess, kText},
      {"utf-16 zero character ends the text",
       std::string("\xFF\xFE"
                   "a\0\0\0b\0",
                   8),
       kEvalSuccess, "a"},
      {"lone utf-16 surrogate",
       std::string("\xFF\xFE"
                   "\x3D\xD8"
                   "a\0",
                   6),
       kEvalInvalidCode, ""},
      {"utf-8 mark is multi-byte text too",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       kEvalSuccess,
       "\xEF\xBB\xBF"
       "caf\xC3\xA9"},
#else
      {"utf-16 bytes are no multi-byte text", kLe, kEvalInvalidCode, ""},
#endif
      {"no mark is utf-8", std::string(kText), kEvalSuccess, kText},
      {"zero byte in the first line", std::string("ab\0cd\r\nef", 9), kEvalSuccess, "ab"},
      {"zero byte first", std::string("\0ab", 3), kEvalSuccess, ""},
      {"invalid utf-8", "ok \xFF\xFE here", kEvalInvalidCode, ""},
      {"cut utf-8 sequence at the end", "ok \xE2\x82", kEvalInvalidCode, ""},
      {"empty file", "", kEvalInvalidCode, ""},
  };
  // Every row rewrites the same file and uses a fresh loose field, so no stamp or earlier value
  // carries over.
  for (const DecodeRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto f = loose(file("t.txt", row.bytes));
    EXPECT_EQ(run(f.get()), row.status);
    if (row.status == kEvalSuccess) {
      EXPECT_EQ(U(text(f.get())), row.text);
    }
  }
}

#ifndef TALLYVER_R16
// A character past U+FFFF keeps the two UTF-16 units a wide string holds it in on Windows,
// whether the file has it as UTF-16 or as UTF-8.
TEST_F(TextFileTest, ASurrogatePairStaysTwoUnits) {
  // The same character in three encodings; each must give the same two wide units.
  const std::pair<const char*, std::string> files[] = {
      {"utf-16 little-endian", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)},
      {"utf-16 big-endian", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6)},
      {"utf-8", "\xF0\x9F\x98\x80"},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    auto f = loose(file("pair.txt", bytes));
    ASSERT_EQ(run(f.get()), kEvalSuccess);
    const CString value = text(f.get());
    ASSERT_EQ(value.GetLength(), 2);
    EXPECT_EQ(static_cast<unsigned>(value[0]), 0xD83Du);
    EXPECT_EQ(static_cast<unsigned>(value[1]), 0xDE00u);
    EXPECT_EQ(U(value), "\xF0\x9F\x98\x80");
  }
}
#endif

TEST_F(TextFileTest, MissingFileShowsMessageWithFullPath) {
  db->setFileName(T((root / "drawing.dwg").string().c_str()));
  for (const char* path : {"absent.txt", "@absent.txt"}) {
    SCOPED_TRACE(path);
    // With '@' the code carries the absolute path; otherwise it is relative and is resolved
    // against the drawing's folder. Both must report the full path.
    std::string code = path[0] == '@' ? (root / "absent.txt").string() : path;
    auto f = loose(code);
    // A missing file is not an error status: the field succeeds and shows the message as its text.
    EXPECT_EQ(run(f.get()), kEvalSuccess);
    EXPECT_EQ(U(text(f.get())), (root / "absent.txt").string() + " is not found.");
  }
}

TEST_F(TextFileTest, RelativePathReadsBesideTheWorkingDrawing) {
  fs::create_directories(root / "notes");
  file("notes/n.txt", "beside");
  db->setFileName(T((root / "drawing.dwg").string().c_str()));
  auto f = loose("notes/n.txt");
  EXPECT_EQ(run(f.get()), kEvalSuccess);
  EXPECT_EQ(U(text(f.get())), "beside");

  // A name with no folder leaves nothing to resolve against, so the invalid code is returned.
  db->setFileName(_T("drawing.dwg"));  // never saved: no folder to be relative to
  auto g = loose("notes/n.txt");
  EXPECT_EQ(run(g.get()), kEvalInvalidCode);
}

TEST_F(TextFileTest, UnchangedFileIsNotReadAgainTouchedFileIs) {
  std::string path = file("c.txt", "first");
  AcDbField* f = residentField(path);
  // Read counter before the first evaluation, which must open the file once and leave a stamp in
  // xdata.
  long reads = standin::filesOpenedForReading();
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(standin::filesOpenedForReading(), reads + 1);
  resbuf* rb = f->xData(kTimestampAppName);
  ASSERT_NE(rb, nullptr);
  acutRelRb(rb);

  // Same size and time: the value kept on the field is shown, the file is not read.
  auto time = fs::last_write_time(path);
  // "first" and "other" are both five bytes, and restoring the old time makes the file look
  // unchanged.
  file("c.txt", "other");
  fs::last_write_time(path, time);
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(standin::filesOpenedForReading(), reads + 1);
  EXPECT_EQ(U(text(f)), "first");

  // One second later: read again.
  fs::last_write_time(path, time + std::chrono::seconds(1));
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(standin::filesOpenedForReading(), reads + 2);
  EXPECT_EQ(U(text(f)), "other");
  f->close();
}

TEST_F(TextFileTest, FieldOutsideTheDrawingIsReadEveryTime) {
  auto f = loose(file("p.txt", "preview"));
  long reads = standin::filesOpenedForReading();
  // Both runs read because a field outside the drawing never keeps a stamp.
  run(f.get());
  run(f.get());
  EXPECT_EQ(standin::filesOpenedForReading(), reads + 2);
}

TEST_F(TextFileTest, FailedReadWritesNoStamp) {
  std::string path = file("e.txt", "");
  AcDbField* f = residentField(path);
  // An empty file fails, and a failed read must leave no stamp behind.
  EXPECT_EQ(run(f), kEvalInvalidCode);
  resbuf* rb = f->xData(kTimestampAppName);
  EXPECT_EQ(rb, nullptr);
  if (rb) acutRelRb(rb);
  // Filled in later with the same time: read, not taken from a stamp.
  auto time = fs::last_write_time(path);
  file("e.txt", "now");
  fs::last_write_time(path, time);
  // With no stamp present, the same file time cannot spare the read, so the new contents appear.
  EXPECT_EQ(run(f), kEvalSuccess);
  EXPECT_EQ(U(text(f)), "now");
  f->close();
}

}  // namespace

// As a user makes it: the code typed into multiline text holds a text field whose child reads
// the file. The child is an object of the drawing, so its stamp spares later reads, also in the
// drawing saved and read back.
TEST_F(TextFileTest, FieldTypedIntoTextReadsOnceAndKeepsItsStampInTheSavedDrawing) {
  AsdkEvaluatorLoader loader;
  // The loader lets the field engine find the evaluator for the text field named in the code.
  acdbGetFieldEngine()->registerEvaluatorLoader(&loader);
  std::string path = file("typed.txt", "typed");
  CString code = CString(_T("Note: %<\\TextField ")) + T(path.c_str()) + _T(">%");
  auto* mtext = new AcDbMText;
  mtext->setContents(code);
  AcDbObjectId textId = addToModelSpace(mtext);
  ASSERT_EQ(acdbOpenObject(mtext, textId, AcDb::kForWrite), Acad::eOk);
  auto* field = new AcDbField(code, true);
  AcDbObjectId fieldId;
  ASSERT_EQ(mtext->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  field->close();
  mtext->close();
  AcDbObjectIdArray ids;
  ids.append(textId);
  // Counts files opened for reading during one demand evaluation of the text in the given
  // database.
  auto readsWhenEvaluated = [&](AcDbDatabase* in) {
    long before = standin::filesOpenedForReading();
    acdbEvaluateFields(ids, AcDbField::kDemand, in);
    return standin::filesOpenedForReading() - before;
  };
  // The first evaluation reads the file and stamps the child field; the second finds the stamp
  // matching and reads nothing.
  EXPECT_EQ(readsWhenEvaluated(db), 1);
  EXPECT_EQ(readsWhenEvaluated(db), 0);
  ASSERT_EQ(acdbOpenObject(field, fieldId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(U(standin::fieldValueText(field)), "Note: typed");
  field->close();

  std::string saved = (root / "typed.dwg").string();
  ASSERT_EQ(db->saveAs(T(saved.c_str())), Acad::eOk);
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDwgFile(T(saved.c_str())), Acad::eOk);
  // Points ids at the same text in the reopened drawing through its handle, since object ids
  // differ between databases.
  ASSERT_EQ(reopened.getAcDbObjectId(ids[0], false, textId.handle()), Acad::eOk);
  // The stamp was saved with the drawing, so the reopened copy still spares the read.
  EXPECT_EQ(readsWhenEvaluated(&reopened), 0);

  // Two seconds later the stamp no longer matches and the file is read again.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
  EXPECT_EQ(readsWhenEvaluated(&reopened), 1);
  acdbGetFieldEngine()->unregisterEvaluatorLoader(&loader);
}

namespace {

// A field's second evaluation, its file unchanged, costs one status query of that file, whichever
// way the code names it; a relative path looks for the drawing's folder once per batch.
struct PathFormRow {
  const char* name;
  const char* path;  // "@" stands for the drawing's folder
  bool relative;
};
void PrintTo(const PathFormRow& r, std::ostream* os) {
  *os << r.name;
}

class StatusQueriesPerField : public TextFileTest, public ::testing::WithParamInterface<PathFormRow> {};

TEST_P(StatusQueriesPerField, SecondBatchQueriesEachFileOnce) {
  const PathFormRow& row = GetParam();
  AsdkEvaluatorLoader loader;
  AsdkFieldReactor reactor;
  acdbGetFieldEngine()->registerEvaluatorLoader(&loader);
  acdbAddFieldReactor(&reactor);
  const fs::path folder = root / "drawings";
  fs::create_directories(folder);
  // Two n.txt files with different text, one in the drawing's folder and one above it, so
  // "../n.txt" visibly picks the parent.
  std::ofstream(folder / "n.txt", std::ios::binary) << "beside";
  std::ofstream(root / "n.txt", std::ios::binary) << "above";
  db->setFileName(T((folder / "drawing.dwg").string().c_str()));
  std::string path = row.path;
  // '@' becomes the drawing folder, giving the full-path form of the same file.
  if (path[0] == '@') path = folder.string() + path.substr(1);

  // Three texts, each with its own field under the same code, all pointing to one file.
  const int kFields = 3;
  AcDbObjectIdArray ids;
  AcDbObjectId firstField;
  for (int i = 0; i < kFields; ++i) {
    CString code = CString(_T("%<\\TextField ")) + T(path.c_str()) + _T(">%");
    auto* mtext = new AcDbMText;
    mtext->setContents(code);
    ids.append(addToModelSpace(mtext));
    ASSERT_EQ(acdbOpenObject(mtext, ids.last(), AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(code, true);
    AcDbObjectId fieldId;
    ASSERT_EQ(mtext->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    if (i == 0) firstField = fieldId;
    field->close();
    mtext->close();
  }
  // The first batch reads the file and writes stamps; the counters are taken only after it.
  acdbEvaluateFields(ids, AcDbField::kDemand, db);
  const long reads = standin::filesOpenedForReading(), queries = standin::fileStatusQueries();
  acdbEvaluateFields(ids, AcDbField::kDemand, db);
  EXPECT_EQ(standin::filesOpenedForReading(), reads);
  // Each field queries its file once, and a relative path adds one query for the drawing's folder:
  // three fields give 3 queries full, 4 relative.
  EXPECT_EQ(standin::fileStatusQueries() - queries, kFields + (row.relative ? 1 : 0));

  AcDbField* field = nullptr;
  ASSERT_EQ(acdbOpenObject(field, firstField, AcDb::kForRead), Acad::eOk);
  // Only "../n.txt" resolves to the parent folder's file; every other form names the one beside
  // the drawing.
  EXPECT_EQ(U(standin::fieldValueText(field)), row.path == std::string("../n.txt") ? "above" : "beside");
  field->close();
  // The reactor and loader are removed before they go out of scope at the end of the test.
  acdbRemoveFieldReactor(&reactor);
  acdbGetFieldEngine()->unregisterEvaluatorLoader(&loader);
}

// clang-format off
const PathFormRow kPathForms[] = {
  {"full",      "@/n.txt",  false},
  {"dot",       "./n.txt",  true},
  {"up",        "../n.txt", true},
  {"bare name", "n.txt",    true},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Forms, StatusQueriesPerField, ::testing::ValuesIn(kPathForms));

}  // namespace
