// The editor: command reactors around commands, cancelled prompts, queued input, menus, variables.
#include "HostFixture.h"
#include "ScopedState.h"

namespace {
// Records each reactor call as "<event> <global name>" in the order the calls arrive.
struct RecordingReactor : AcEditorReactor {
  std::vector<std::string> events;
  void commandWillStart(const ACHAR* n) override { events.push_back("start " + U(n)); }
  void commandEnded(const ACHAR* n) override { events.push_back("end " + U(n)); }
  void commandCancelled(const ACHAR* n) override { events.push_back("cancel " + U(n)); }
  void commandFailed(const ACHAR* n) override { events.push_back("fail " + U(n)); }
};

// Asks one prompt; the fixture's queued input supplies the answer.
void askOnce() {
  TCHAR buf[64];
  acedGetString(0, _T("Answer: "), buf, 64);
}
// Throws so that the command ends in failure.
void throws() {
  throw 1;
}

class Editor : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    acedEditor->addReactor(&reactor);
    acedRegCmds->addCommand(_T("TESTS"), _T("_ASKONCE"), _T("ASKONCE"), 0, askOnce);
    acedRegCmds->addCommand(_T("TESTS"), _T("_THROWS"), _T("THROWS"), 0, throws);
  }
  // Removes the command group before the reactor, the reverse of SetUp's order, so later tests
  // find neither.
  void TearDown() override {
    acedRegCmds->removeGroup(_T("TESTS"));
    acedEditor->removeReactor(&reactor);
    HostFixture::TearDown();
  }
  RecordingReactor reactor;
};
}  // namespace

// "askonce" and "_.ASKONCE" both run the command with the global name _ASKONCE, which is the name
// the reactor sees. The first run gets "fine" and ends normally; the second gets "*CANCEL*" and is
// cancelled.
TEST_F(Editor, ReactorsSeeEndCancelAndFailure) {
  input = {_T("fine"), _T("*CANCEL*")};
  standin::runCommandLine(_T("askonce"));
  standin::runCommandLine(_T("_.ASKONCE"));
  standin::runCommandLine(_T("THROWS"));
  EXPECT_EQ(reactor.events, (std::vector<std::string>{"start _ASKONCE", "end _ASKONCE", "start _ASKONCE",
                                                      "cancel _ASKONCE", "start _THROWS", "fail _THROWS"}));
  standin::runCommandLine(_T("NOSUCH"));
  EXPECT_NE(output.find("Unknown command \"NOSUCH\""), std::string::npos);
}

// The first expression is queued with RTNORM and the second call returns RTERROR; the queued
// command then answers its prompt from the expression. sendStringToExecute supplies the command
// and its answer, each ending with a newline.
TEST_F(Editor, QueuedCommandsRunAfterTheCurrentOne) {
  EXPECT_EQ(ads_queueexpr(_T("(command \"ASKONCE\" \"queued answer\")")), RTNORM);
  EXPECT_EQ(ads_queueexpr(_T("(princ)")), RTERROR);
  standin::runQueuedInput();
  EXPECT_NE(output.find("Answer: queued answer"), std::string::npos);
  acDocManager->sendStringToExecute(doc, _T("ASKONCE\nsent\n"));
  standin::runQueuedInput();
  EXPECT_NE(output.find("Answer: sent"), std::string::npos);
}

// Closing all documents discards the input queued for the closed document, so the new document
// runs no command and no reactor event is seen.
TEST_F(Editor, InputQueuedForTheLastDocumentGoesWithIt) {
  acDocManager->sendStringToExecute(doc, _T("ASKONCE\nsent\n"));
  standin::closeAllDocuments();
  doc = standin::newDocument();
  db = doc->database();
  standin::runQueuedInput();
  EXPECT_TRUE(reactor.events.empty());
  EXPECT_EQ(output.find("Answer: sent"), std::string::npos);
}

// With two menus on the bar, P1 and P2 answer a query and P3 does not. Inserting from a group that
// is not loaded fails.
TEST_F(Editor, MenuQueriesAndInsertions) {
  standin::setMenuBar({_T("File"), _T("Edit")});
  ScopeExit menusBack([] { standin::resetMenus(); });
  EXPECT_EQ(acedMenuCmd(_T("P1.1=?")), RTNORM);
  EXPECT_EQ(acedMenuCmd(_T("P2.1=?")), RTNORM);
  EXPECT_EQ(acedMenuCmd(_T("P3.1=?")), RTERROR);
  EXPECT_EQ(acedMenuCmd(_T("P1=+NOGROUP.POP1")), RTERROR);
  EXPECT_TRUE(acedIsMenuGroupLoaded(_T("acad")));
  EXPECT_FALSE(acedIsMenuGroupLoaded(_T("Tallyver")));
}

// LUNITS reads 2 here, and 4 is accepted and lands in the database, while 9 is refused.
TEST_F(Editor, VariablesReadAndWrite) {
  resbuf rb{};
  ASSERT_EQ(acedGetVar(_T("lunits"), &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 2);
  resbuf set{};
  set.restype = RTSHORT;
  set.resval.rint = 4;
  ASSERT_EQ(acedSetVar(_T("LUNITS"), &set), RTNORM);
  EXPECT_EQ(db->lunits(), 4);
  set.resval.rint = 9;
  EXPECT_EQ(acedSetVar(_T("LUNITS"), &set), RTERROR);
  EXPECT_EQ(acedGetVar(_T("NOSUCHVAR"), &rb), RTERROR);
}

// A number beyond what the variable holds is refused as out of range, never cast; the value
// stays as it was.
TEST_F(Editor, VariablesRefuseNumbersBeyondTheirRange) {
  // Each row gives a variable, text to set it to, and the expected result. USERI1 takes a 16-bit
  // integer, so 70000 is refused while -32768 fits; TEXTSIZE is real, so 1e20 passes and inf does
  // not.
  struct Row {
    const char* name;
    const char* value;
    int rc;
  };
  const Row rows[] = {
      {"LUNITS", "1e20", RTERROR},  {"LUNITS", "inf", RTERROR},   {"LUNITS", "-1e20", RTERROR},
      {"USERI1", "1e20", RTERROR},  {"USERI1", "-inf", RTERROR},  {"USERI1", "nan", RTERROR},
      {"USERI1", "70000", RTERROR}, {"USERI1", "-32768", RTNORM}, {"OSMODE", "32767", RTNORM},
      {"TEXTSIZE", "inf", RTERROR}, {"TEXTSIZE", "1e20", RTNORM},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + row.value);
    // Host variables outlive the drawing: the next test finds them as they were.
    ScopedSysVar saved(T(row.name));
    resbuf before{};
    ASSERT_EQ(acedGetVar(T(row.name), &before), RTNORM);
    CString text = T(row.value);
    resbuf set{};
    set.restype = RTSTR;
    // GetBuffer gives the writable pointer that rstring needs; ReleaseBuffer comes once the call
    // is done.
    set.resval.rstring = text.GetBuffer();
    EXPECT_EQ(acedSetVar(T(row.name), &set), row.rc);
    text.ReleaseBuffer();
    resbuf after{};
    ASSERT_EQ(acedGetVar(T(row.name), &after), RTNORM);
    if (row.rc == RTERROR) {
      EXPECT_EQ(after.restype, before.restype);
      // Reals are compared through rreal and every other type through rint.
      EXPECT_EQ(after.restype == RTREAL ? after.resval.rreal : after.resval.rint,
                before.restype == RTREAL ? before.resval.rreal : before.resval.rint);
    }
    EXPECT_EQ(saved.restore(), RTNORM);
  }
}

// An application loaded before any command ran finds the editor in the system registry. The
// check runs in a process of its own, where nothing asked for the editor before.
TEST(EditorAtStartUp, IsInTheSystemRegistry) {
  // The threadsafe style runs the test again in a new process, so the child starts with an editor
  // that nothing has asked for yet, and exits 0 only when the registry holds "AcEditor".
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(acrxSysRegistry()->at(_T("AcEditor")) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
