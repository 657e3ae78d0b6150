// The application object: what start-up registers with the host and unload takes back, so that
// the host never calls into an unloaded module.
#include "HostFixture.h"
#include "ScopedHostIdentity.h"
#include "ScopedState.h"
#include "AsdkDataBaseReactor.h"
#include "AsdkCustomOptionDialogHook.h"
#include "AsdkEditorReactor.h"
#include "DocData.h"
#include "TallyverApp.h"
#include "TallyverGlobals.h"
#include "TempPath.h"
#include "standin_fielddialog.h"
#include "standin_resources.h"
#include <algorithm>

namespace {
class TallyverApp : public HostFixture {
 protected:
  // Tests set the program and release; the suite's own come back after each.
  ScopedHostIdentity hostIdentity;
  void SetUp() override {
    HostFixture::SetUp();
    // A plug-in folder without the evaluation plug-in or a menu file: start-up loads nothing
    // beside it and, on AutoCAD LT, starts no menu timer.
    g_moduleInstance = standin::registerModule(folder.path() + "/Tallyver.arx");
    standin::setHostIdentity(_T("acadlt"), 19, 1);
  }
  void TearDown() override {
    standin::unregisterModule(g_moduleInstance);
    g_moduleInstance = nullptr;
    HostFixture::TearDown();
  }
  static bool hookRegistered(const CAcFdUiFieldDialogHook* hook) {
    const auto& hooks = standin::FieldDialogAccess::hooks();
    return std::find(hooks.begin(), hooks.end(), hook) != hooks.end();
  }
  ScopedTempDir folder{"tallyverapp"};
  CTallyverApp app;
};
}  // namespace

TEST_F(TallyverApp, UnloadReleasesTheFieldDialogHook) {
  size_t hooksBefore = standin::FieldDialogAccess::hooks().size();
  app.On_kInitAppMsg(nullptr);
  ASSERT_NE(g_fieldDialogHook, nullptr);
  CAcFdUiFieldDialogHook* hook = g_fieldDialogHook;
  EXPECT_TRUE(hookRegistered(hook));
  app.On_kUnloadAppMsg(nullptr);
  EXPECT_EQ(g_fieldDialogHook, nullptr);
  EXPECT_EQ(standin::FieldDialogAccess::hooks().size(), hooksBefore) << "the Field dialog keeps no hook";
}

#ifndef TALLYVER_R16
TEST_F(TallyverApp, StartUpCreatesTheEditorAndDatabaseReactors) {
  // The fixture's document got its reactor when it became current; start-up must give one itself.
  releaseDatabaseReactors();
  const std::vector<AcEditorReactor*> editorBefore = standin::EditorAccess::reactors();

  app.On_kInitAppMsg(nullptr);
  const std::vector<AcEditorReactor*>& editor = standin::EditorAccess::reactors();
  ASSERT_EQ(editor.size(), editorBefore.size() + 1);
  auto* editorReactor = dynamic_cast<AsdkEditorReactor*>(editor.back());
  ASSERT_NE(editorReactor, nullptr);
  EXPECT_TRUE(editorReactor->IsAttached());
  auto entry = g_docDataManager.map().find(doc);
  ASSERT_NE(entry, g_docDataManager.map().end());
  AsdkDataBaseReactor* dbReactor = entry->second.m_pDbReactor;
  ASSERT_NE(dbReactor, nullptr);
  EXPECT_TRUE(db->hasReactor(dbReactor));

  app.On_kUnloadAppMsg(nullptr);
  EXPECT_EQ(standin::EditorAccess::reactors(), editorBefore);
  EXPECT_FALSE(db->hasReactor(dbReactor));
  EXPECT_TRUE(g_docDataManager.map().empty());
}
#endif

// The module's entry point attaches it as an MFC extension module: its resources join the chain
// MFC searches when the host's resources are current, and leave it when the module detaches.
TEST(ModuleEntry, PutsThePluginInTheResourceChainUntilDetach) {
  ScopedValue<HINSTANCE> instance(g_moduleInstance, g_moduleInstance);
  HMODULE module = standin::registerModule(TEST_SOURCE_DIR "/../resources/Tallyver.arx");
  ScopeExit unregister([module] { standin::unregisterModule(module); });
  auto inChain = [module] {
    const std::vector<HMODULE> chain = standin::resourceModules();
    return std::find(chain.begin(), chain.end(), module) != chain.end();
  };
  EXPECT_FALSE(inChain()) << "a module that is only loaded is not searched";
  ASSERT_TRUE(DllMain(module, DLL_PROCESS_ATTACH, nullptr));
  EXPECT_EQ(g_moduleInstance, module);
  EXPECT_TRUE(inChain());
  DllMain(module, DLL_PROCESS_DETACH, nullptr);
  EXPECT_FALSE(inChain());
}
