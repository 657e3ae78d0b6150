// The pick button: headless, its picture is a mark that AutoLoad sets.
#include "acui.h"

BOOL CAcUiPickButton::AutoLoad() {
  m_pictureLoaded = m_hWnd && (GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW;
  return m_pictureLoaded ? TRUE : FALSE;
}
