// 3D polylines.
#include "db3dpline.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include "standin_array.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve)

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed)
    : m_type(type), m_points(vertices), m_closed(closed) {}

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
  return setMember(m_type, type);
}
Acad::ErrorStatus AcDb3dPolyline::makeClosed() {
  return setMember(m_closed, true);
}
Acad::ErrorStatus AcDb3dPolyline::makeOpen() {
  return setMember(m_closed, false);
}

int AcDb3dPolyline::spanCount() const {
  int n = m_points.length();
  if (n < 2) return 0;
  return m_closed ? n : n - 1;
}

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& t) const {
  if (m_points.isEmpty()) return Acad::eNotApplicable;
  t = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& t) const {
  if (m_points.isEmpty()) return Acad::eNotApplicable;
  t = spanCount();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double t, AcGePoint3d& p) const {
  if (m_points.isEmpty()) return Acad::eNotApplicable;
  int spans = spanCount();
  if (t < -1e-10 || t > spans + 1e-10) return Acad::eInvalidInput;
  if (spans == 0) {
    p = m_points.first();
    return Acad::eOk;
  }
  int i = std::min(static_cast<int>(std::max(0.0, std::floor(t))), spans - 1);
  const AcGePoint3d& a = m_points.at(i);
  const AcGePoint3d& b = m_points.at((i + 1) % m_points.length());
  p = a + (b - a) * std::clamp(t - i, 0.0, 1.0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double t, double& dist) const {
  if (m_points.isEmpty()) return Acad::eNotApplicable;
  int spans = spanCount();
  if (t < -1e-10 || t > spans + 1e-10) return Acad::eInvalidInput;
  dist = 0;
  for (int i = 0; i < spans && t > i; ++i)
    dist += m_points.at(i).distanceTo(m_points.at((i + 1) % m_points.length())) * std::min(1.0, t - i);
  return Acad::eOk;
}

void AcDb3dPolyline::samplePoints(std::vector<AcGePoint3d>& points, std::vector<double>& params) const {
  points.assign(standin::items(m_points).begin(), standin::items(m_points).end());
  params.clear();
  for (int i = 0; i < m_points.length(); ++i) params.push_back(i);
  if (m_closed && !m_points.isEmpty()) {
    points.push_back(m_points.first());
    params.push_back(m_points.length());
  }
}

Acad::ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (AcGePoint3d& p : standin::items(m_points)) p.transformBy(m);
  recordModified();
  return Acad::eOk;
}

AcDbObject* AcDb3dPolyline::cloneData() const {
  return standin::copyObjectData(this);
}

namespace standin {
template <>
struct FiledEnumRange<AcDb::Poly3dType> {
  static constexpr int64_t first = AcDb::k3dSimplePoly, last = AcDb::k3dCubicSplinePoly;
};
template <>
struct FileFields<AcDb3dPolyline> {
  static constexpr FileField<AcDb3dPolyline> kTable[] = {
      field<&AcDb3dPolyline::m_type>("polyType"),
      field<&AcDb3dPolyline::m_closed>("closed"),
      field<&AcDb3dPolyline::m_points>("vertices"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDb3dPolyline>::kTable, *this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDb3dPolyline>::kTable, *this);
  return Acad::eOk;
}
