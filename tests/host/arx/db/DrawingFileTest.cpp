// Drawing files: a drawing comes back as it was saved; a file that does not parse, or whose
// blocks or owners come back on themselves, changes nothing; a handle seed is mended.
#include "TempPath.h"
#include "standin_dbaccess.h"
#include "standin_drawingfiles.h"
#include "HostFixture.h"
#include "dbline.h"
#include "dbfield.h"
#include "dbents.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include "standin_dbtext.h"

namespace {
class DrawingFile : public HostFixture {
 protected:
  std::string path(const char* name) { return temp.path() + "/" + name; }
  ScopedTempDir temp{"drawing-file"};
};
}  // namespace

// The drawing is read back into a second database and the text is found there by its handle,
// because object ids belong to one database while handles travel with the file.
TEST_F(DrawingFile, RoundTripKeepsEntitiesFieldsAndExtendedData) {
  auto* text = new AcDbMText();
  text->setContents(_T("%<\\AcArea Object(<1F>)>%"));
  AcDbObjectId textId = addToModelSpace(text);
  // The text is opened again for write so that setField can attach the field; the close at the end
  // of the setup pairs with this open.
  ASSERT_EQ(acdbOpenObject(text, textId, AcDb::kForWrite), Acad::eOk);
  auto* field = new AcDbField(_T("Area: %<\\AcArea Object(<1F>) \\f \"%lu2\">%"), true);
  AcDbObjectId fieldId;
  ASSERT_EQ(text->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  AcValue data(_T("Object(<1F>)"));
  // The data is stored on the field's first child under "AcArea Data" and later read back under
  // "acarea data", so the read expects the key to match without regard to case.
  standin::fieldChild(field, 0)->setData(_T("AcArea Data"), &data);
  acdbRegApp(_T("APP"));
  // The application name is registered just above, before setXData runs. The list holds the
  // application name (1001), then a string (1000) and a real (1040), and RTNONE ends it.
  resbuf* rb = acutBuildList(1001, _T("APP"), 1000, _T("stamp"), 1040, 2.5, RTNONE);
  ASSERT_EQ(field->setXData(rb), Acad::eOk);
  acutRelRb(rb);
  field->close();
  text->close();
  ASSERT_EQ(db->saveAs(T(path("roundtrip.dwg").c_str())), Acad::eOk);

  // With false, the database is built empty, so every object in it comes from the file.
  AcDbDatabase copy(false);
  ASSERT_EQ(copy.readDwgFile(T(path("roundtrip.dwg").c_str())), Acad::eOk);
  AcDbObjectId copyText;
  // Passing false means the handle is only looked up and no new id is made for it; eOk shows that
  // the text kept its handle through the file.
  ASSERT_EQ(copy.getAcDbObjectId(copyText, false, textId.handle()), Acad::eOk);
  AcDbMText* t2 = nullptr;
  ASSERT_EQ(acdbOpenObject(t2, copyText, AcDb::kForRead), Acad::eOk);
  // contents() hands back a new string that the caller owns, which is why acutDelString follows.
  ACHAR* contents = t2->contents();
  EXPECT_EQ(U(contents), "%<\\AcArea Object(<1F>)>%");
  acutDelString(contents);
  AcDbField* f2 = nullptr;
  ASSERT_EQ(t2->getField(_T("TEXT"), f2, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(f2->isTextField());
  ASSERT_EQ(f2->childCount(), 1);
  // The child's code is checked in two views: field code with markers gives the whole code
  // including its format option, while evaluated children with options stripped give only the
  // object argument.
  EXPECT_EQ(U(standin::fieldCode(standin::fieldChild(f2, 0), AcDbField::kFieldCode | AcDbField::kAddMarkers)),
            "%<\\AcArea Object(<1F>) \\f \"%lu2\">%");
  EXPECT_EQ(U(standin::fieldCode(standin::fieldChild(f2, 0),
                                 AcDbField::kEvaluatedChildren | AcDbField::kStripOptions)),
            "Object(<1F>)");
  AcValue back;
  ASSERT_EQ(standin::fieldChild(f2, 0)->getData(_T("acarea data"), &back), Acad::eOk);
  EXPECT_EQ(U(CString(static_cast<const ACHAR*>(back))), "Object(<1F>)");
  // xData for "APP" returns that application's group, which starts with its 1001 name. The string
  // is therefore at rbnext and the real at rbnext->rbnext.
  resbuf* x = f2->xData(_T("APP"));
  ASSERT_NE(x, nullptr);
  ASSERT_NE(x->rbnext, nullptr);
  EXPECT_EQ(U(x->rbnext->resval.rstring), "stamp");
  EXPECT_DOUBLE_EQ(x->rbnext->rbnext->resval.rreal, 2.5);
  acutRelRb(x);
  f2->close();
  t2->close();
  // New handles continue after the saved ones.
  AcDbObjectId fresh;
  auto* more = new AcDbText();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, copy.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ms->appendAcDbEntity(fresh, more);
  ms->close();
  more->close();
  // A non-null stub shows that the read database really holds an object under the new handle.
  EXPECT_FALSE(standin::DbAccess::stubFor(&copy, fresh.handle()) == nullptr);
  // The new handle lies above the field's saved handle, so reading did not start the handle seed
  // again below objects that came from the file.
  EXPECT_TRUE(fieldId.handle() < fresh.handle());
}

// Each body fails at a different stage: JSON syntax, the format tag, an unknown class, and a
// handle that does not parse ("zz"). After every one, the text that was open before and the file
// name must be unchanged.
TEST_F(DrawingFile, CorruptFilesAreRefusedWholeAndChangeNothing) {
  const char* corrupt[] = {
      "{ not json",
      R"({"format": "something else"})",
      R"({"format": "cadhost-drawing", "objects": [{"handle": "1", "class": "NoSuchClass"}]})",
      R"({"format": "cadhost-drawing", "objects": [{"handle": "zz", "class": "AcDbText"}]})",
  };
  AcDbObjectId textId = addToModelSpace(new AcDbText(AcGePoint3d(), _T("keep me")));
  CString before = db->fileName();
  for (const char* body : corrupt) {
    SCOPED_TRACE(body);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before readDwgFile opens it.
    std::ofstream(path("corrupt.dwg")) << body;
    // Output is cleared on each pass so that the search only sees the message for this file.
    output.clear();
    EXPECT_EQ(db->readDwgFile(T(path("corrupt.dwg").c_str())), Acad::eBadDwgHeader);
    EXPECT_NE(output.find("cannot be read"), std::string::npos);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, textId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(U(t->textStringConst()), "keep me");
    t->close();
    EXPECT_EQ(U(CString(db->fileName())), U(before));
  }
  // A path that does not exist is reported as eFileNotFound, not as a bad header.
  EXPECT_EQ(db->readDwgFile(_T("/no/such/file.dwg")), Acad::eFileNotFound);
}

// Each key of a record is read by its type: a key of the wrong type refuses the whole file, and a
// missing key leaves the class's default.
TEST_F(DrawingFile, RecordKeysOfTheWrongTypeAreRefusedAndMissingOnesTakeDefaults) {
  AcDbObjectId lineId = addToModelSpace(new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)));
  ASSERT_EQ(db->saveAs(T(path("typed.dwg").c_str())), Acad::eOk);
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(path("typed.dwg")));
  AcDbHandle lineHandle = lineId.handle();
  std::string handle = U(standin::handleText(lineHandle));
  // The lambda returns a reference into the given document, so assignments through it edit that
  // document. It throws when no record has the handle, which fails the test instead of quietly
  // editing nothing.
  auto lineRecord = [&](nlohmann::json& drawing) -> nlohmann::json& {
    for (nlohmann::json& o : drawing["objects"])
      if (o["handle"] == handle) return o;
    throw std::runtime_error("no line record");
  };
  // Each value has a JSON type other than the one its key is read as: a number for the layer name,
  // a string for the color or the start point, and so on.
  const std::pair<const char*, nlohmann::json> wrongTypes[] = {
      {"layer", 7}, {"color", "red"}, {"start", "1,2"}, {"normal", 1.0}, {"thickness", "thick"},
  };
  for (const auto& [key, value] : wrongTypes) {
    SCOPED_TRACE(key);
    // Each pass starts from a fresh copy of the saved drawing, so only one key is wrong per read.
    nlohmann::json bad = saved;
    lineRecord(bad)[key] = value;
    std::ofstream(path("typed-bad.dwg")) << bad.dump();
    EXPECT_EQ(db->readDwgFile(T(path("typed-bad.dwg").c_str())), Acad::eBadDwgHeader);
  }

  nlohmann::json sparse = saved;
  // The start point is kept and the other keys are removed. The expectations below are the
  // defaults: layer "0", color 256, normal along Z, thickness 0, and the end point at the origin.
  for (const char* key : {"layer", "color", "normal", "thickness", "end"}) lineRecord(sparse).erase(key);
  std::ofstream(path("typed-sparse.dwg")) << sparse.dump();
  // The read replaces what db held, so the line is found again by its handle and not by its old
  // id.
  ASSERT_EQ(db->readDwgFile(T(path("typed-sparse.dwg").c_str())), Acad::eOk);
  AcDbObjectId readId;
  ASSERT_EQ(db->getAcDbObjectId(readId, false, lineHandle), Acad::eOk);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, readId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(U(standin::layerName(line)), "0");
  EXPECT_EQ(line->colorIndex(), 256);
  EXPECT_TRUE(line->normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_EQ(line->thickness(), 0.0);
  EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d::kOrigin));
  line->close();
  for (const char* name : {"typed.dwg", "typed-bad.dwg", "typed-sparse.dwg"}) std::remove(path(name).c_str());
}

TEST_F(DrawingFile, FailedSaveLeavesTheOldFile) {
  ASSERT_EQ(db->saveAs(T(path("kept.dwg").c_str())), Acad::eOk);
  // The first save's bytes are captured before the failing save, so they can be compared
  // afterward.
  std::ifstream in(path("kept.dwg"));
  std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The folder does not exist, so the save fails with eFileAccessErr, and kept.dwg must come
  // through it byte for byte.
  EXPECT_EQ(db->saveAs(_T("/no/such/folder/x.dwg")), Acad::eFileAccessErr);
  std::ifstream again(path("kept.dwg"));
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), original);
}

// Files that once crashed the reader or were taken with their damage: each is refused whole,
// with the reason among the file's other errors.
TEST_F(DrawingFile, DamagedFilesSentByOthersAreRefused) {
  // Each file sits under TEST_SOURCE_DIR/fixtures/reproducers and is paired with the text its
  // refusal must put in output.
  const std::pair<const char*, const char*> files[] = {
      {"dwg-duplicate-handle-leak.dwg", "two objects under handle 2"},
      {"dwg-duplicate-handle-accepted.dwg", "two objects under handle 100"},
      {"dwg-evaloption-out-of-range.dwg", "bad evalOption 64"},
      {"dwg-float-for-integer.dwg", "bad integer color"},
      {"dwg-field-code-recursion.dwg", "cannot be read"},
  };
  AcDbObjectId textId = addToModelSpace(new AcDbText(AcGePoint3d(), _T("keep me")));
  for (const auto& [name, reason] : files) {
    SCOPED_TRACE(name);
    output.clear();
    std::string file = std::string(TEST_SOURCE_DIR) + "/fixtures/reproducers/" + name;
    EXPECT_EQ(db->readDwgFile(T(file.c_str())), Acad::eBadDwgHeader);
    EXPECT_NE(output.find(reason), std::string::npos) << output;
    // The text added before the reads must still be valid after every refused read.
    EXPECT_TRUE(textId.isValid());
  }
}

// Integers and enums are taken only when they are integers in range; nothing is cast.
TEST_F(DrawingFile, NumbersOutOfTheirRangeAreRefused) {
  // The line carries the color rows and the field carries the evalOption rows. Posting the field
  // gives it a record of its own in the saved file.
  AcDbObjectId lineId = addToModelSpace(new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0)));
  auto* field = new AcDbField(_T("%<\\AcVar Date>%"));
  AcDbObjectId fieldId;
  ASSERT_EQ(field->postInDatabase(db), Acad::eOk);
  fieldId = field->objectId();
  field->close();
  ASSERT_EQ(db->saveAs(T(path("ranges.dwg").c_str())), Acad::eOk);
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(path("ranges.dwg")));
  auto record = [](nlohmann::json& drawing, const AcDbObjectId& id) -> nlohmann::json& {
    for (nlohmann::json& o : drawing["objects"])
      if (o["handle"] == U(standin::handleText(id.handle()))) return o;
    throw std::runtime_error("no record");
  };
  struct Row {
    const char* name;
    AcDbObjectId id;
    const char* key;
    nlohmann::json value;
    const char* reason;
  };
  // 3.3e120 and 1.5 are not integers, and neither is 18446744073709551615u as these rows expect,
  // so all three report "bad integer color". 40000000000 is an integer too large for a color and
  // reports "bad color". Both 64 and -1 fall outside the evalOption enum.
  const Row rows[] = {
      {"FloatForInteger", lineId, "color", 3.3e120, "bad integer color"},
      {"FractionForInteger", lineId, "color", 1.5, "bad integer color"},
      {"HugeUnsigned", lineId, "color", 18446744073709551615u, "bad integer color"},
      {"IntegerPastItsType", lineId, "color", 40000000000, "bad color"},
      {"EvalOptionPastTheEnum", fieldId, "evalOption", 64, "bad evalOption 64"},
      {"EvalOptionNegative", fieldId, "evalOption", -1, "bad evalOption -1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    nlohmann::json bad = saved;
    record(bad, row.id)[row.key] = row.value;
    std::ofstream(path("ranges-bad.dwg")) << bad.dump();
    output.clear();
    EXPECT_EQ(db->readDwgFile(T(path("ranges-bad.dwg").c_str())), Acad::eBadDwgHeader);
    EXPECT_NE(output.find(row.reason), std::string::npos) << output;
  }
  nlohmann::json header = saved;
  // A fraction in a header field that is read as an integer refuses the file in the same way as
  // one in an object record.
  header["header"]["lunits"] = 2.5;
  std::ofstream(path("ranges-bad.dwg")) << header.dump();
  EXPECT_EQ(db->readDwgFile(T(path("ranges-bad.dwg").c_str())), Acad::eBadDwgHeader);
}

// The temporary a save writes is its own: one left by another host (here a folder in its way)
// neither stops the save nor is taken for it.
TEST_F(DrawingFile, SaveWritesItsOwnTemporary) {
  // A folder is placed under the name the drawing's path gets with ".tmp" added, so a save that
  // wrote its temporary there would fail or take the folder.
  std::filesystem::create_directory(path("shared.dwg.tmp"));
  ASSERT_EQ(db->saveAs(T(path("shared.dwg").c_str())), Acad::eOk);
  EXPECT_TRUE(std::filesystem::is_directory(path("shared.dwg.tmp")));
  int files = 0;
  // Every entry whose name starts with "shared.dwg" is counted: the drawing, the folder, and any
  // temporary the save left behind.
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    files += entry.path().filename().string().find("shared.dwg") == 0 ? 1 : 0;
  EXPECT_EQ(files, 2);  // the drawing and the other host's folder; no temporary left
}

struct BackupRow {
  // The row's label, which PrintTo shows in test output.
  const char* what;
  bool oldDrawing;     // a drawing is there before the save
  const char* before;  // what is at plan.bak before: "" nothing, "dir" a folder, else a file's text
  bool backup;         // the save asks for the backup
  // Whether saveAs is expected to return eOk and replace plan.dwg; otherwise eFileAccessErr and an
  // unchanged file are expected.
  bool saved;
  const char* after;  // what plan.bak holds: "" nothing, "dir", "old" the old drawing, else text
};
void PrintTo(const BackupRow& r, std::ostream* os) {
  *os << r.what;
}
class DrawingBackup : public DrawingFile, public ::testing::WithParamInterface<BackupRow> {};

// A save with the backup option keeps the drawing it replaces as plan.bak; a backup that cannot
// be made stops the save with nothing changed.
TEST_P(DrawingBackup, TheReplacedDrawingStaysBeside) {
  const BackupRow& r = GetParam();
  const std::string file = path("plan.dwg"), bak = path("plan.bak");
  // For a missing file the stream does not open, the iterator range is empty and slurp returns "".
  // That makes old empty for the row with no earlier drawing.
  auto slurp = [](const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  if (r.oldDrawing) {
    ASSERT_EQ(db->saveAs(T(file.c_str())), Acad::eOk);
  }
  const std::string old = slurp(file);
  if (std::string(r.before) == "dir")
    std::filesystem::create_directory(bak);
  else if (*r.before)
    std::ofstream(bak) << r.before;
  // A line is added so that the new save's bytes differ from the old file; comparing with old then
  // tells whether the save took place.
  addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  EXPECT_EQ(db->saveAs(T(file.c_str()), r.backup), r.saved ? Acad::eOk : Acad::eFileAccessErr);
  EXPECT_EQ(slurp(file) != old, r.saved);
  const std::string after = r.after;
  if (after.empty()) {
    EXPECT_FALSE(std::filesystem::exists(bak));
  } else if (after == "dir") {
    EXPECT_TRUE(std::filesystem::is_directory(bak));
  } else {
    // "old" means the backup must hold exactly the bytes of the drawing that the save replaced.
    EXPECT_EQ(slurp(bak), after == "old" ? old : after);
  }
  const auto files = std::distance(std::filesystem::directory_iterator(temp.path()), {});
  // The count is plan.dwg (if it existed or was saved) plus plan.bak (if one is expected). For "a
  // folder in the way" that is 1 + 1 = 2; any further entry is a leftover temporary.
  EXPECT_EQ(files, (r.oldDrawing || r.saved ? 1 : 0) + (after.empty() ? 0 : 1)) << "a temporary is left";
}

// clang-format off
const BackupRow kBackupRows[] = {
    {"kept",                     true,  "",      true,  true,  "old"},
    {"an older backup gives way", true,  "older", true,  true,  "old"},
    {"no option, no backup",     true,  "",      false, true,  ""},
    {"no option, older kept",    true,  "older", false, true,  "older"},
    {"a new drawing has none",   false, "",      true,  true,  ""},
    {"a folder in the way",      true,  "dir",   true,  false, "dir"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Saves, DrawingBackup, ::testing::ValuesIn(kBackupRows));

TEST_F(DrawingFile, ASaveAgainMovesTheFileTimeAndEveryReadIsCounted) {
  const std::string file = path("again.dwg");
  ASSERT_EQ(db->saveAs(T(file.c_str())), Acad::eOk);
  // The file time is captured between the two saves; the second save must move it at least two
  // seconds later.
  auto first = std::filesystem::last_write_time(file);
  ASSERT_EQ(db->saveAs(T(file.c_str())), Acad::eOk);
  // Within one second of the first save, readers still see a later file.
  EXPECT_GE(std::filesystem::last_write_time(file) - first, std::chrono::seconds(2));

  long before = standin::drawingFilesRead();
  // A second, empty database is used so that the reads counted here do not touch db.
  AcDbDatabase side(false, true);
  EXPECT_EQ(side.readDwgFile(T(file.c_str()), _SH_DENYNO), Acad::eOk);
  EXPECT_EQ(side.readDwgFile(T(path("missing.dwg").c_str())), Acad::eFileNotFound);
  std::ofstream(path("bad.dwg")) << "{";
  // The damaged file holds only "{". It is opened and fails to parse, unlike the missing file,
  // which is never opened.
  EXPECT_EQ(side.readDwgFile(T(path("bad.dwg").c_str())), Acad::eBadDwgHeader);
  // A missing file is never opened; a damaged one is.
  EXPECT_EQ(standin::drawingFilesRead() - before, 2);
}

// Each row pairs raw contents with the plain text expected from text(). The \P code becomes a
// newline, a font group keeps only its words, the stack \S1^2; becomes 1/2, \~ becomes a space,
// and escaped backslashes and braces become literal. contents() must still return the raw string.
TEST_F(DrawingFile, MultilineTextGivesItsPlainText) {
  struct Row {
    const char* contents;
    const char* plain;
  };
  const Row rows[] = {
      {"plain", "plain"},
      {"{\\fArial|b1;Bold} text\\Pnext", "Bold text\nnext"},
      {"1\\S1^2; inch\\~wide", "11/2 inch wide"},
      {"\\\\server\\{x\\}", "\\server{x}"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.contents);
    AcDbMText m;
    m.setContents(T(r.contents));
    ACHAR* plain = m.text();
    EXPECT_EQ(U(plain), r.plain);
    acutDelString(plain);
    ACHAR* contents = m.contents();
    EXPECT_EQ(U(contents), r.contents);
    acutDelString(contents);
  }
}

namespace {
// A drawing whose blocks nest four deep (model space shows A, A shows B, B shows C, C shows D),
// with a text in model space whose field has a child, saved to a file whose records a test then
// damages one at a time.
class DamagedDrawing : public DrawingFile {
 protected:
  // The handles, as text, of the records that the damage rows edit or name in their expected
  // messages.
  struct Handles {
    std::string a, b, d, refToC, refToD, line, textDictionary, field;
  };
  // Blocks A to D each hold a reference to the next, D holds a line, and model space holds a
  // reference to A together with a text carrying a field. The drawing is saved before keep is
  // added, so keep exists only in db; a read that replaced db in part would lose it.
  void SetUp() override {
    DrawingFile::SetUp();
    AcDbObjectId blocks[4];
    const ACHAR* names[] = {_T("A"), _T("B"), _T("C"), _T("D")};
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    for (int i = 0; i < 4; ++i) {
      auto* record = new AcDbBlockTableRecord();
      record->setName(names[i]);
      ASSERT_EQ(table->add(blocks[i], record), Acad::eOk);
      record->close();
    }
    table->close();
    // Opens the block for write, appends the entity, closes both and returns the new entity's
    // handle text.
    auto append = [](AcDbObjectId block, AcDbEntity* entity) {
      AcDbBlockTableRecord* record = nullptr;
      EXPECT_EQ(acdbOpenObject(record, block, AcDb::kForWrite), Acad::eOk);
      AcDbObjectId id;
      EXPECT_EQ(record->appendAcDbEntity(id, entity), Acad::eOk);
      record->close();
      entity->close();
      return text(id);
    };
    addToModelSpace(new AcDbBlockReference(AcGePoint3d(), blocks[0]));
    append(blocks[0], new AcDbBlockReference(AcGePoint3d(), blocks[1]));
    h.refToC = append(blocks[1], new AcDbBlockReference(AcGePoint3d(), blocks[2]));
    h.refToD = append(blocks[2], new AcDbBlockReference(AcGePoint3d(), blocks[3]));
    h.line = append(blocks[3], new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
    h.a = text(blocks[0]);
    h.b = text(blocks[1]);
    h.d = text(blocks[3]);
    auto* mtext = new AcDbMText();
    AcDbObjectId textId = addToModelSpace(mtext);
    ASSERT_EQ(acdbOpenObject(mtext, textId, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(_T("Date: %<\\AcVar Date>%"), true);
    AcDbObjectId fieldId;
    ASSERT_EQ(mtext->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    h.field = text(fieldId);
    // The text's extension dictionary exists once setField has run; its handle is kept so that a
    // row can make this dictionary's owner the field.
    h.textDictionary = text(mtext->extensionDictionary());
    field->close();
    mtext->close();
    ASSERT_EQ(db->saveAs(T(path("whole.dwg").c_str())), Acad::eOk);
    saved = nlohmann::json::parse(std::ifstream(path("whole.dwg")));
    keep = addToModelSpace(new AcDbText(AcGePoint3d(), _T("keep me")));
  }
  static std::string text(const AcDbObjectId& id) { return U(standin::handleText(id.handle())); }
  // Throws with the handle it could not find, so a bad row fails loudly instead of editing
  // nothing.
  static nlohmann::json& record(nlohmann::json& drawing, const std::string& handle) {
    for (nlohmann::json& o : drawing["objects"])
      if (o["handle"] == handle) return o;
    throw std::runtime_error("no record " + handle);
  }
  // Reads the saved drawing with the change into the database; what the host says is in output.
  Acad::ErrorStatus read(AcDbDatabase& into, const std::function<void(nlohmann::json&)>& change) {
    // The change is applied to a copy, so saved stays whole for the next row and the next test.
    nlohmann::json damaged = saved;
    change(damaged);
    std::ofstream(path("damaged.dwg")) << damaged.dump();
    output.clear();
    return into.readDwgFile(T(path("damaged.dwg").c_str()));
  }
  Handles h;
  nlohmann::json saved;
  AcDbObjectId keep;
};
}  // namespace

// Blocks that hold themselves and owners that lead round in a circle are refused whole, with
// what is wrong, and the drawing open before stays as it was.
TEST_F(DamagedDrawing, CyclesAndAHandleLeavingNoRoomAreRefused) {
  struct Row {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    std::string reason;
  };
  // BlockHoldingItself points the reference inside B at B. CycleThroughThreeBlocks points C's
  // reference at A, which gives A→B→C→A. HandleAtTheLargest moves the line to the largest handle
  // and lists it under D, so the handle is the only fault.
  const Row rows[] = {
      {"BlockHoldingItself", [&](nlohmann::json& d) { record(d, h.refToC)["block"] = h.b; },
       "block \"B\" holds itself"},
      {"BlockListingAReferenceToItself",
       [&](nlohmann::json& d) {
         // The reference stays owned by C, but B lists it: a walk down B meets B again.
         record(d, h.refToD)["block"] = h.b;
         record(d, h.b)["entities"].push_back(h.refToD);
       },
       "block \"B\" holds itself"},
      {"CycleThroughThreeBlocks", [&](nlohmann::json& d) { record(d, h.refToD)["block"] = h.a; },
       "block \"A\" holds itself through \"B\", \"C\""},
      {"FieldDictionaryOwnedByItsField",
       [&](nlohmann::json& d) { record(d, h.textDictionary)["owner"] = h.field; },
       "the owners of " + h.textDictionary + " come back to it through " + h.field},
      {"ObjectOwningItself", [&](nlohmann::json& d) { record(d, h.line)["owner"] = h.line; },
       "object " + h.line + " is its own owner"},
      {"HandleAtTheLargest",
       [&](nlohmann::json& d) {
         record(d, h.line)["handle"] = "FFFFFFFFFFFFFFFF";
         record(d, h.d)["entities"] = {"FFFFFFFFFFFFFFFF"};
       },
       "handle FFFFFFFFFFFFFFFF leaves no room for new handles"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(read(*db, row.change), Acad::eBadDwgHeader);
    EXPECT_NE(output.find("cannot be read: " + row.reason), std::string::npos) << output;
    // keep must be neither lost nor erased, which shows the refused read left db as it was.
    EXPECT_TRUE(keep.isValid());
    EXPECT_FALSE(keep.isErased());
  }
}

// A seed that is not above every handle is raised above them, as the host's audit mends it, and
// said so; a seed at the largest handle opens a full drawing that takes no new object but saves
// a file that reads again.
TEST_F(DamagedDrawing, HandleSeedsAreRaisedAboveEveryHandle) {
  Adesk::UInt64 largest = 0;
  // The largest handle in the saved file is what a mended seed is measured against.
  for (const nlohmann::json& o : saved["objects"])
    largest = std::max(largest, AcDbHandle(T(o["handle"].get<std::string>().c_str())).value());
  const std::string largestText = U(standin::handleText(AcDbHandle(largest)));
  const std::string above = U(standin::handleText(AcDbHandle(largest + 1)));
  struct Row {
    const char* name;
    std::string seed;
    std::string next;  // the handle the next object takes
    bool mended;
  };
  // Seeds at or below the largest handle, zero, or not parsable as a handle are all raised to one
  // above the largest. The seed F000, above every handle, is kept unchanged and produces no
  // message.
  const Row rows[] = {
      {"AtTheLargestHandle", largestText, above, true},
      {"BelowTheLargestHandle", "1", above, true},
      {"Null", "0", above, true},
      {"NoHandle", "xyz", above, true},
      {"AboveEveryHandle", "F000", "F000", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AcDbDatabase copy(false);
    // Each row reads into a fresh database with only the seed changed.
    ASSERT_EQ(read(copy, [&](nlohmann::json& d) { d["handseed"] = row.seed; }), Acad::eOk) << output;
    // The mending message must appear exactly when the row expects the seed to be raised, and it
    // must name the new seed.
    EXPECT_EQ(output.find("is not above every handle; it is set to " + above) != std::string::npos,
              row.mended)
        << output;
    auto* line = new AcDbLine();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, copy.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    ms->close();
    line->close();
    // The first object added after the read takes the seed's handle, which shows the seed that the
    // read left in place.
    EXPECT_EQ(text(id), row.next);
  }
}

TEST_F(DamagedDrawing, AFullSeedRefusesNewObjectsAndSavesWhatReadsAgain) {
  AcDbDatabase full(false);
  ASSERT_EQ(read(full, [](nlohmann::json& d) { d["handseed"] = "FFFFFFFFFFFFFFFF"; }), Acad::eOk) << output;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, full.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  // Both appends are refused with eOutOfRange and a null id, so a refused append does not move the
  // seed. Each line is deleted here because it never entered the database.
  for (int i = 0; i < 2; ++i) {
    auto* line = new AcDbLine();
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOutOfRange);
    EXPECT_TRUE(id.isNull());
    delete line;
  }
  ms->close();
  AcDbObjectId unknown;
  // Asking for an id at the largest handle with creation allowed is refused in the same way.
  EXPECT_EQ(full.getAcDbObjectId(unknown, true, AcDbHandle(~Adesk::UInt64(0))), Acad::eOutOfRange);
  ASSERT_EQ(full.saveAs(T(path("full.dwg").c_str())), Acad::eOk);
  AcDbDatabase again(false);
  EXPECT_EQ(again.readDwgFile(T(path("full.dwg").c_str())), Acad::eOk);
  // After saving and reading again, the seed is still the largest value.
  EXPECT_EQ(again.handseed().value(), ~Adesk::UInt64(0));
}
