// Builds pull-down menus and toolbars in the maker's menu group of the host through the host's
// automation interface, from a menu script.
//
// A menu script is six lists of texts, each ended by an entry "\n": pull-down labels and their
// macros, toolbar button names, their macros, small and large bitmap names. A pull-down label
// that begins with "->" belongs to the submenu of the nearest label before it with one "->"
// fewer; "-" is a separator.
#pragma once
#include "StdAfx.h"
#include "afxdisp.h"

class CACADMenu {
 public:
  virtual ~CACADMenu() = default;

  static void LoadMenuScript(const LPCTSTR* pulldownLabels, const LPCTSTR* pulldownMacros,
                             const LPCTSTR* buttonNames, const LPCTSTR* buttonMacros,
                             const LPCTSTR* smallBitmaps, const LPCTSTR* largeBitmaps);
  static void AddPulldownMenu(const LPCTSTR* labels, const LPCTSTR* macros);
  static void AddToolbar(const LPCTSTR* names, const LPCTSTR* macros, const LPCTSTR* smallBitmaps,
                         const LPCTSTR* largeBitmaps);
  // target null: the maker's own popup menu.
  static void FillPopupMenu(LPDISPATCH target, const CStringArray& labels, const CStringArray& macros);
  static void FillToolbar(const CStringArray& names, const CStringArray& macros,
                          const CStringArray& smallBitmaps, const CStringArray& largeBitmaps);
  // The entries nested under the header at index, one "->" level removed.
  static BOOL GetSubMenuItems(CStringArray& subLabels, CStringArray& subMacros, const CStringArray& labels,
                              const CStringArray& macros, int header);
  static BOOL IsSubMenuItem(const CStringArray& labels, int index);
  static BOOL IsSubMenuHeader(const CStringArray& labels, int index);
};
