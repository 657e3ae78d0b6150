// The UI plug-in's application object: start-up, unload and the command table (group "Norvane").
#include "TallyverApp.h"
#include "AsdkDataBaseReactor.h"
#include "AsdkEditorReactor.h"
#include "AsdkCustomOptionDialogHook.h"
#include "AboutDlg.h"
#include "DefineObjectDialog.h"
#include "DefinedObjectSession.h"
#include "ExcelCellFieldsWorkbookDialog.h"
#include "InsertFieldsIntoDrawing.h"
#include "LiveUpdateDlg.h"
#include "MultiCellFields.h"
#include "TallyverProduct.h"
#include "WebLinks.h"
#include "DocData.h"
#include "HostIdentity.h"
#include "HostMessages.h"
#include "MenuLoader.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "TallyverGlobals.h"
#include "shlwapi.h"
#ifdef TALLYVER_R16
#include "r16/ProductMenuR16.h"
#include "r16/CurrentSpaceText.h"
#include "r16/DemoDialog.h"
#include "r16/FieldCommand.h"
#include "AcFdUi.h"
#include "accmd.h"
#include "acdocman.h"
#include "acedads.h"
#include "acrxEntryPoint.h"
#endif

namespace {
// The path is built in a MAX_PATH buffer from the plug-in folder and the file name. acedArxLoad's
// result is not used, so start-up goes on whether the sibling loaded or not.
void loadSibling(const TCHAR* fileName) {
  TCHAR path[MAX_PATH];
  PathCombine(path, getPluginFolder(), fileName);
  acedArxLoad(path);
}
}  // namespace

AcRx::AppRetCode CTallyverApp::On_kInitAppMsg(void* pkt) {
  // Set before the base class's start-up runs, so the base sees the instance DllMain recorded for
  // this module.
  m_hdllInstance = g_moduleInstance;
  // The base result is kept and returned after the plug-in's own set-up, which does not change it.
  AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);

  // The hook is kept in the global so that unload can unregister and delete the same object.
  g_fieldDialogHook = new AsdkCustomOptionDialogHook();
  AcFdUiGetFieldManager()->RegisterFieldDialogHook(g_fieldDialogHook);
  // The evaluation module is loaded from this plug-in's folder; on unload it is the last thing
  // unloaded.
  loadSibling(_T("TallyverEval.dbx"));
#ifdef TALLYVER_R16
  // Release 16 keeps its settings under the same key; without a root none would be kept.
  CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
  // Release 16 loads the field module from the plug-in folder and builds its menu directly,
  // without the queued command or timer.
  loadSibling(_T("AcField.arx"));
  createProductMenu();
#else
  setHostIdentity();
  CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
  // Here the menu may come through a queued command or a timer, as MenuLoader declares; unload
  // stops that timer.
  ensureProductMenu();
  // Created only when the pointer is still null; unload deletes it and sets the pointer back to
  // null.
  if (!m_pEditorReactor) m_pEditorReactor = new AsdkEditorReactor(true);
  // Only the current document gets a database reactor here; releaseDatabaseReactors on unload is
  // called on both builds.
  attachDatabaseReactorToCurrentDocument();
#endif
  return result;
}

AcRx::AppRetCode CTallyverApp::On_kUnloadAppMsg(void* pkt) {
  // The base unload runs first, and its result is returned after the plug-in's own clean-up.
  AcRx::AppRetCode result = AcRxArxApp::On_kUnloadAppMsg(pkt);
#ifndef TALLYVER_R16
  delete m_pEditorReactor;
  m_pEditorReactor = nullptr;
  // Nothing of this module may stay registered with the host once it is gone.
  stopMenuTimer();
#endif
  releaseDatabaseReactors();
  // The hook is unregistered before it is deleted, so the field manager keeps no pointer to freed
  // memory. Nulling the global makes a second pass skip this block.
  if (g_fieldDialogHook) {
    AcFdUiGetFieldManager()->UnregisterFieldDialogHook(g_fieldDialogHook);
    delete g_fieldDialogHook;
    g_fieldDialogHook = nullptr;
  }
  // The evaluation plug-in binds to this module: it goes first.
  acedArxUnload(_T("TallyverEval.dbx"));
  return result;
}

// Each command runs its body through runCommand, its edge: no exception leaves a command.
void CTallyverApp::Norvane_Tallyver_Test() {
#ifdef TALLYVER_R16
  // Outside Release 16 this command stays registered but does nothing.
  runCommand(insertFileNameFieldText);
#endif
}
// Release 16 has no batch insertion: the command is not registered there.
void CTallyverApp::Norvane_Tallyver_Insert_Fields_To_Drawings() {
#ifndef TALLYVER_R16
  runCommand(insertFieldsToDrawings);
#endif
}
// Written the same on both builds. On Release 16, multiCellFieldsCommand is empty and this command
// is not registered.
void CTallyverApp::Norvane_Tallyver_Multi_Cell_Fields() {
  runCommand(multiCellFieldsCommand);
}
#ifndef TALLYVER_R16
void CTallyverApp::Norvane_Tallyver_Define_Object() {
  runCommand(showDefineObjectDialog);
}
void CTallyverApp::Norvane_Tallyver_List_DefObj_InSession() {
  runCommand(printDefinedObjectSession);
}
#else
// Release 16 has no defined objects: neither command is registered there.
void CTallyverApp::Norvane_Tallyver_Define_Object() {}
void CTallyverApp::Norvane_Tallyver_List_DefObj_InSession() {}
#endif
#ifndef TALLYVER_R16
void CTallyverApp::Norvane_Tallyver_Workbooks_Manager() {
  runCommand(showWorkbooksManager);
}
#else
void CTallyverApp::Norvane_Tallyver_Workbooks_Manager() {}
#endif
// Help, web links, support mail, About and the update check.
void CTallyverApp::Norvane_Tallyver_Website() {
  runCommand(openWebSite);
}
void CTallyverApp::Norvane_Tallyver_Purchase() {
  // Lambdas supply the product's page parameter, since runCommand takes a body with no arguments.
  runCommand([] { openBuyPage(TvProduct::kWord); });
}
void CTallyverApp::Norvane_Tallyver_About() {
  runCommand(showAboutBox);
}
void CTallyverApp::Norvane_Tallyver_Support() {
  runCommand(openSupportMail);
}
void CTallyverApp::Norvane_Tallyver_Faq() {
  runCommand([] { openFaqPage(TvProduct::kWord); });
}
void CTallyverApp::Norvane_Tallyver_New() {
  runCommand([] { openWhatsNewPage(TvProduct::kWord); });
}
// Release 16 shows its demo window in place of the page.
void CTallyverApp::Norvane_Tallyver_Demo() {
#ifdef TALLYVER_R16
  // Both builds register this command; only the body differs.
  runCommand(showDemoDialog);
#else
  runCommand(openDemoPage);
#endif
}
void CTallyverApp::Norvane_Tallyver_Help() {
  runCommand([] { openFileBesideModule(TvProduct::kHelpFile); });
}
void CTallyverApp::Norvane_Tallyver_Live_Update() {
  runCommand(showLiveUpdate);
}
// Registered only outside Release 16, where ensureProductMenu may queue it at start-up.
void CTallyverApp::Norvane_Tallyver_LoadMenu() {
  runCommand(loadProductMenu);
}
// Registered as Field on Release 16 only; elsewhere it is neither registered nor does anything.
void CTallyverApp::Norvane_Field() {
#ifdef TALLYVER_R16
  runCommand(fieldCommand);
#endif
}

// Gives the host an entry point that hands its messages to CTallyverApp. Each
// ACED_ARXCOMMAND_ENTRY_AUTO line below adds one static method to the command table under the
// group, with its global and local name and the modal flag.
IMPLEMENT_ARX_ENTRYPOINT(CTallyverApp)

// Release 16 has its Field command in place of the workbook and defined-object commands.
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Test, Tallyver_Test, ACRX_CMD_MODAL, NULL)
#ifdef TALLYVER_R16
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Field, Field, ACRX_CMD_MODAL, NULL)
#else
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Insert_Fields_To_Drawings,
                           Tallyver_Insert_Fields_To_Drawings, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Multi_Cell_Fields, Tallyver_Multi_Cell_Fields,
                           ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Define_Object, Tallyver_Define_Object,
                           ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_List_DefObj_InSession,
                           Tallyver_List_DefObj_InSession, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Workbooks_Manager, Tallyver_Workbooks_Manager,
                           ACRX_CMD_MODAL, NULL)
#endif
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Website, Tallyver_Website, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Purchase, Tallyver_Purchase, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_About, Tallyver_About, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Support, Tallyver_Support, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Faq, Tallyver_Faq, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_New, Tallyver_New, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Demo, Tallyver_Demo, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Help, Tallyver_Help, ACRX_CMD_MODAL, NULL)
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_Live_Update, Tallyver_Live_Update, ACRX_CMD_MODAL,
                           NULL)
#ifndef TALLYVER_R16
ACED_ARXCOMMAND_ENTRY_AUTO(CTallyverApp, Norvane, _Tallyver_LoadMenu, Tallyver_LoadMenu, ACRX_CMD_MODAL, NULL)
#endif
