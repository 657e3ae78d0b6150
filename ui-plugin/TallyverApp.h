// The UI plug-in's application object: start-up, unload and the command table.
#pragma once
#include "StdAfx.h"
#include "acrxEntryPoint.h"

// Declared only: the class holds just a pointer to it, so the full definition is needed only in
// the .cpp.
class AsdkEditorReactor;

// The host sends its start-up and unload messages to the two overrides. Each static method is one
// command body, listed in the .cpp's command table.
class CTallyverApp : public AcRxArxApp {
 public:
  CTallyverApp() : AcRxArxApp(true, true) {}
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override;
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override;
  // Left empty, so the plug-in registers no server components.
  void RegisterServerComponents() override {}

  static void Norvane_Tallyver_Test();
  static void Norvane_Tallyver_Insert_Fields_To_Drawings();
  static void Norvane_Tallyver_Multi_Cell_Fields();
  static void Norvane_Tallyver_Define_Object();
  static void Norvane_Tallyver_List_DefObj_InSession();
  static void Norvane_Tallyver_Workbooks_Manager();
  static void Norvane_Tallyver_Website();
  static void Norvane_Tallyver_Purchase();
  static void Norvane_Tallyver_About();
  static void Norvane_Tallyver_Support();
  static void Norvane_Tallyver_Faq();
  static void Norvane_Tallyver_New();
  static void Norvane_Tallyver_Demo();
  static void Norvane_Tallyver_Help();
  static void Norvane_Tallyver_Live_Update();
  static void Norvane_Tallyver_LoadMenu();
  static void Norvane_Field();

 private:
  // Owned: it is created at start-up outside Release 16 and deleted on unload.
  AsdkEditorReactor* m_pEditorReactor = nullptr;
};
