// A host with one new drawing and captured output, for tests that drive the stand-in host.
#pragma once
#include "tchar_test.h"
#include "arxHeaders.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "standin_win.h"
#include <deque>

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::setPrintSink([this](const std::string& s) { output += s; });
    standin::setInputProvider([this](CString& line) {
      if (input.empty()) return false;
      line = input.front();
      input.pop_front();
      return true;
    });
    doc = standin::newDocument();
    db = doc->database();
  }
  void TearDown() override {
    standin::closeAllDocuments();
    standin::setInputProvider(nullptr);
    standin::setPrintSink(nullptr);
    standin::killAllTimers();
  }
  // Adds an entity to model space and returns its id (closed).
  AcDbObjectId addToModelSpace(AcDbEntity* entity) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    ms->close();
    entity->close();
    return id;
  }
  std::string output;
  std::deque<CString> input;
  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
};
