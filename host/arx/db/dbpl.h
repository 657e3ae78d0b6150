// AcDbPolyline: the lightweight polyline. Vertices are 2D points in the polyline's object
// coordinate system at its elevation; each carries the bulge of the segment that starts there
// (the tangent of a quarter of its included angle, negative when clockwise) and two widths.
// Segment i runs from vertex i to vertex i + 1, and from the last vertex to the first when the
// polyline is closed. The parameter of vertex i is i.
#pragma once
#include "dbcurve.h"
#include "gearc2d.h"
#include "gearc3d.h"
#include "gelnsg2d.h"
#include "gelnsg3d.h"
#include <vector>
HOST_API_BEGIN

class AcDbPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyline);
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  AcDbPolyline() {}
  explicit AcDbPolyline(unsigned int numVerts);

  // A width below 0 takes the polyline's constant width.
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.,
                                double startWidth = -1., double endWidth = -1.,
                                Adesk::Int32 vertexIdentifier = 0);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  unsigned int numVerts() const { return static_cast<unsigned int>(m_vertices.size()); }
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  // The vertex in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  Acad::ErrorStatus getConstantWidth(double& width) const {
    width = m_constantWidth;
    return Acad::eOk;
  }
  Acad::ErrorStatus setConstantWidth(double width);
  bool hasBulges() const;
  bool isOnlyLines() const { return !hasBulges(); }
  void setClosed(Adesk::Boolean closed);
  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  AcGeVector3d normal() const { return m_normal; }
  void setNormal(const AcGeVector3d& normal);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);
  void reset(Adesk::Boolean reuse, unsigned int numVerts);

  SegType segType(unsigned int index) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& seg) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& seg) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;

  Adesk::Boolean isClosed() const override { return m_closed; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& p, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                      Adesk::Boolean extend = false) const override;
  // The area inside the vertices and arc segments; an open polyline is closed by a straight
  // segment from its last vertex to its first.
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  // The properties object-property fields read from this kind of curve.
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  friend struct standin::FileFields<AcDbPolyline>;
  struct Vertex {
    AcGePoint2d point;
    double bulge = 0, startWidth = 0, endWidth = 0;
  };
  unsigned int segmentCount() const;
  double segmentLength(unsigned int index) const;
  AcGePoint2d pointOnSegment(unsigned int index, double fraction) const;
  AcGePoint3d toWorld(const AcGePoint2d& p) const;
  AcGePoint2d toPlane(const AcGePoint3d& p) const;

  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  double m_elevation = 0, m_constantWidth = 0, m_thickness = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

HOST_API_END
