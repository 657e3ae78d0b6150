// Font lookups through the drawing view's device context.
#include "r16/FontUtils.h"
#include "rxmfcapi.h"

namespace {

struct FirstFont {
  bool found = false;
  BYTE charset = 0;
  BYTE pitchAndFamily = 0;
};

int CALLBACK takeFirstFont(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM data) {
  auto* first = reinterpret_cast<FirstFont*>(data);
  first->found = true;
  first->charset = font->lfCharSet;
  first->pitchAndFamily = font->lfPitchAndFamily;
  return 0;
}

// The first font of the face in the set, enumerated on the drawing view's context.
FirstFont firstFontOf(const TCHAR* faceName, BYTE charset) {
  FirstFont first;
  // A name that does not fit the logical font names no installed face.
  if (!faceName || _tcslen(faceName) >= LF_FACESIZE) return first;
  CView* view = acedGetAcadDwgView();
  CDC* dc = view ? view->GetDC() : nullptr;
  if (!dc) return first;
  LOGFONT request = {};
  request.lfCharSet = charset;
  _tcscpy(request.lfFaceName, faceName);
  EnumFontFamiliesEx(dc->GetSafeHdc(), &request, takeFirstFont, reinterpret_cast<LPARAM>(&first), 0);
  view->ReleaseDC(dc);
  return first;
}

}  // namespace

int getFontCharsetAndPitch(const TCHAR* faceName, BYTE& charset, BYTE& pitchAndFamily) {
  const FirstFont first = firstFontOf(faceName, DEFAULT_CHARSET);
  charset = first.found ? first.charset : ANSI_CHARSET;
  pitchAndFamily = first.found ? first.pitchAndFamily : static_cast<BYTE>(VARIABLE_PITCH | FF_SWISS);
  return 1;
}

BYTE getFontCharset(const TCHAR* faceName, BYTE charset) {
  const FirstFont first = firstFontOf(faceName, charset);
  return first.found ? first.charset : charset;
}
