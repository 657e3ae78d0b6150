// The resource scripts of a module as the stand-in reads them: the .rc subset that a Windows
// build of the plug-ins compiles (DIALOG/DIALOGEX, STRINGTABLE, MENU, LANGUAGE, #include of
// the id header, #define, #if/#ifdef), UTF-8 text.
#pragma once
#include "windows.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

struct ControlTemplate {
  std::string keyword;    // LTEXT, EDITTEXT, CONTROL, ...
  std::string className;  // Button, Edit, Static, ComboBox, ListBox, SysListView32, ...
  std::string text;       // UTF-8
  int id = 0;
  std::string symbol;  // the name the id was written with, when it was one name
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = 0, exStyle = 0;
};

struct DialogTemplate {
  int id = 0;
  std::string name;  // the symbol it was written with, or a string name
  LANGID language = 0;
  std::string caption;
  std::string fontFace;
  int fontSize = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = 0, exStyle = 0;
  std::vector<ControlTemplate> controls;
};

struct MenuItemTemplate {
  std::string text;  // empty for a separator
  int id = 0;
  bool separator = false;
  UINT options = 0;                     // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_MENUBREAK, ...
  std::vector<MenuItemTemplate> items;  // a POPUP's items
  bool popup = false;
};
struct MenuTemplate {
  int id = 0;
  std::string name;  // the symbol it was written with, or a string name
  LANGID language = 0;
  std::vector<MenuItemTemplate> items;
};

// An HTML page kept in a file of its own: "<name> HTML <file>" (the path from the script's folder).
struct HtmlTemplate {
  int id = 0;
  std::string name;  // the symbol it was written with, or a string name
  LANGID language = 0;
  std::string text;  // the file's bytes
};

// All scripts of one module.
struct ResourceSet {
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
  std::vector<HtmlTemplate> html;
  std::map<std::pair<LANGID, UINT>, std::string> strings;
  std::map<std::string, long> symbols;  // #define'd ids
  std::vector<std::string> problems;    // "file:line: message" for what the reader could not use
  std::vector<LANGID> languages() const;
};

// Reads one script (and the files it includes) into the set; false when the file cannot be read.
bool readResourceScript(const std::string& path, ResourceSet& set);

// The resources of a module: the scripts named <module stem>.rc and <module stem>.<tag>.rc in the
// module's folder, read once. Null when the module has none.
const ResourceSet* moduleResources(HMODULE module);
// Reads the module's scripts again at the next request.
void forgetModuleResources(HMODULE module);
// The resource modules of the extension modules in MFC's chain (each CDynLinkLibrary alive, the
// last made first) that have resource scripts: what MFC searches after the current resource
// handle. A module that is only loaded is not in it.
std::vector<HMODULE> resourceModules();

// The language chosen among those present: the one asked for, one with the same primary
// language, English (1033), else the first.
LANGID chooseLanguage(const std::vector<LANGID>& present, LANGID wanted);
const DialogTemplate* findDialog(const ResourceSet& set, int id, LANGID wanted);
const DialogTemplate* findDialog(const ResourceSet& set, const std::string& name, LANGID wanted);
// A menu by id (id != 0) or string name, in the language chosen as for dialogs.
const MenuTemplate* findMenu(const ResourceSet& set, int id, const std::string& name, LANGID wanted);
bool findString(const ResourceSet& set, UINT id, LANGID wanted, std::string& text);
// An HTML page by id (id != 0) or string name, in the language chosen as for dialogs.
const HtmlTemplate* findHtml(const ResourceSet& set, int id, const std::string& name, LANGID wanted);
// The menu template a FindResource(..., RT_MENU) handle stands for (null for other resources).
const MenuTemplate* foundMenu(HRSRC resource);
// The module holding the template or string: the current resource handle first, then the chain.
HMODULE findDialogModule(int id, const DialogTemplate** found = nullptr);
HMODULE findStringModule(UINT id);
// The name an id was #define'd with in the module's scripts (empty when none).
std::string symbolName(HMODULE module, long id);
bool symbolValue(HMODULE module, const std::string& name, long& value);

// Built-in symbols of windows.h, winuser.h and afxres.h that scripts use (styles, IDOK, ...).
bool builtinSymbol(const std::string& name, long& value);

}  // namespace standin
