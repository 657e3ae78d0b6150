// AcDb3dPolyline: straight segments through world points, its vertices objects it owns. The
// parameter of vertex i is i; spline-frame control vertices are not on the curve.
#pragma once
#include "dbcurve.h"
#include "gept3dar.h"
#include "dbvertex.h"
#include <memory>
HOST_API_BEGIN

class AcDbObjectIterator;
namespace standin {
class VertexList;
}

namespace AcDb {
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}

class AcDb3dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
  AcDb3dPolyline();
  ~AcDb3dPolyline() override;
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed = false);

  AcDb::Poly3dType polyType() const { return m_type; }
  Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();

  // Vertices: appended ones are owned by the polyline (in a database, they stay open for write
  // for the caller); the iterator walks their ids.
  Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;
  Acad::ErrorStatus openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                               bool openErased = false) const;

  Adesk::Boolean isClosed() const override { return m_closed; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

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
  friend struct standin::FileFields<AcDb3dPolyline>;
  // The vertices are the exact shape, so areas and extents come from them alone.
  void samplePoints(std::vector<AcGePoint3d>& points, std::vector<double>& params) const override;
  // The points on the curve, in order.
  AcGePoint3dArray points() const;
  static int spanCount(const AcGePoint3dArray& points, bool closed);
  AcDb::Poly3dType m_type = AcDb::k3dSimplePoly;
  std::unique_ptr<standin::VertexList> m_vertices;
  bool m_closed = false;
};

HOST_API_END
