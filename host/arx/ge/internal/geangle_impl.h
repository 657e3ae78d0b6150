// Angles the geometry and curve classes share: one turn, and an angle brought into the turn
// that starts at a given angle.
#pragma once
#include "standin_hostapi.h"
#include <cmath>
HOST_API_BEGIN

namespace standin {

constexpr double kTwoPi = 2 * M_PI;

// The same direction as a, in [base, base + 2pi). Nearby angles take or lose whole turns one
// at a time; far-off ones go through fmod, since adding turns one by one never ends once a
// turn is below the precision of the value.
inline double angleFrom(double a, double base) {
  for (int turns = 0; turns < 8 && a < base; ++turns) a += kTwoPi;
  for (int turns = 0; turns < 8 && a >= base + kTwoPi; ++turns) a -= kTwoPi;
  if (a >= base && a < base + kTwoPi) return a;
  double d = std::fmod(a - base, kTwoPi);
  return base + (d < 0 ? d + kTwoPi : d);
}

// The same direction as a, in [0, 2pi).
inline double angleInTurn(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a >= kTwoPi ? 0 : a;
}

}  // namespace standin

HOST_API_END
