// A helper the stand-in's curve classes share: the tolerance within which a point counts as
// lying on a curve.
#pragma once
#include <algorithm>

namespace standin {

// Points this close to a curve (relative to its size) are on it.
inline double onCurveTolerance(double size) {
  return 1e-8 * std::max(1.0, size);
}

}  // namespace standin
