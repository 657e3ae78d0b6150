// The product's menu as a menu script: a "Tallyver" submenu in the maker's popup menu, with the
// help, demo, web, support, update, About and purchase commands. No toolbar.
#include "ProductMenuR16.h"
#include "ACADMenu.h"
#include "PageMessages.h"
#include "resource.h"
#include <vector>

namespace {
// The three control bytes (^P^C^C) that start a command macro: the macro is kept out of the
// command-line history and cancels whatever command runs.
const TCHAR* const kMacroStart = _T("\x10\x03\x03");

struct MenuLine {
  const TCHAR* level;  // "", "->", "->->"
  UINT label;          // 0: a separator
  const TCHAR* command;
};

const MenuLine kProductMenu[] = {
    {_T(""), IDS_MENU_PRODUCT, nullptr},
    {_T("->"), IDS_MENU_HELP, _T("_Tallyver_HELP ")},
    {_T("->"), 0, nullptr},
    {_T("->"), IDS_MENU_DEMO, _T("_Tallyver_DEMO ")},
    {_T("->"), IDS_MENU_ONLINE, nullptr},
    {_T("->->"), IDS_MENU_HOME, _T("_Tallyver_Website ")},
    {_T("->->"), IDS_MENU_WHATS_NEW, _T("_Tallyver_New ")},
    {_T("->->"), IDS_MENU_FAQ, _T("_Tallyver_Faq ")},
    {_T("->"), IDS_MENU_SUPPORT, _T("_Tallyver_SUPPORT ")},
    {_T("->"), IDS_MENU_UPDATE, _T("_Tallyver_LIVE_UPDATE ")},
    {_T("->"), 0, nullptr},
    {_T("->"), IDS_MENU_ABOUT, _T("_Tallyver_ABOUT ")},
    {_T("->"), 0, nullptr},
    {_T("->"), IDS_MENU_PURCHASE, _T("_Tallyver_PURCHASE ")},
};
}  // namespace

void createProductMenu() {
  std::vector<CString> labelTexts, macroTexts;
  for (const MenuLine& line : kProductMenu) {
    labelTexts.push_back(CString(line.level) + (line.label ? pluginString(line.label) : CString(_T("-"))));
    macroTexts.push_back(line.command ? CString(kMacroStart) + line.command : CString(_T("-")));
  }
  std::vector<LPCTSTR> labels, macros;
  for (size_t i = 0; i < labelTexts.size(); ++i) {
    labels.push_back(labelTexts[i].GetString());
    macros.push_back(macroTexts[i].GetString());
  }
  labels.push_back(_T("\n"));
  macros.push_back(_T("\n"));
  const LPCTSTR noToolbar[] = {_T("\n")};
  CACADMenu::LoadMenuScript(labels.data(), macros.data(), noToolbar, noToolbar, noToolbar, noToolbar);
}
