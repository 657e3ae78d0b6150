// The value service of defined objects: the texts of attributes, texts and multiline texts of
// another drawing read from its file, each failure's message and status, one read refreshing
// every record of a drawing, the session list answering while the file time stays, and the
// current drawing read live.
#include "HostFixture.h"
#include "SymbolRecords.h"
#include "TempPath.h"
#include "DefinedObjectSession.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbcircle.h"
#include "standin_drawingfiles.h"
#include "registry_fixture.h"
#include "Registry.h"
#include "ScopedState.h"
#include "RegistrySettings.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include "standin_dbtext.h"

namespace {
namespace fs = std::filesystem;

// The handles of the objects of a drawing written by OtherDrawing.
struct Handles {
  CString text, mtext, attribute, circle, erased, layer;
};

class DefinedObjectValue : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    g_definedObjectSession.RemoveAll();
  }
  void TearDown() override {
    g_definedObjectSession.RemoveAll();
    HostFixture::TearDown();
  }

  static AcDbObjectId append(AcDbDatabase* target, AcDbEntity* entity) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, target->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    ms->close();
    entity->close();
    return id;
  }
  // A drawing with one object of each kind the service meets, written to path; the handles
  // are the same for every call, so a drawing can be written again with other texts.
  Handles writeOther(const fs::path& path, const char* suffix) {
    AcDbDatabase other;
    Handles h;
    h.text = standin::handleText(
        append(&other, new AcDbText(AcGePoint3d(), T((std::string("text ") + suffix).c_str()))).handle());
    h.mtext = standin::handleText(append(&other, new AcDbMText).handle());
    AcDbMText* mtext = nullptr;
    AcDbObjectId mtextId;
    other.getAcDbObjectId(mtextId, false, AcDbHandle(h.mtext));
    EXPECT_EQ(acdbOpenObject(mtext, mtextId, AcDb::kForWrite), Acad::eOk);
    mtext->setContents(T((std::string("{\\fArial|b1;bold} mtext\\P") + suffix).c_str()));
    mtext->close();
    AcDbObjectId block = addBlockRecord(&other, _T("DOOR"));
    AcDbObjectId refId = append(&other, new AcDbBlockReference(AcGePoint3d(), block));
    AcDbBlockReference* ref = nullptr;
    EXPECT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
    auto* attribute =
        new AcDbAttribute(AcGePoint3d(), T((std::string("attribute ") + suffix).c_str()), _T("SIZE"));
    AcDbObjectId attributeId;
    EXPECT_EQ(ref->appendAttribute(attributeId, attribute), Acad::eOk);
    attribute->close();
    ref->close();
    h.attribute = standin::handleText(attributeId.handle());
    h.circle =
        standin::handleText(append(&other, new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 1)).handle());
    AcDbObjectId erasedId = append(&other, new AcDbText(AcGePoint3d(), _T("gone")));
    AcDbEntity* gone = nullptr;
    EXPECT_EQ(acdbOpenObject(gone, erasedId, AcDb::kForWrite), Acad::eOk);
    gone->erase();
    gone->close();
    h.erased = standin::handleText(erasedId.handle());
    h.layer = standin::handleText(addLayerRecord(&other, _T("L1")).handle());
    EXPECT_EQ(other.saveAs(T(path.string().c_str())), Acad::eOk);
    return h;
  }
  // Sets the file's last-write time to a fixed moment plus seconds.
  void setFileTime(const fs::path& path, int seconds) {
    fs::last_write_time(path, m_base + std::chrono::seconds(seconds));
  }
  // The value service with a count of the drawing files it read.
  struct Answer {
    Acad::ErrorStatus status;
    std::string value;
    long reads;
  };
  Answer ask(const fs::path& drawing, const CString& handle) {
    long before = standin::drawingFilesRead();
    CString value = _T("unchanged");
    Acad::ErrorStatus es =
        getDefinedObjectValue(T(drawing.string().c_str()), handle, _T("TextString"), value);
    return {es, U(value), standin::drawingFilesRead() - before};
  }
  const CDefinedObject& record(const fs::path& drawing, const CString& handle) {
    INT_PTR i = g_definedObjectSession.Find(T(drawing.string().c_str()), handle);
    EXPECT_GE(i, 0);
    return g_definedObjectSession[i < 0 ? 0 : i];
  }

  ScopedTempDir temp{"definedobj"};
  fs::path other = fs::path(temp.path()) / "other.dwg";
  fs::file_time_type m_base = fs::file_time_type::clock::now() - std::chrono::hours(24);
};

struct TextRow {
  const char* name;
  CString Handles::*handle;
  const char* value;
  const char* type;
};
}  // namespace

TEST_F(DefinedObjectValue, ReadsEachKindOfObjectFromTheFile) {
  Handles h = writeOther(other, "one");
  // clang-format off
  const TextRow rows[] = {
      {"text", &Handles::text, "text one", "Text"},
      {"multiline text, formatting dropped", &Handles::mtext, "bold mtext\none", "M Text"},
      {"attribute", &Handles::attribute, "attribute one", "Attribute"},
      {"another entity", &Handles::circle, "Unsupported object and property.", "Circle"},
  };
  // clang-format on
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.name);
    Answer a = ask(other, h.*row.handle);
    EXPECT_EQ(a.status, Acad::eOk);
    EXPECT_EQ(a.value, row.value);
    EXPECT_EQ(U(record(other, h.*row.handle).m_type), row.type);
    EXPECT_EQ(U(record(other, h.*row.handle).m_value), row.value);
  }
}

TEST_F(DefinedObjectValue, EachFailureGivesItsMessage) {
  Handles h = writeOther(other, "one");
  fs::path garbage = fs::path(temp.path()) / "garbage.dwg";
  std::ofstream(garbage) << "not a drawing";
  fs::path missing = fs::path(temp.path()) / "missing.dwg";
  struct Row {
    const char* name;
    fs::path drawing;
    CString handle;
    Acad::ErrorStatus status;
    std::string value;
    bool recorded;
  };
  const Row rows[] = {
      {"no file", missing, h.text, Acad::eInvalidInput, "Cannot find " + missing.string() + ".", false},
      {"not a drawing", garbage, h.text, Acad::eBadDwgHeader, "Failed to read dwg: eBadDwgHeader.", false},
      {"no such handle", other, _T("FFFF"), Acad::eOk, "Failed to getAcDbObjectId: eUnknownHandle.", true},
      {"no handle at all", other, _T("zz"), Acad::eOk, "Failed to getAcDbObjectId: eNullHandle.", true},
      {"erased", other, h.erased, Acad::eOk, "Failed to open object: eWasErased.", true},
      {"not an entity", other, h.layer, Acad::eOk, "Failed to open object: eNotThatKindOfClass.", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Answer a = ask(row.drawing, row.handle);
    EXPECT_EQ(a.status, row.status);
    EXPECT_EQ(a.value, row.value);
    INT_PTR i = g_definedObjectSession.Find(T(row.drawing.string().c_str()), row.handle);
    EXPECT_EQ(i >= 0, row.recorded);
    if (i >= 0) {
      EXPECT_EQ(U(g_definedObjectSession[i].m_value), row.value);
      // The type of a record that was never read stays empty.
      EXPECT_TRUE(g_definedObjectSession[i].m_type.IsEmpty());
    }
  }
}

TEST_F(DefinedObjectValue, OneReadRefreshesEveryRecordOfTheDrawing) {
  Handles h = writeOther(other, "one");
  setFileTime(other, 0);
  EXPECT_EQ(ask(other, h.text).reads, 1);
  EXPECT_EQ(ask(other, h.attribute).reads, 1);  // not in the session yet
  // Both are now answered from the session list.
  EXPECT_EQ(ask(other, h.text).reads, 0);
  EXPECT_EQ(ask(other, h.attribute).reads, 0);

  writeOther(other, "two");
  setFileTime(other, 10);
  Answer a = ask(other, h.text);
  EXPECT_EQ(a.reads, 1);
  EXPECT_EQ(a.value, "text two");
  // The read refreshed the attribute's record too: its value and time.
  EXPECT_EQ(U(record(other, h.attribute).m_value), "attribute two");
  Answer b = ask(other, h.attribute);
  EXPECT_EQ(b.reads, 0);
  EXPECT_EQ(b.value, "attribute two");
  EXPECT_EQ(g_definedObjectSession.GetSize(), 2);
}

TEST_F(DefinedObjectValue, ReadsAgainOnlyWhenTheFileTimeMoves) {
  Handles h = writeOther(other, "one");
  setFileTime(other, 0);
  ASSERT_EQ(ask(other, h.text).reads, 1);
  writeOther(other, "two");
  // Written again within the same file time: the session list still answers.
  setFileTime(other, 0);
  Answer same = ask(other, h.text);
  EXPECT_EQ(same.reads, 0);
  EXPECT_EQ(same.value, "text one");
  // One second later (file times are whole seconds): read again.
  setFileTime(other, 1);
  Answer later = ask(other, h.text);
  EXPECT_EQ(later.reads, 1);
  EXPECT_EQ(later.value, "text two");
}

TEST_F(DefinedObjectValue, ARecordLoadedFromTheStoreIsReadOnce) {
  Handles h = writeOther(other, "one");
  // Saved well before the record was loaded.
  setFileTime(other, 0);
  // Timed when loaded from the store, no value, no type yet.
  CDefinedObject stored(_T("door"), h.attribute, T(other.string().c_str()), _T(""));
  stored.m_time = COleDateTime::GetCurrentTime();
  g_definedObjectSession.Add(stored);
  Answer a = ask(other, h.attribute);
  EXPECT_EQ(a.reads, 1);
  EXPECT_EQ(a.value, "attribute one");
  EXPECT_EQ(U(record(other, h.attribute).m_type), "Attribute");
  EXPECT_EQ(U(record(other, h.attribute).m_description), "door");
  EXPECT_EQ(ask(other, h.attribute).reads, 0);
}

TEST_F(DefinedObjectValue, ARecordFromTheStoreIsReadThoughItsDrawingWasSavedJustNow) {
  Handles h = writeOther(other, "one");
  {
    ScopedRegistryFile registry((fs::path(temp.path()) / "registry.json").string());
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    ScopeExit noRoot([] { CRegistry::SetRoot(nullptr, _T("")); });
    CDefinedObject stored(_T("door"), h.text, T(other.string().c_str()), _T("Text"));
    ASSERT_TRUE(CRegistry::WriteString(TvReg::kDefinedObjectKey, stored.StoreName(), _T("door")));
    refreshDefinedObjectSession();
  }
  Answer a = ask(other, h.text);
  EXPECT_EQ(a.reads, 1);
  EXPECT_EQ(a.value, "text one");
}

TEST_F(DefinedObjectValue, TheCurrentDrawingIsReadLiveEveryTime) {
  fs::path current = fs::path(temp.path()) / "current.dwg";
  AcDbObjectId id = addToModelSpace(new AcDbText(AcGePoint3d(), _T("saved")));
  ASSERT_EQ(db->saveAs(T(current.string().c_str())), Acad::eOk);
  ASSERT_EQ(U(doc->fileName()), current.string());
  CString handle = standin::handleText(id.handle());
  Answer first = ask(current, handle);
  EXPECT_EQ(first.reads, 0);
  EXPECT_EQ(first.value, "saved");

  // An unsaved edit is seen, though the file time has not moved.
  AcDbText* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
  text->setTextString(_T("edited"));
  text->close();
  Answer second = ask(current, handle);
  EXPECT_EQ(second.reads, 0);
  EXPECT_EQ(second.value, "edited");
}
