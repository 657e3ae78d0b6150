// Picking, prompts and messages: one-entity picks, a pause, cancelling the running command,
// temporary vectors, and message boxes over the host's window.
#pragma once
#include "ArxUtils.h"
#include "gept3dar.h"

// "\nNot Implemented Yet: %s".
void printNotImplemented(const TCHAR* name);
// One pick (null prompt: "\nSelect an entity: "); false and a line when nothing was picked.
bool selectEntityId(const TCHAR* prompt, AcDbObjectId& id);
// The picked entity opened in the mode; null on failure (a line says why).
AcDbEntity* selectAndOpenEntity(const TCHAR* prompt, AcDb::OpenMode mode);
// Waits for Enter (null prompt: "\nPAUSE: Press <RETURN> to continue >>> "); the host's result.
int pauseForReturn(const TCHAR* prompt);
// Types two Escapes at the command line.
void cancelCurrentCommand();
// Temporary vectors through the points (and back to the first when closed): colour 7, 6 marked.
void drawPointListVectors(const AcGePoint3dArray& points, bool close, bool mark);

int showWarning(const TCHAR* text);
int showError(const TCHAR* text);
int showInfo(const TCHAR* text);
// Yes/No; No is the default button unless defaultButton is IDYES.
int askYesNo(const TCHAR* text, int defaultButton);
// Yes/No/Cancel; the default button follows defaultButton (IDYES, IDNO, else Cancel).
int askYesNoCancel(const TCHAR* text, int defaultButton);
