// The menu-script builder: it finds the maker's menu group in the host's object model and adds
// the script's entries to its popup menu (or a toolbar), saving the group as it goes so that the
// next start of the host finds them already there.
#include "ACADMenu.h"
#include "PageMessages.h"
#include "resource.h"
#include "dbapserv.h"
#include "rxmfcapi.h"
#include "shlwapi.h"

namespace {
const DISPID kMenuGroups = 0x1C;
const DISPID kCount = 0x60020002;
const DISPID kItem = 0x0;
const DISPID kGroupName = 0x60020002;
const DISPID kPopupMenus = 0x60020005;
const DISPID kToolbars = 0x60020006;
const DISPID kSave = 0x60020008;
const DISPID kPopupName = 0x60020005;
const DISPID kAddMenuItem = 0x6002000A;
const DISPID kAddSubMenu = 0x6002000B;
const DISPID kAddSeparator = 0x6002000C;
const DISPID kItemLabel = 0x60020002;
const DISPID kEndSubMenuLevel = 0x60020013;
const DISPID kAddToolbar = 0x60020007;
const DISPID kToolbarName = 0x60020005;
const DISPID kAddButton = 0x60020015;
const DISPID kAddToolbarSeparator = 0x60020016;
const DISPID kSetBitmaps = 0x6002000E;
const LONG kSourceMenu = 1;

const TCHAR* const kMakerWord = _T("Norvane");
const TCHAR* const kProductToolbar = _T("Tallyver");
const TCHAR* const kLevel = _T("->");
const TCHAR* const kEndOfList = _T("\n");

// Every message goes through the host's main frame under the plug-in's message title; id picks the
// text, icon the MB_ICON flag.
void showMessage(UINT id, UINT icon) {
  acedGetAcadFrame()->MessageBox(pluginString(id), pluginString(IDS_MESSAGE_TITLE), MB_OK | icon);
}

// A null pointer ends a list just as the "\n" entry does, so callers may pass null for an absent
// list or entry.
bool isEnd(LPCTSTR entry) {
  return entry == nullptr || _tcscmp(entry, kEndOfList) == 0;
}

// The list up to its end entry, without the empty entries.
void copyList(const LPCTSTR* list, CStringArray& out) {
  // The output is cleared first, and a null list leaves it empty. Empty strings are dropped, so
  // they take no position in the built menu.
  out.RemoveAll();
  for (; list && !isEnd(*list); ++list)
    if (**list) out.Add(*list);
}

// Only the first two characters are compared, so "->->Home" passes too; GetSubMenuItems strips one
// level at a time.
bool startsWithLevel(const CString& label) {
  return label.Left(2) == kLevel;
}

// The host application's automation interface, with a reference of its own.
void attachApplication(COleDispatchDriver& app) {
  // GetIDispatch(TRUE) adds a reference that AttachDispatch takes over. Without an application or
  // dispatch an OLE exception is thrown, which the catch blocks of AddPulldownMenu and AddToolbar
  // end up handling.
  CWinApp* winApp = acedGetAcadWinApp();
  LPDISPATCH dispatch = winApp ? winApp->GetIDispatch(TRUE) : nullptr;
  if (!dispatch) AfxThrowOleException(E_NOINTERFACE);
  app.AttachDispatch(dispatch);
}

LPDISPATCH getObject(COleDispatchDriver& owner, DISPID id) {
  LPDISPATCH result = nullptr;
  owner.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, nullptr);
  return result;
}

LONG getCount(COleDispatchDriver& collection) {
  LONG count = 0;
  collection.InvokeHelper(kCount, DISPATCH_PROPERTYGET, VT_I4, &count, nullptr);
  return count;
}

// The item method takes its index as a variant, so the index, 0 to count-1 from the callers, is
// wrapped in a VT_I4 variant.
LPDISPATCH getItem(COleDispatchDriver& collection, LONG index) {
  static const BYTE params[] = VTS_VARIANT;
  COleVariant at(index, VT_I4);
  LPDISPATCH result = nullptr;
  collection.InvokeHelper(kItem, DISPATCH_METHOD, VT_DISPATCH, &result, params,
                          static_cast<const VARIANT*>(at));
  return result;
}

CString getText(COleDispatchDriver& object, DISPID id) {
  CString text;
  object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &text, nullptr);
  return text;
}

// The first menu group whose name holds the maker's word (as written).
bool findMakerGroup(COleDispatchDriver& group) {
  // On a match, the driver stays attached to that group for the caller. Each group that does not
  // match is released when the next is attached, and the last one on failure. Find is
  // case-sensitive.
  COleDispatchDriver app, groups;
  attachApplication(app);
  groups.AttachDispatch(getObject(app, kMenuGroups));
  LONG count = getCount(groups);
  for (LONG i = 0; i < count; ++i) {
    group.AttachDispatch(getItem(groups, i));
    if (getText(group, kGroupName).Find(kMakerWord) >= 0) return true;
  }
  group.ReleaseDispatch();
  return false;
}

void saveGroup(COleDispatchDriver& group) {
  static const BYTE params[] = VTS_I4;
  // Saving after each change keeps what was added even if a later call in the same fill throws.
  group.InvokeHelper(kSave, DISPATCH_METHOD, VT_EMPTY, nullptr, params, kSourceMenu);
}

// Adds a separator or an item at index; answers the new entry.
LPDISPATCH addEntry(COleDispatchDriver& popup, LONG index, const CString& label, const CString& macro) {
  COleVariant at(index, VT_I4);
  LPDISPATCH entry = nullptr;
  // A label of exactly "-" adds a separator, and its macro is not used; any other label adds an
  // item that runs its macro.
  if (label == _T("-")) {
    static const BYTE params[] = VTS_VARIANT;
    popup.InvokeHelper(kAddSeparator, DISPATCH_METHOD, VT_DISPATCH, &entry, params,
                       static_cast<const VARIANT*>(at));
  } else {
    static const BYTE params[] = VTS_VARIANT VTS_BSTR VTS_BSTR;
    popup.InvokeHelper(kAddMenuItem, DISPATCH_METHOD, VT_DISPATCH, &entry, params,
                       static_cast<const VARIANT*>(at), label.GetString(), macro.GetString());
  }
  return entry;
}

LPDISPATCH addSubMenu(COleDispatchDriver& popup, LONG index, const CString& label) {
  static const BYTE params[] = VTS_VARIANT VTS_BSTR;
  COleVariant at(index, VT_I4);
  LPDISPATCH submenu = nullptr;
  popup.InvokeHelper(kAddSubMenu, DISPATCH_METHOD, VT_DISPATCH, &submenu, params,
                     static_cast<const VARIANT*>(at), label.GetString());
  return submenu;
}

// Fills the maker's popup menu with the script's top-level entries.
void fillTopLevel(const CStringArray& labels, const CStringArray& macros) {
  COleDispatchDriver group, popups, popup;
  // A missing maker group gives the information message, and a group without a maker popup gives
  // the warning; either way nothing is added.
  if (!findMakerGroup(group)) {
    showMessage(IDS_MENU_GROUP_NOT_FOUND, MB_ICONINFORMATION);
    return;
  }
  popups.AttachDispatch(getObject(group, kPopupMenus));
  LONG popupCount = getCount(popups);
  bool found = false;
  for (LONG i = 0; i < popupCount && !found; ++i) {
    popup.AttachDispatch(getItem(popups, i));
    found = getText(popup, kPopupName).Find(kMakerWord) >= 0;
  }
  if (!found) {
    showMessage(IDS_MENU_GROUP_NOT_FOUND, MB_ICONWARNING);
    return;
  }
  // New entries go after the popup's current last entry. The existing labels are read once, so
  // entries this fill adds are not checked against.
  LONG insertAt = getCount(popup);
  CStringArray existing;
  for (LONG i = 0; i < insertAt; ++i) {
    COleDispatchDriver item(getItem(popup, i));
    existing.Add(getText(item, kItemLabel));
  }
  for (int i = 0; i < labels.GetSize(); ++i) {
    const CString& label = labels[i];
    // A label the popup holds already was added by an earlier load: nothing is added twice.
    bool present = false;
    // The comparison ignores case: an existing "help" blocks "Help".
    for (int k = 0; k < existing.GetSize() && !present; ++k) present = existing[k].CompareNoCase(label) == 0;
    // Submenu items are skipped at this level, because the recursive fill under their header adds
    // them.
    if (present || CACADMenu::IsSubMenuItem(labels, i)) continue;
    if (CACADMenu::IsSubMenuHeader(labels, i)) {
      CStringArray subLabels, subMacros;
      // A header whose nested labels are all empty adds nothing, not even an empty submenu, and
      // insertAt does not move.
      if (CACADMenu::GetSubMenuItems(subLabels, subMacros, labels, macros, i)) {
        COleDispatchDriver submenu(addSubMenu(popup, insertAt++, label));
        CACADMenu::FillPopupMenu(submenu, subLabels, subMacros);
      }
    } else {
      COleDispatchDriver entry(addEntry(popup, insertAt++, label, macros[i]));
    }
    saveGroup(group);
  }
}

// Fills a submenu just added; the last entry of the list closes the submenu.
void fillSubMenu(LPDISPATCH target, const CStringArray& labels, const CStringArray& macros) {
  // FALSE: this driver does not release target, which the caller's driver owns.
  COleDispatchDriver popup(target, FALSE);
  // With an empty list, last is -1 and nothing is added.
  int last = static_cast<int>(labels.GetSize()) - 1;
  for (int i = 0; i <= last; ++i) {
    if (CACADMenu::IsSubMenuItem(labels, i)) continue;
    if (CACADMenu::IsSubMenuHeader(labels, i)) {
      CStringArray subLabels, subMacros;
      if (CACADMenu::GetSubMenuItems(subLabels, subMacros, labels, macros, i)) {
        COleDispatchDriver submenu(addSubMenu(popup, i, labels[i]));
        CACADMenu::FillPopupMenu(submenu, subLabels, subMacros);
      }
      continue;
    }
    COleDispatchDriver entry(addEntry(popup, i, labels[i], macros[i]));
    // The end-submenu property is set only when the last list entry is a plain item or a
    // separator; a nested item in last place sets nothing.
    if (i == last) {
      static const BYTE params[] = VTS_I4;
      entry.InvokeHelper(kEndSubMenuLevel, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, 1);
    }
  }
}
}  // namespace

void CACADMenu::LoadMenuScript(const LPCTSTR* pulldownLabels, const LPCTSTR* pulldownMacros,
                               const LPCTSTR* buttonNames, const LPCTSTR* buttonMacros,
                               const LPCTSTR* smallBitmaps, const LPCTSTR* largeBitmaps) {
  // Only the full host program of release 16.1 or earlier builds menus this way.
  TCHAR program[MAX_PATH] = {0};
  // The host is known by its executable's file name without extension, compared
  // case-insensitively: "ACAD.EXE" passes, and any other program returns at once.
  GetModuleFileName(nullptr, program, MAX_PATH);
  LPTSTR name = PathFindFileName(program);
  PathRemoveExtension(name);
  if (_tcsicmp(name, _T("acad")) != 0) return;
  AcDbHostApplicationServices* host = acdbHostApplicationServices();
  int major = host->releaseMajorVersion(), minor = host->releaseMinorVersion();
  // Release 16.0, 16.1 and every earlier release go on; 16.2 and any release 17 or later return
  // with nothing built.
  if (major > 16 || (major == 16 && minor >= 2)) return;

  // The pull-down is built only when both its lists have a first entry that is not the end; a null
  // list counts as empty.
  if (!isEnd(pulldownLabels ? *pulldownLabels : nullptr) &&
      !isEnd(pulldownMacros ? *pulldownMacros : nullptr))
    AddPulldownMenu(pulldownLabels, pulldownMacros);
  const LPCTSTR* toolbarLists[] = {buttonNames, buttonMacros, smallBitmaps, largeBitmaps};
  bool toolbar = true;
  // The toolbar needs all four lists non-empty. One empty list skips it, while the pull-down still
  // goes ahead.
  for (const LPCTSTR* list : toolbarLists) toolbar = toolbar && !isEnd(list ? *list : nullptr);
  if (toolbar) AddToolbar(buttonNames, buttonMacros, smallBitmaps, largeBitmaps);
}

void CACADMenu::AddPulldownMenu(const LPCTSTR* labels, const LPCTSTR* macros) {
  try {
    CStringArray labelList, macroList;
    // Empty entries are dropped from each list on its own, so labels and macros must hold empties
    // at the same places to stay paired.
    copyList(labels, labelList);
    copyList(macros, macroList);
    FillPopupMenu(nullptr, labelList, macroList);
  } catch (CException* e) {
    e->Delete();
    showMessage(IDS_MENU_SCRIPT_ERROR, MB_ICONINFORMATION);
  } catch (...) {
    showMessage(IDS_MENU_SCRIPT_ERROR, MB_ICONINFORMATION);
  }
}

void CACADMenu::AddToolbar(const LPCTSTR* names, const LPCTSTR* macros, const LPCTSTR* smallBitmaps,
                           const LPCTSTR* largeBitmaps) {
  try {
    CStringArray nameList, macroList, smallList, largeList;
    copyList(names, nameList);
    copyList(macros, macroList);
    copyList(smallBitmaps, smallList);
    copyList(largeBitmaps, largeList);
    FillToolbar(nameList, macroList, smallList, largeList);
  } catch (CException* e) {
    e->Delete();
    showMessage(IDS_MENU_SCRIPT_ERROR, MB_ICONINFORMATION);
  } catch (...) {
    showMessage(IDS_MENU_SCRIPT_ERROR, MB_ICONINFORMATION);
  }
}

void CACADMenu::FillPopupMenu(LPDISPATCH target, const CStringArray& labels, const CStringArray& macros) {
  // Labels and macros pair by index. Unequal sizes show the script-error message and add nothing.
  if (labels.GetSize() != macros.GetSize()) {
    showMessage(IDS_MENU_SCRIPT_ERROR, MB_ICONINFORMATION);
    return;
  }
  try {
    // A null target fills the maker's popup, which is looked up afresh; a non-null one is a
    // submenu the caller has just added.
    if (target)
      fillSubMenu(target, labels, macros);
    else
      fillTopLevel(labels, macros);
  } catch (COleDispatchException* e) {
    // The host's own report of what it refused; this fill ends, an enclosing one goes on.
    e->ReportError();
    e->Delete();
  }
}

void CACADMenu::FillToolbar(const CStringArray& names, const CStringArray& macros,
                            const CStringArray& smallBitmaps, const CStringArray& largeBitmaps) {
  INT_PTR size = names.GetSize();
  // All four lists pair by index; any size mismatch shows the script-error message before the host
  // is touched.
  if (macros.GetSize() != size || smallBitmaps.GetSize() != size || largeBitmaps.GetSize() != size) {
    showMessage(IDS_MENU_SCRIPT_ERROR, MB_ICONINFORMATION);
    return;
  }
  try {
    COleDispatchDriver group, toolbars;
    if (!findMakerGroup(group)) {
      showMessage(IDS_MENU_GROUP_NOT_FOUND, MB_ICONWARNING);
      return;
    }
    toolbars.AttachDispatch(getObject(group, kToolbars));
    LONG count = getCount(toolbars);
    for (LONG i = 0; i < count; ++i) {
      COleDispatchDriver toolbar(getItem(toolbars, i));
      // A toolbar already named with the product word means an earlier load built it, so the fill
      // returns without adding or saving.
      if (getText(toolbar, kToolbarName).Find(kProductToolbar) >= 0) return;
    }
    COleDispatchDriver toolbar;
    {
      static const BYTE params[] = VTS_BSTR;
      LPDISPATCH added = nullptr;
      // The new toolbar is named with the product word, and that name is what the check above
      // finds on the next load.
      toolbars.InvokeHelper(kAddToolbar, DISPATCH_METHOD, VT_DISPATCH, &added, params, kProductToolbar);
      toolbar.AttachDispatch(added);
    }
    for (int k = 0; k < size; ++k) {
      // A separator entry adds nothing at its own position; it goes in before the next button
      // instead.
      if (names[k] == _T("-")) continue;
      COleVariant at(static_cast<long>(k), VT_I4);
      // The separator goes in first, so that it stands before the button that follows it.
      if (k > 0 && names[k - 1] == _T("-")) {
        static const BYTE separatorParams[] = VTS_VARIANT;
        LPDISPATCH separator = nullptr;
        toolbar.InvokeHelper(kAddToolbarSeparator, DISPATCH_METHOD, VT_DISPATCH, &separator, separatorParams,
                             static_cast<const VARIANT*>(at));
        COleDispatchDriver release(separator);
      }
      static const BYTE buttonParams[] = VTS_VARIANT VTS_BSTR VTS_BSTR VTS_BSTR VTS_VARIANT;
      // The button is added as a plain button, not a flyout, with an empty third text between its
      // name and its macro.
      COleVariant flyout(static_cast<short>(FALSE), VT_BOOL);
      LPDISPATCH added = nullptr;
      toolbar.InvokeHelper(kAddButton, DISPATCH_METHOD, VT_DISPATCH, &added, buttonParams,
                           static_cast<const VARIANT*>(at), names[k].GetString(), _T(""),
                           macros[k].GetString(), static_cast<const VARIANT*>(flyout));
      COleDispatchDriver button(added);
      static const BYTE bitmapParams[] = VTS_BSTR VTS_BSTR;
      // Each button then takes its small and large bitmap names from the same index.
      button.InvokeHelper(kSetBitmaps, DISPATCH_METHOD, VT_EMPTY, nullptr, bitmapParams,
                          smallBitmaps[k].GetString(), largeBitmaps[k].GetString());
    }
    // The group is saved once, after every button is in.
    saveGroup(group);
  } catch (COleDispatchException* e) {
    e->ReportError();
    e->Delete();
  }
}

BOOL CACADMenu::GetSubMenuItems(CStringArray& subLabels, CStringArray& subMacros, const CStringArray& labels,
                                const CStringArray& macros, int header) {
  // The outputs are cleared first. Collection starts after the header and stops at the first label
  // without "->", so only the header's own run is taken.
  subLabels.RemoveAll();
  subMacros.RemoveAll();
  for (int i = header + 1; i < labels.GetSize() && startsWithLevel(labels[i]); ++i) {
    // For example, labels "Tallyver", "->Help", "->Online", "->->Home", "Other" with header 0 give
    // "Help", "Online", "->Home". The deeper entry keeps one "->" for the nested fill.
    CString rest = labels[i].Mid(2);
    if (rest.IsEmpty()) continue;
    subLabels.Add(rest);
    // A missing macro becomes an empty string, so the two outputs stay the same length.
    subMacros.Add(i < macros.GetSize() ? macros[i] : CString());
  }
  // FALSE when nothing was collected; the callers then add no submenu.
  return subLabels.GetSize() > 0;
}

BOOL CACADMenu::IsSubMenuItem(const CStringArray& labels, int index) {
  if (index < 0) return FALSE;
  // An index past the end counts as a submenu item, so loops skip it; a negative index does not.
  if (index >= labels.GetSize()) return TRUE;
  return startsWithLevel(labels[index]);
}

BOOL CACADMenu::IsSubMenuHeader(const CStringArray& labels, int index) {
  // A label is a header only when a next label exists and starts with "->", so the last label
  // never is.
  return index >= 0 && index + 1 < labels.GetSize() && startsWithLevel(labels[index + 1]);
}
