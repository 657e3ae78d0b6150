// Picking, prompts and messages.
#include "r16/PickingUtils.h"
#include "r16/UtilErrorLine.h"
#include "rxmfcapi.h"
#include "acedads.h"
#include "acutads.h"

namespace {
// Used whenever the caller passes a null prompt.
const TCHAR* const kSelectPrompt = _T("\nSelect an entity: ");

// One pick: its entity's id, or false with the reason printed (placeNoId for a name without id).
bool pickId(const TCHAR* prompt, AcDbObjectId& id, int placeNoId) {
  // Cleared first, so that every false return leaves id null rather than holding an earlier value.
  id.setNull();
  ads_name name = {0, 0};
  ads_point picked = {0, 0, 0};
  // Any status other than RTNORM ends here with the same line, whether the user cancelled or
  // picked empty space.
  if (acedEntSel(prompt ? prompt : kSelectPrompt, name, picked) != RTNORM) {
    acutPrintf(_T("\nNothing selected."));
    return false;
  }
  // The ads_name from the pick becomes a database id; a failure is reported under the place number
  // this caller passed.
  Acad::ErrorStatus es = acdbGetObjectId(id, name);
  if (es != Acad::eOk) {
    printUtilError(es, placeNoId);
    id.setNull();
    return false;
  }
  return true;
}
}  // namespace

void printNotImplemented(const TCHAR* name) {
  acutPrintf(_T("\nNot Implemented Yet: %s"), name ? name : _T(""));
}

bool selectEntityId(const TCHAR* prompt, AcDbObjectId& id) {
  return pickId(prompt, id, 251);
}

// The entity comes back open in the given mode, and the caller must close it; a failed pick or
// open returns null after its line is printed.
AcDbEntity* selectAndOpenEntity(const TCHAR* prompt, AcDb::OpenMode mode) {
  AcDbObjectId id;
  if (!pickId(prompt, id, 2179)) return nullptr;
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(entity, id, mode);
  if (es != Acad::eOk) {
    printUtilError(es, 217);
    return nullptr;
  }
  return entity;
}

int pauseForReturn(const TCHAR* prompt) {
  // The host's string limit; the answer is thrown away.
  TCHAR answer[133] = {0};
  return acedGetString(0, prompt ? prompt : _T("\nPAUSE: Press <RETURN> to continue >>> "), answer,
                       sizeof answer / sizeof answer[0]);
}

void cancelCurrentCommand() {
  CWnd* commandLine = acedGetAcadDockCmdLine();
  if (!commandLine) return;
  // Character code 27 is Escape. PostMessage only queues both, so they reach the command line
  // after this function has returned.
  commandLine->PostMessage(WM_CHAR, 27, 0);
  commandLine->PostMessage(WM_CHAR, 27, 0);
}

void drawPointListVectors(const AcGePoint3dArray& points, bool close, bool mark) {
  const int n = points.length();
  if (n == 0) return;
  const int color = mark ? 6 : 7;
  auto draw = [color](const AcGePoint3d& a, const AcGePoint3d& b) {
    ads_point from = {a.x, a.y, a.z}, to = {b.x, b.y, b.z};
    acedGrDraw(from, to, color, 0);
  };
  // Consecutive pairs only: three points give the vectors 0-1 and 1-2, and closing adds 2-0. A
  // single point draws nothing unless closed, and then a vector from the point to itself. The last
  // argument of acedGrDraw, 0, draws without highlight.
  for (int i = 0; i + 1 < n; ++i) draw(points.at(i), points.at(i + 1));
  if (close) draw(points.at(n - 1), points.at(0));
}

int showWarning(const TCHAR* text) {
  return utilMessageBox(text, MB_OK | MB_ICONWARNING);
}
int showError(const TCHAR* text) {
  return utilMessageBox(text, MB_OK | MB_ICONERROR);
}
int showInfo(const TCHAR* text) {
  return utilMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

int askYesNo(const TCHAR* text, int defaultButton) {
  return utilMessageBox(
      text, MB_YESNO | MB_ICONQUESTION | (defaultButton == IDYES ? MB_DEFBUTTON1 : MB_DEFBUTTON2));
}

int askYesNoCancel(const TCHAR* text, int defaultButton) {
  // Any value other than IDYES or IDNO, zero included, leaves Cancel as the default.
  UINT button = MB_DEFBUTTON3;
  if (defaultButton == IDYES)
    button = MB_DEFBUTTON1;
  else if (defaultButton == IDNO)
    button = MB_DEFBUTTON2;
  return utilMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION | button);
}
