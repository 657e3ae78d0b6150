// Extents boxes.
#include "dbextents.h"
#include "gemat3d.h"
#include <algorithm>
#include <limits>

namespace {
// Empty boxes hold +max and -max, so the first addPoint sets both corners to that point.
const double kBig = std::numeric_limits<double>::max();
}

AcDbExtents::AcDbExtents() : m_min(kBig, kBig, kBig), m_max(-kBig, -kBig, -kBig) {}
AcDbExtents::AcDbExtents(const AcGePoint3d& a, const AcGePoint3d& b) : AcDbExtents() {
  addPoint(a);
  addPoint(b);
}

// An inverted box is refused and the old corners are kept.
Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
  if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
  m_min = min;
  m_max = max;
  return Acad::eOk;
}

void AcDbExtents::addPoint(const AcGePoint3d& p) {
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}

void AcDbExtents::addExt(const AcDbExtents& o) {
  // Skipped because an empty box's corners would spread this one to ±max.
  if (o.isEmpty()) return;
  addPoint(o.m_min);
  addPoint(o.m_max);
}

// Adds the shifted corners, growing only towards v: (0,0,0)-(1,1,1) with v (2,0,0) becomes
// (0,0,0)-(3,1,1).
Acad::ErrorStatus AcDbExtents::expandBy(const AcGeVector3d& v) {
  if (isEmpty()) return Acad::eInvalidExtents;
  addPoint(m_min + v);
  addPoint(m_max + v);
  return Acad::eOk;
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
  if (isEmpty()) return;
  AcDbExtents out;
  // Bits of i pick each corner: i = 5 takes max x, min y, max z.
  for (int i = 0; i < 8; ++i)
    out.addPoint(
        m * AcGePoint3d(i & 1 ? m_max.x : m_min.x, i & 2 ? m_max.y : m_min.y, i & 4 ? m_max.z : m_min.z));
  *this = out;
}
