// A bounded 3D line segment; its parameter runs from 0 at the start point to 1 at the end point.
#pragma once
#include "gepnt3d.h"
#include <utility>
HOST_API_BEGIN

class AcGeMatrix3d;

// Holds only the two end points, and every other value is recomputed from them on each call.
class AcGeLineSeg3d {
 public:
  AcGeLineSeg3d() {}
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
  // The vector is the whole offset, so parameter 1 lands at start + v.
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGeVector3d& v) : m_start(start), m_end(start + v) {}

  AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end) {
    m_start = start;
    m_end = end;
    return *this;
  }
  AcGePoint3d startPoint() const { return m_start; }
  AcGePoint3d endPoint() const { return m_end; }
  AcGePoint3d midPoint() const { return evalPoint(0.5); }
  // Unit vector pointing from the start toward the end.
  AcGeVector3d direction() const { return (m_end - m_start).normal(); }
  double length() const { return m_start.distanceTo(m_end); }
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const;
  // Linear interpolation with no clamping: parameters outside [0,1] give points on the extended
  // line.
  AcGePoint3d evalPoint(double param) const { return m_start + (m_end - m_start) * param; }
  double paramOf(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  // Clamps the projection parameter to [0,1], so points past either end snap to that end point.
  AcGePoint3d closestPointTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  double distanceTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return closestPointTo(p, tol).distanceTo(p);
  }
  bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    // A point on the extended line but past an end fails, because the distance is measured to the
    // clamped closest point.
    return distanceTo(p, tol) <= tol.equalPoint();
  }
  AcGeLineSeg3d& reverseParam() {
    std::swap(m_start, m_end);
    return *this;
  }
  // Moves both end points in place through the matrix, translation included.
  AcGeLineSeg3d& transformBy(const AcGeMatrix3d& m);

 private:
  AcGePoint3d m_start, m_end;
};

HOST_API_END
