// Fonts of the system as the drawing window sees them: a face's character set and pitch.
#pragma once
#include "ArxUtils.h"

// The first font of the face enumerated in the drawing view with the default character set:
// its character set and pitch-and-family. Without one (or without a drawing view) they are 0
// and 34 (a variable-pitch sans serif). Always 1.
int getFontCharsetAndPitch(const TCHAR* faceName, BYTE& charset, BYTE& pitchAndFamily);
// The character set of the first font of the face enumerated for that set; the set itself when
// the face has none in it.
BYTE getFontCharset(const TCHAR* faceName, BYTE charset);
