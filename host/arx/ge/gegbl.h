// Geometry library basics: tolerance.
#pragma once
#include "hostapi.h"
#include <cmath>
HOST_API_BEGIN

class AcGeTol {
 public:
  AcGeTol() : m_point(1e-10), m_vector(1e-12) {}
  double equalPoint() const { return m_point; }
  double equalVector() const { return m_vector; }
  void setEqualPoint(double v) { m_point = v; }
  void setEqualVector(double v) { m_vector = v; }
 private:
  double m_point, m_vector;
};

struct AcGeContext {
  static AcGeTol gTol;
};

HOST_API_END
