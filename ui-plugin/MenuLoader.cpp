// The product menu: loaded by the menu command, queued at start-up, or on AutoCAD LT sent by a
// 500 ms timer once a drawing is current.
#include "MenuLoader.h"
#include "TallyverGlobals.h"
#include "shlwapi.h"
#include "acdocman.h"
#include "aced.h"
#include "acedads.h"
#include "acutads.h"

namespace {
// Used as the menu group name, the menu file's stem and the popup alias in the menu command.
const TCHAR* const kProduct = _T("Tallyver");
const UINT kMenuTimerPeriodMs = 500;

bool isAcadLt() {
  return CString(acdbHostApplicationServices()->program()).CompareNoCase(_T("acadlt")) == 0;
}
}  // namespace

// The plug-in folder is copied with truncation at MAX_PATH - 1 and a backslash is added if
// missing; the one language ID tested picks the .jp.cuix file, and any other picks the plain one.
CString getMenuFilePath() {
  TCHAR folder[MAX_PATH];
  _tcsncpy(folder, getPluginFolder(), MAX_PATH - 1);
  folder[MAX_PATH - 1] = 0;
  PathAddBackslash(folder);
  CString path;
  path.Format(_T("%s%s%s"), folder, kProduct,
              GetSystemDefaultLangID() == 0x0411 ? _T(".jp.cuix") : _T(".cuix"));
  return path;
}

// Asks for P1.1, P2.1 and so on until the host refuses. If P1 to P4 answer, the loop ends at n = 5
// and the popup goes in at P3; with none it goes in at P1, and with only P1 at P2.
void insertMenuPopup() {
  int n = 1;
  bool answered = false;
  CString query;
  for (;;) {
    query.Format(_T("P%d.1=?"), n);
    if (acedMenuCmd(query) != RTNORM) break;
    answered = true;
    ++n;
  }
  if (answered && n > 2) n -= 2;
  CString insert;
  insert.Format(_T("P%d=+%s.pop1"), n, kProduct);
  acedMenuCmd(insert);
}

void loadProductMenu() {
  CString path = getMenuFilePath();
  if (PathFileExists(path)) {
    acedCommand(RTSTR, _T("_.menuload"), RTSTR, path.GetString(), RTNONE);
    insertMenuPopup();
  }
  if (!acedIsMenuGroupLoaded(kProduct))
    acutPrintf(
        _T("\nFailed to load the menu and toolbar of %s. Please load %s.cuix from the installation folder ")
        _T("of %s manually."),
        kProduct, kProduct, kProduct);
}

// Sends the load command once, when a document is current, the menu is missing and the timer is
// still live; a menu loaded some other way also stops the timer.
void CALLBACK LoadMenuTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  bool loaded = acedIsMenuGroupLoaded(kProduct);
  if (acDocManager->curDocument() && !loaded && g_menuLoadTimerId != 0) {
    acDocManager->sendStringToExecute(acDocManager->curDocument(), _T("Tallyver_LoadMenu\n"), false, true,
                                      true);
    KillTimer(nullptr, g_menuLoadTimerId);
    g_menuLoadTimerId = 0;
  } else if (loaded) {
    KillTimer(nullptr, g_menuLoadTimerId);
    g_menuLoadTimerId = 0;
  }
}

// Outside AutoCAD LT the load is queued as an expression; on LT a timer starts only when the menu
// file exists and the norvane.cfg marker in the plug-in folder does not.
void ensureProductMenu() {
  if (acedIsMenuGroupLoaded(kProduct)) return;
  if (!isAcadLt()) {
    ads_queueexpr(_T("(command \"Tallyver_LoadMenu\")"));
    return;
  }
  TCHAR marker[MAX_PATH];
  PathCombine(marker, getPluginFolder(), _T("norvane.cfg"));
  CString menu = getMenuFilePath();
  if (!menu.IsEmpty() && PathFileExists(menu) && !PathFileExists(marker))
    g_menuLoadTimerId = SetTimer(nullptr, 0, kMenuTimerPeriodMs, LoadMenuTimerProc);
}

void stopMenuTimer() {
  if (g_menuLoadTimerId == 0) return;
  KillTimer(nullptr, g_menuLoadTimerId);
  g_menuLoadTimerId = 0;
}
