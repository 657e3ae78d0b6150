// Batch insertion over drawings on disk and open documents: what each drawing looks like after
// the run (read back from its file), the one line printed for it, and that the current document
// is only changed when it is the drawing listed.
#include "fielddialog/FieldDialogFixture.h"
#include "HostFixture.h"
#include "InsertFieldsIntoDrawing.h"
#include "TallyverGlobals.h"
#include "TempPath.h"
#include "SymbolRecords.h"
#include "acutmem.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbfield.h"
#include "dbobjiter.h"
#include "standin_dbtext.h"
#include <gmock/gmock.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

constexpr const ACHAR* kCode = _T("%<\\AcVar Filename>%");

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// DOOR references with a SIZE and a NOTE attribute: two in model space, one in paper space.
void addDoors(AcDbDatabase* db) {
  AcDbObjectId door =
      addBlockRecord(db, _T("DOOR"),
                     {new AcDbAttributeDefinition(AcGePoint3d(), _T("1"), _T("SIZE"), _T("Size")),
                      new AcDbAttributeDefinition(AcGePoint3d(), _T("n"), _T("NOTE"), _T("Note"))});
  const AcDbObjectId spaces[] = {db->modelSpaceId(), db->modelSpaceId(), db->paperSpaceId()};
  for (const AcDbObjectId& space : spaces) {
    AcDbObjectId id = appendTo(space, new AcDbBlockReference(AcGePoint3d(), door));
    AcDbBlockReference* ref = nullptr;
    EXPECT_EQ(acdbOpenObject(ref, id, AcDb::kForWrite), Acad::eOk);
    for (const ACHAR* tag : {_T("SIZE"), _T("NOTE")}) {
      auto* attribute = new AcDbAttribute(AcGePoint3d(), _T("old"), tag);
      EXPECT_EQ(ref->appendAttribute(attribute), Acad::eOk);
      attribute->close();
    }
    ref->close();
  }
}

// "TAG=code" for each attribute of each reference in model space and paper space ("TAG=-" for
// one without a field), in drawing order.
std::vector<std::string> attributeFields(AcDbDatabase* db) {
  std::vector<std::string> out;
  for (const AcDbObjectId& space : {db->modelSpaceId(), db->paperSpaceId()}) {
    AcDbBlockTableRecord* record = nullptr;
    EXPECT_EQ(acdbOpenObject(record, space, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbObjectIterator* attributes = ref->attributeIterator();
      for (; !attributes->done(); attributes->step()) {
        AcDbAttribute* attr = nullptr;
        EXPECT_EQ(acdbOpenObject(attr, attributes->objectId(), AcDb::kForRead), Acad::eOk);
        std::string line = U(attr->tagConst()) + "=";
        AcDbField* field = nullptr;
        if (attr->getField(_T("TEXT"), field, AcDb::kForRead) == Acad::eOk) {
          ACHAR* code = field->getFieldCode(
              static_cast<AcDbField::FieldCodeFlag>(AcDbField::kFieldCode | AcDbField::kAddMarkers));
          line += U(code);
          acutDelString(code);
          field->close();
        } else {
          line += "-";
        }
        out.push_back(line);
        attr->close();
      }
      delete attributes;
      ref->close();
    }
    delete it;
    record->close();
  }
  return out;
}

std::vector<std::string> fieldsInFile(const std::string& path) {
  AcDbDatabase db(false, true);
  EXPECT_EQ(db.readDwgFile(T(path.c_str())), Acad::eOk);
  return attributeFields(&db);
}

const std::vector<std::string> kNoFields = {"SIZE=-", "NOTE=-", "SIZE=-", "NOTE=-", "SIZE=-", "NOTE=-"};
const std::vector<std::string> kSizeFields = {"SIZE=%<\\AcVar Filename>%", "NOTE=-",
                                              "SIZE=%<\\AcVar Filename>%", "NOTE=-",
                                              "SIZE=%<\\AcVar Filename>%", "NOTE=-"};

enum class Listed { kMissing, kUnreadable, kUnsaveableFolder, kSaved, kCurrentDocument, kOpenDocument };

struct InsertRow {
  const char* name;
  Listed listed;
  const char* printed;  // {path} stands for the drawing's path
  bool fieldsOnDisk;    // the file on disk holds the fields after the run
};
void PrintTo(const InsertRow& r, std::ostream* os) {
  *os << r.name;
}

class InsertFields : public HostFixture, public ::testing::WithParamInterface<InsertRow> {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    m_previousModule = g_moduleInstance;
    g_moduleInstance = pluginResources();
    acDocManager->pushResourceHandle(g_moduleInstance);
    addDoors(db);
    fieldMap.SetAt(_T("DOOR*SIZE"), kCode);
  }
  void TearDown() override {
    chmod(m_temp.path().c_str(), 0755);
    acDocManager->popResourceHandle();
    g_moduleInstance = m_previousModule;
    HostFixture::TearDown();
  }
  // A drawing of doors saved at path by a database of its own.
  static void writeDrawing(const std::string& path) {
    AcDbDatabase side;
    addDoors(&side);
    ASSERT_EQ(side.saveAs(T(path.c_str())), Acad::eOk);
  }

  ScopedTempDir m_temp{"insertfields"};
  CMapStringToString fieldMap;

 private:
  HMODULE m_previousModule = nullptr;
};
}  // namespace

TEST_P(InsertFields, ChangesOnlyTheListedDrawing) {
  const InsertRow& row = GetParam();
  const std::string path = m_temp.path() + "/listed.dwg";
  AcApDocument* other = nullptr;
  switch (row.listed) {
    case Listed::kMissing:
      break;
    case Listed::kUnreadable:
      std::ofstream(path) << "not a drawing";
      break;
    case Listed::kUnsaveableFolder:
      writeDrawing(path);
      chmod(m_temp.path().c_str(), 0555);
      break;
    case Listed::kSaved:
      writeDrawing(path);
      break;
    case Listed::kCurrentDocument:
      ASSERT_EQ(db->saveAs(T(path.c_str())), Acad::eOk);
      break;
    case Listed::kOpenDocument: {
      writeDrawing(path);
      CString error;
      other = standin::openDocument(T(path.c_str()), error);
      ASSERT_TRUE(other) << U(error);
      acDocManager->setCurDocument(doc);
      break;
    }
  }
  const std::string before = fileBytes(path);
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  output.clear();

  insertFieldsIntoDrawing(&fieldMap, T(path.c_str()));

  std::string printed = row.printed;
  printed.replace(printed.find("{path}"), 6, path);
  EXPECT_EQ(output.substr(output.rfind('\n')), printed) << output;
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), working);
  EXPECT_EQ(acDocManager->curDocument(), doc);
  EXPECT_EQ(attributeFields(db), row.listed == Listed::kCurrentDocument ? kSizeFields : kNoFields);
  if (other) {
    EXPECT_EQ(attributeFields(other->database()), kSizeFields);
  }
  if (row.fieldsOnDisk) {
    EXPECT_EQ(fieldsInFile(path), kSizeFields);
  } else {
    EXPECT_EQ(fileBytes(path), before);
  }
  // A saved drawing leaves the one it replaced beside it as its backup, so that the batch can be
  // taken back; nothing else is left there (no temporary file of a failed save).
  const std::string backup = m_temp.path() + "/listed.bak";
  EXPECT_EQ(std::filesystem::exists(backup), row.fieldsOnDisk);
  if (row.fieldsOnDisk) {
    EXPECT_EQ(fileBytes(backup), before);
  }
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_temp.path())) files += entry.exists();
  EXPECT_EQ(files, (row.listed == Listed::kMissing ? 0u : 1u) + (row.fieldsOnDisk ? 1u : 0u));
}

// clang-format off
const InsertRow kInsertRows[] = {
    {"Missing", Listed::kMissing, "\nCannot find {path}.", false},
    {"Unreadable", Listed::kUnreadable, "\nFailed to open {path}: eBadDwgHeader.", false},
    {"UnsaveableFolder", Listed::kUnsaveableFolder, "\nFailed to save {path}: eFileAccessErr.", false},
    {"Saved", Listed::kSaved, "\nSuccessfully update {path}.", true},
    // Changed where the user sees it, and left for the user to save.
    {"CurrentDocument", Listed::kCurrentDocument, "\nSuccessfully update {path}.", false},
    {"OpenDocument", Listed::kOpenDocument, "\nSuccessfully update {path}.", false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Drawings, InsertFields, ::testing::ValuesIn(kInsertRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The map is keyed exactly as the rows were typed: a block or tag in another case matches nothing.
struct KeyRow {
  const ACHAR* key;
  bool matches;
};
class InsertFieldsKeys : public InsertFields {};

TEST_F(InsertFieldsKeys, MatchWithCase) {
  const KeyRow rows[] = {{_T("DOOR*SIZE"), true}, {_T("door*SIZE"), false}, {_T("DOOR*size"), false}};
  const std::string path = m_temp.path() + "/listed.dwg";
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(U(row.key));
    writeDrawing(path);
    CMapStringToString map;
    map.SetAt(row.key, kCode);
    insertFieldsIntoDrawing(&map, T(path.c_str()));
    EXPECT_EQ(fieldsInFile(path), row.matches ? kSizeFields : kNoFields);
  }
}
