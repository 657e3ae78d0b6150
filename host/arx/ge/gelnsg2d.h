// A bounded 2D line segment; its parameter runs from 0 at the start point to 1 at the end point.
#pragma once
#include "gepnt2d.h"
#include <utility>
HOST_API_BEGIN

class AcGeLineSeg2d {
 public:
  AcGeLineSeg2d() {}
  AcGeLineSeg2d(const AcGePoint2d& start, const AcGePoint2d& end) : m_start(start), m_end(end) {}
  // The vector is the whole offset, so parameter 1 lands at start + v.
  AcGeLineSeg2d(const AcGePoint2d& start, const AcGeVector2d& v) : m_start(start), m_end(start + v) {}

  AcGeLineSeg2d& set(const AcGePoint2d& start, const AcGePoint2d& end) {
    m_start = start;
    m_end = end;
    return *this;
  }
  AcGePoint2d startPoint() const { return m_start; }
  AcGePoint2d endPoint() const { return m_end; }
  AcGePoint2d midPoint() const { return evalPoint(0.5); }
  // The unit direction from start to end.
  AcGeVector2d direction() const { return (m_end - m_start).normal(); }
  double length() const { return m_start.distanceTo(m_end); }
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const;
  // Linear interpolation with no clamping: parameters outside [0,1] give points on the extended
  // line, and 0.5 gives the midpoint.
  AcGePoint2d evalPoint(double param) const { return m_start + (m_end - m_start) * param; }
  double paramOf(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  // The projection parameter is clamped to [0,1], so points beyond either end snap to that end
  // point.
  AcGePoint2d closestPointTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  double distanceTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return closestPointTo(p, tol).distanceTo(p);
  }
  bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    // Compares the clamped distance with the point tolerance, so a point on the extended line but
    // past an end is not on the segment.
    return distanceTo(p, tol) <= tol.equalPoint();
  }
  // Swapping the ends reverses the parameterization: a point at old parameter t is now at 1 - t.
  AcGeLineSeg2d& reverseParam() {
    std::swap(m_start, m_end);
    return *this;
  }

 private:
  AcGePoint2d m_start, m_end;
};

HOST_API_END
