// AcDb2dPolyline: the old-style 2D polyline. Its vertices are objects it owns (points in the
// polyline's plane at its elevation, with bulges and widths); curve queries are answered as the
// lightweight polyline of the same vertices answers them, spline-frame control vertices left out.
#pragma once
#include "dbcurve.h"
#include "dbvertex.h"
#include "gedblar.h"
#include "gept3dar.h"
#include <memory>
HOST_API_BEGIN

class AcDbPolyline;
class AcDbObjectIterator;
namespace standin {
class VertexList;
}

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
}

class AcDb2dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
  AcDb2dPolyline();
  ~AcDb2dPolyline() override;
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0,
                 Adesk::Boolean closed = false, double defStartWidth = 0, double defEndWidth = 0,
                 const AcGeDoubleArray* bulges = nullptr);

  AcDb::Poly2dType polyType() const { return m_type; }
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  double elevation() const { return m_elevation; }
  double defaultStartWidth() const { return m_startWidth; }
  double defaultEndWidth() const { return m_endWidth; }

  // Vertices: appended ones are owned by the polyline (in a database, they stay open for write
  // for the caller); the iterator walks their ids.
  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;
  Acad::ErrorStatus openVertex(AcDb2dVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                               bool openErased = false) const;
  // The vertex's position in world coordinates.
  AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;
  AcGeVector3d normal() const { return m_normal; }

  Adesk::Boolean isClosed() const override { return m_closed; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& p, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void ownedObjectAdded(const AcDbObjectId& id) override;
  void ownedObjects(AcDbObjectIdArray& ids) const override;

 protected:
  Acad::ErrorStatus subClose() override;
  // The properties object-property fields read from this kind of curve.
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  friend struct standin::DbAccess;
  friend struct standin::FileFields<AcDb2dPolyline>;
  // The same vertices as a lightweight polyline, not in any database.
  std::unique_ptr<AcDbPolyline> asPolyline() const;

  AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
  std::unique_ptr<standin::VertexList> m_vertices;
  bool m_closed = false;
  double m_elevation = 0, m_startWidth = 0, m_endWidth = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

HOST_API_END
