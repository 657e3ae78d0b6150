// A box aligned with the world axes: the geometric extents of entities.
#pragma once
#include "acadstrc.h"
#include "gepnt3d.h"
HOST_API_BEGIN

class AcGeMatrix3d;

class AcDbExtents {
 public:
  // Empty: the minimum lies above the maximum until a point is added.
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

  AcGePoint3d minPoint() const { return m_min; }
  AcGePoint3d maxPoint() const { return m_max; }
  bool isEmpty() const { return m_min.x > m_max.x; }
  Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
  void addPoint(const AcGePoint3d& p);
  void addExt(const AcDbExtents& other);
  Acad::ErrorStatus expandBy(const AcGeVector3d& v);
  // The box around the transformed corners.
  void transformBy(const AcGeMatrix3d& m);

 private:
  AcGePoint3d m_min, m_max;
};

HOST_API_END
