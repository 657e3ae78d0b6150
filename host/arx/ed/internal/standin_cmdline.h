// The command-line window's record of the characters it was sent (posted messages reach it when
// the host pumps its message queue).
#pragma once
#include "afxwin.h"
#include <vector>

namespace standin {
HOST_API_BEGIN
std::vector<UINT>& commandLineChars();
// Each temporary vector drawn with acedGrDraw since the last clear: from, to, colour, highlight.
struct DrawnVector {
  double from[3], to[3];
  int color, highlight;
};
std::vector<DrawnVector>& drawnVectors();
HOST_API_END
}  // namespace standin
