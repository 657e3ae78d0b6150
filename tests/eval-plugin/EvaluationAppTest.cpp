// The evaluation plug-in's frame: evaluator lookup, registration, and the field reactor's
// batch flag and messages.
#include "HostFixture.h"
#include "FakeServices.h"
#include "AsdkFieldEvaluatorBase.h"
#include "EvaluatorFactory.h"
#include "TallyverEvalApp.h"
#include "standin_fieldengine.h"
#include "standin_win.h"

// For each table kind, the lowercased and uppercased ids must find the same evaluator as the id
// itself. The id with one extra character finds none, so the match covers the whole string and
// ignores case.
TEST(EvaluatorLoader, LooksIdsUpWithoutCaseAndNothingElse) {
  AsdkEvaluatorLoader loader;
  for (int i = 0; i < kEvaluatorKindCount; ++i) {
    const ACHAR* id = kEvaluatorKinds[i].id;
    SCOPED_TRACE(U(id));
    CString lower(id), upper(id), longer(id);
    lower.MakeLower();
    upper.MakeUpper();
    longer += _T("x");
    // Pointers are compared, so for a built-in kind every call must return the same evaluator
    // object rather than a new one.
    EXPECT_EQ(loader.getEvaluator(lower), loader.getEvaluator(id));
    EXPECT_EQ(loader.getEvaluator(upper), loader.getEvaluator(id));
    EXPECT_EQ(loader.getEvaluator(longer), nullptr);
    const ACHAR* found = id;
    // findEvaluator with a null first argument takes the id by reference. It must answer as
    // getEvaluator does and leave the referenced id untouched.
    EXPECT_EQ(loader.findEvaluator(nullptr, found), loader.getEvaluator(id));
    EXPECT_EQ(found, id) << "the id is not changed";
  }
  // An empty id, a null id and a null id passed by reference all yield no evaluator.
  EXPECT_EQ(loader.getEvaluator(_T("")), nullptr);
  EXPECT_EQ(loader.getEvaluator(nullptr), nullptr);
  const ACHAR* none = nullptr;
  EXPECT_EQ(loader.findEvaluator(nullptr, none), nullptr);
}

// The table length depends on the build: six kinds in release 16, eight elsewhere, with the two
// extra kinds at indices 6 and 7. The kinds at 0 and 5 are the same in both builds.
TEST(EvaluatorLoader, KnowsTheKindsOfItsRelease) {
#ifdef TALLYVER_R16
  EXPECT_EQ(kEvaluatorKindCount, 6);
#else
  EXPECT_EQ(kEvaluatorKindCount, 8);
  EXPECT_EQ(U(kEvaluatorKinds[6].id), "TvExpr");
  EXPECT_EQ(U(kEvaluatorKinds[7].id), "AcDefinedObj");
#endif
  EXPECT_EQ(U(kEvaluatorKinds[0].id), "AcLength");
  EXPECT_EQ(U(kEvaluatorKinds[5].id), "ExcelCell");
}

TEST(EvaluatorLoader, GivesEachKindTheEvaluatorOfItsId) {
  AsdkEvaluatorLoader loader;
  for (int i = 0; i < kEvaluatorKindCount; ++i) {
    SCOPED_TRACE(U(kEvaluatorKinds[i].id));
    // Because of the dynamic_cast, an evaluator that does not derive from AsdkFieldEvaluatorBase
    // would also read as null here.
    auto* evaluator = dynamic_cast<AsdkFieldEvaluatorBase*>(loader.getEvaluator(kEvaluatorKinds[i].id));
    // A row whose create is null is listed for lookup only, so getEvaluator must return null for
    // that id.
    if (!kEvaluatorKinds[i].create) {
      EXPECT_EQ(evaluator, nullptr) << "a kind not built in has no evaluator";
      continue;
    }
    ASSERT_NE(evaluator, nullptr);
    // The evaluator's own name must equal the table id exactly, case included.
    EXPECT_EQ(U(evaluator->GetEvaluatorName()), U(kEvaluatorKinds[i].id));
  }
}

// createEvaluator asserts that it found a table row for the id, so an unknown or null id aborts
// with that text. EXPECT_DEATH runs the call in a child process, so this test survives it.
TEST(EvaluatorFactoryDeathTest, AnIdOutsideTheTableStopsThePlugin) {
  EXPECT_DEATH(createEvaluator(_T("NoSuchKind")), "assertion failed: row >= 0");
  EXPECT_DEATH(createEvaluator(nullptr), "assertion failed: row >= 0");
}

TEST(FieldReactor, EveryBatchIsBracketedAndTheFlagIsNotCounted) {
  // Clears the messages that earlier tests recorded, so the expected list holds only this test's
  // messages.
  FakeServices::get().reset();
  AsdkFieldReactor reactor;
  EXPECT_EQ(reactor.beginEvaluateFields(0, nullptr), Acad::eOk);
  // g_evaluationBatchActive is a flag, not a depth: a second begin leaves it at 1 and one end
  // clears it.
  EXPECT_EQ(g_evaluationBatchActive, 1);
  reactor.beginEvaluateFields(0, nullptr);
  EXPECT_EQ(reactor.endEvaluateFields(0, nullptr), Acad::eOk);
  EXPECT_EQ(g_evaluationBatchActive, 0) << "two begins and one end leave no batch";
#ifdef TALLYVER_R16
  EXPECT_TRUE(FakeServices::get().messages.empty());
#else
  // Outside release 16, each begin records 100 and the end records 101, in call order.
  EXPECT_EQ(FakeServices::get().messages, (std::vector<unsigned long>{100, 100, 101}));
#endif
}

class EvaluationApp : public HostFixture {};

// An app that never received the init message must not remove a reactor it did not add. The
// reactor registered beforehand is still counted afterwards.
TEST_F(EvaluationApp, UnloadWithoutInitialiseRemovesNothing) {
  AsdkFieldReactor other;
  acdbAddFieldReactor(&other);
  {
    CTallyverEvalApp app;
    EXPECT_EQ(app.On_kUnloadAppMsg(nullptr), AcRx::kRetOK);
  }
  EXPECT_EQ(standin::FieldEngineAccess::reactorCount(acdbGetFieldEngine()), 1);
  // Removed so the following tests start with no reactor in the engine.
  acdbRemoveFieldReactor(&other);
}

#ifndef TALLYVER_R16
// Init adds exactly one evaluator loader and one reactor, and unload removes both.
TEST_F(EvaluationApp, InitialiseRegistersAndABatchSendsItsMessages) {
  FakeServices::get().reset();
  CTallyverEvalApp app;
  EXPECT_EQ(app.On_kInitAppMsg(nullptr), AcRx::kRetOK);
  EXPECT_EQ(acdbGetFieldEngine()->evaluatorLoaderCount(), 1);
  EXPECT_EQ(standin::FieldEngineAccess::reactorCount(acdbGetFieldEngine()), 1);
  // A batch with no field of the system's kinds still opens and closes with the messages.
  acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kRegen, db);
  // The registered reactor brackets even an evaluation of an empty id array with the begin and end
  // messages.
  EXPECT_EQ(FakeServices::get().messages, (std::vector<unsigned long>{100, 101}));
  app.On_kUnloadAppMsg(nullptr);
  EXPECT_EQ(acdbGetFieldEngine()->evaluatorLoaderCount(), 0);
  EXPECT_EQ(standin::FieldEngineAccess::reactorCount(acdbGetFieldEngine()), 0);
}
#else
// In the release-16 build, init succeeds but registers nothing while the UI plug-in module is
// absent.
TEST_F(EvaluationApp, WithoutTheRelease16UiPluginNothingIsRegistered) {
  CTallyverEvalApp app;
  EXPECT_EQ(app.On_kInitAppMsg(nullptr), AcRx::kRetOK);
  EXPECT_EQ(acdbGetFieldEngine()->evaluatorLoaderCount(), 0);
  EXPECT_EQ(standin::FieldEngineAccess::reactorCount(acdbGetFieldEngine()), 0);
}

// Release 16's reactor functions are found in the host's database library by the names a
// Windows build exports them under.
TEST_F(EvaluationApp, BesideTheRelease16UiPluginTheReactorIsAddedAndRemoved) {
  // Registering the UI plug-in's module under its path and a second name is what lets init
  // register the loader and reactor below.
  HMODULE ui = standin::registerModule("/plugins/r16/Tallyver.arx");
  standin::registerModuleAlias(ui, "Tallyver.mnl");
  CTallyverEvalApp app;
  EXPECT_EQ(app.On_kInitAppMsg(nullptr), AcRx::kRetOK);
  EXPECT_EQ(acdbGetFieldEngine()->evaluatorLoaderCount(), 1);
  EXPECT_EQ(standin::FieldEngineAccess::reactorCount(acdbGetFieldEngine()), 1);
  app.On_kUnloadAppMsg(nullptr);
  EXPECT_EQ(acdbGetFieldEngine()->evaluatorLoaderCount(), 0);
  EXPECT_EQ(standin::FieldEngineAccess::reactorCount(acdbGetFieldEngine()), 0);
  // Unregistered so that later tests see no UI plug-in.
  standin::unregisterModule(ui);
}
#endif
