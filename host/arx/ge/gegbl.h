// Geometry library basics: tolerance and the global context.
#pragma once
#include "standin_hostapi.h"
#include <cmath>
HOST_API_BEGIN

class AcGeTol {
 public:
  // Defaults: two points count as equal within 1e-10, and the vector-level checks (zero length,
  // unit length, parallelism, determinant) compare against 1e-12.
  AcGeTol() : m_point(1e-10), m_vector(1e-12) {}
  double equalPoint() const { return m_point; }
  double equalVector() const { return m_vector; }
  void setEqualPoint(double v) { m_point = v; }
  void setEqualVector(double v) { m_vector = v; }

 private:
  double m_point, m_vector;
};

struct AcGeContext {
  // The shared tolerance that the default tol arguments in these headers read, so changing it
  // through the setters alters every later default comparison.
  static AcGeTol gTol;
};

namespace AcGe {
enum ErrorCondition {
  kOk = 0,
  k0This,
  k0Arg1,
  k0Arg2,
  kPerpendicularArg1Arg2,
  kEqualArg1Arg2,
  kEqualArg1Arg3,
  kEqualArg2Arg3,
  kLinearlyDependentArg1Arg2Arg3,
  kArg1TooBig,
  kArg1OnThis,
  kArg1InsideThis,
  kNonCoplanarGeometry,
  kDegenerateGeometry,
  kSingularPoint
};
enum KnotParameterization {
  kChord = 0,
  kSqrtChord,
  kUniform,
  kCustomParameterization = 15,
  kNotDefinedKnotParam
};
}  // namespace AcGe

HOST_API_END
