// A small in-memory drawing for host tests: the working database, entities added to model
// space, scripted answers to prompts and the captured host output.
#pragma once
#include "tchar_test.h"
#include "SymbolRecords.h"
#include "Handles.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "standin_editor.h"
#include "standin_host.h"
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include "standin_dbtext.h"

inline void PrintTo(const AcDbObjectId& id, std::ostream* os) {
  *os << U(pickOf(id));
}

// Appends the entity to the block (a space or a block definition) and closes it.
inline AcDbObjectId appendTo(const AcDbObjectId& blockId, AcDbEntity* entity) {
  AcDbBlockTableRecord* block = nullptr;
  EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
  block->close();
  entity->close();
  return id;
}

class HostDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = acdbHostApplicationServices()->workingDatabase();
    m_db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
    standin::setPrintSink([this](const std::string& s) { m_printed += s; });
    // Input left queued by an earlier test (a plug-in's start-up) would answer these prompts.
    standin::setInputProvider(nullptr);
    for (CString stale; standin::nextInput(stale);) {
    }
  }
  void TearDown() override {
    standin::setInputProvider(nullptr);
    standin::setPrintSink(nullptr);
    m_db.reset();
    acdbHostApplicationServices()->setWorkingDatabase(m_previous);
  }

  AcDbDatabase* db() const { return m_db.get(); }

  // Appends the entity to model space (or the given block) and closes it.
  AcDbObjectId add(AcDbEntity* entity, AcDbObjectId owner = AcDbObjectId()) {
    return appendTo(owner.isNull() ? m_db->modelSpaceId() : owner, entity);
  }

  AcDbObjectId addLayer(const ACHAR* name) { return addLayerRecord(m_db.get(), name); }

  // Prompts read these lines in order; past the end, input is cancelled.
  void answer(const std::vector<const char*>& lines) {
    for (const char* l : lines) m_answers.push_back(T(l));
    standin::setInputProvider([this](CString& line) {
      if (m_answers.empty()) return false;
      line = m_answers.front();
      m_answers.pop_front();
      return true;
    });
  }
  size_t unreadAnswers() const { return m_answers.size(); }

  std::string printed() const { return m_printed; }
  void clearPrinted() { m_printed.clear(); }

 private:
  std::unique_ptr<AcDbDatabase> m_db;
  AcDbDatabase* m_previous = nullptr;
  std::deque<CString> m_answers;
  std::string m_printed;
};

// Opens an entity for read as its class for the length of a scope.
template <typename T>
class ReadOpen {
 public:
  explicit ReadOpen(AcDbObjectId id) { m_es = acdbOpenObject(m_p, id, AcDb::kForRead); }
  ~ReadOpen() {
    if (m_p) m_p->close();
  }
  T* operator->() const { return m_p; }
  T* get() const { return m_p; }
  Acad::ErrorStatus status() const { return m_es; }

 private:
  T* m_p = nullptr;
  Acad::ErrorStatus m_es;
};
