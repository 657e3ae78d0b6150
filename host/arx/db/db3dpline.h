// AcDb3dPolyline: straight segments through world points. The stand-in keeps the vertices
// inline rather than as vertex objects. The parameter of vertex i is i.
#pragma once
#include "dbcurve.h"
#include "gept3dar.h"
HOST_API_BEGIN

namespace AcDb {
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}

class AcDb3dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
  AcDb3dPolyline() {}
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed = false);

  AcDb::Poly3dType polyType() const { return m_type; }
  Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();

  Adesk::Boolean isClosed() const override { return m_closed; }
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  // The properties object-property fields read from this kind of curve.
  bool subGetProperty(const ACHAR* name, AcValue& value) const override;

 private:
  friend struct standin::DbAccess;
  friend struct standin::FileFields<AcDb3dPolyline>;
  // The vertices are the exact shape, so areas and extents come from them alone.
  void samplePoints(std::vector<AcGePoint3d>& points, std::vector<double>& params) const override;
  int spanCount() const;
  AcDb::Poly3dType m_type = AcDb::k3dSimplePoly;
  AcGePoint3dArray m_points;
  bool m_closed = false;
};

HOST_API_END
