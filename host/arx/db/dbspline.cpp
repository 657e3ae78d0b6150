// Splines through fit points.
#include "dbspline.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_filerutil.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include "standin_array.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbSpline, AcDbCurve)

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fit, int order, double tol)
    : m_fit(fit), m_degree(std::max(1, order - 1)), m_fitTolerance(tol) {}

// The tangents take effect only when both are nonzero; a zero vector for either leaves m_tangents
// false, and fitAt then reflects the end points instead. Order is degree plus one, so order 4
// gives degree 3, and orders below 2 clamp to degree 1.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fit, const AcGeVector3d& s, const AcGeVector3d& e, int order,
                       double tol)
    : m_fit(fit),
      m_degree(std::max(1, order - 1)),
      m_fitTolerance(tol),
      m_tangents(!s.isZeroLength() && !e.isZeroLength()),
      m_startTangent(s),
      m_endTangent(e) {}

// Unlike the order constructors, this one takes the degree as given, only raising it to at least
// 1. The knot parameterization is not stored, so spans stay uniform. Dropping a repeated closing
// point keeps spanCount from counting a zero-length span: periodic {A,B,C,A} becomes {A,B,C},
// giving 3 spans, the last running from C back to A.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fit, bool periodic, AcGe::KnotParameterization, int degree,
                       double tol)
    : m_fit(fit), m_degree(std::max(1, degree)), m_fitTolerance(tol), m_periodic(periodic) {
  // A periodic spline's first point is not repeated at its end.
  if (m_periodic && m_fit.length() > 2 && m_fit.first().isEqualTo(m_fit.last())) m_fit.removeLast();
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& p) const {
  if (index < 0 || index >= m_fit.length()) return Acad::eInvalidIndex;
  p = m_fit.at(index);
  return Acad::eOk;
}

// Only the stored points change; getPointAtParam reads m_fit on every call, so nothing else needs
// refreshing.
Acad::ErrorStatus AcDbSpline::setFitPointAt(int index, const AcGePoint3d& p) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index < 0 || index >= m_fit.length()) return Acad::eInvalidIndex;
  m_fit.setAt(index, p);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::insertFitPointAt(int index, const AcGePoint3d& p) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // An index equal to the length is allowed and appends the point.
  if (index < 0 || index > m_fit.length()) return Acad::eInvalidIndex;
  m_fit.insertAt(index, p);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::removeFitPointAt(int index) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (index < 0 || index >= m_fit.length()) return Acad::eInvalidIndex;
  m_fit.removeAt(index);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fit, int& degree, double& tol,
                                         Adesk::Boolean& tangents, AcGeVector3d& s, AcGeVector3d& e) const {
  // A spline without fit points reports eNotApplicable and leaves every output untouched.
  if (m_fit.isEmpty()) return Acad::eNotApplicable;
  fit = m_fit;
  degree = m_degree;
  tol = m_fitTolerance;
  tangents = m_tangents;
  s = m_startTangent;
  e = m_endTangent;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fit, int degree, double tol,
                                         const AcGeVector3d& s, const AcGeVector3d& e) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // At least two points and degree 1 are required; the tolerance is stored unchecked, and
  // m_periodic keeps its old value.
  if (fit.length() < 2 || degree < 1) return Acad::eInvalidInput;
  m_fit = fit;
  m_degree = degree;
  m_fitTolerance = tol;
  m_tangents = !s.isZeroLength() && !e.isZeroLength();
  m_startTangent = s;
  m_endTangent = e;
  recordModified();
  return Acad::eOk;
}

Adesk::Boolean AcDbSpline::isClosed() const {
  // A periodic spline is closed even though its stored points don't repeat; an open one counts as
  // closed only when it has at least three points and the first equals the last.
  if (m_periodic) return true;
  return m_fit.length() > 2 && m_fit.first().isEqualTo(m_fit.last());
}

int AcDbSpline::spanCount() const {
  // An open spline with n points has n - 1 spans, and a periodic one adds the closing span, giving
  // n. A single point gives 0.
  int n = m_fit.length();
  if (n < 2) return 0;
  return m_periodic ? n : n - 1;
}

// Fit points beyond the ends: wrapped when periodic, else reflected (or along the tangents).
AcGePoint3d AcDbSpline::fitAt(int i) const {
  int n = m_fit.length();
  // The double modulo maps negative indices into range: with n = 4, i = -1 gives ((-1 % 4) + 4) %
  // 4 = 3.
  if (m_periodic) return m_fit.at(((i % n) + n) % n);
  if (i >= 0 && i < n) return m_fit.at(i);
  // Reading m_fit.at(1) or at(n - 2) needs two points; getPointAtParam calls this only when there
  // is at least one span.
  if (i < 0) {
    const AcGePoint3d& a = m_fit.first();
    const AcGePoint3d& b = m_fit.at(1);
    // The extra point lies one chord length back along the unit start direction, so the tangent's
    // own length has no effect.
    if (m_tangents) return a - m_startTangent.normal() * a.distanceTo(b);
    // Otherwise b is reflected through a: a = (0,0,0) and b = (1,0,0) give (-1,0,0).
    return a + (a - b);
  }
  const AcGePoint3d& a = m_fit.last();
  const AcGePoint3d& b = m_fit.at(n - 2);
  if (m_tangents) return a + m_endTangent.normal() * a.distanceTo(b);
  return a + (a - b);
}

Acad::ErrorStatus AcDbSpline::getStartParam(double& t) const {
  if (m_fit.isEmpty()) return Acad::eNotApplicable;
  t = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& t) const {
  if (m_fit.isEmpty()) return Acad::eNotApplicable;
  t = spanCount();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getPointAtParam(double t, AcGePoint3d& p) const {
  if (m_fit.isEmpty()) return Acad::eNotApplicable;
  int spans = spanCount();
  // The 1e-10 margin lets through parameters that rounding has pushed just outside [0, spans].
  if (t < -1e-10 || t > spans + 1e-10) return Acad::eInvalidInput;
  if (spans == 0) {
    p = m_fit.first();
    return Acad::eOk;
  }
  // The clamp keeps t at the end parameter on the last span with u = 1 rather than on a span past
  // the end: with 3 spans, t = 3 gives i = 2 and u = 1.
  int i = std::min(static_cast<int>(std::max(0.0, std::floor(t))), spans - 1);
  double u = std::clamp(t - i, 0.0, 1.0);
  // The uniform Catmull-Rom span from p1 to p2, in offsets from p1 so that the polynomial's
  // coefficients stay as small as the span, however far it lies from the origin.
  AcGePoint3d p1 = fitAt(i);
  // d0, d2 and d3 are the neighbouring points as offsets from p1, the span's start.
  AcGeVector3d d0 = fitAt(i - 1) - p1, d2 = fitAt(i + 1) - p1, d3 = fitAt(i + 2) - p1;
  // At u = 0, v is zero, giving p1. At u = 1, the brackets sum to (d2 - d0) + (2d0 + 4d2 - d3) +
  // (d3 - d0 - 3d2) = 2·d2, and halving that gives d2, landing on the next fit point.
  AcGeVector3d v =
      ((d2 - d0) * u + (d0 * 2 + d2 * 4 - d3) * (u * u) + (d3 - d0 - d2 * 3) * (u * u * u)) * 0.5;
  p = p1 + v;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (AcGePoint3d& p : standin::items(m_fit)) p.transformBy(m);
  // The end tangents are transformed with the points so that the extra end points built from them
  // follow the moved curve.
  m_startTangent.transformBy(m);
  m_endTangent.transformBy(m);
  recordModified();
  return Acad::eOk;
}

AcDbObject* AcDbSpline::cloneData() const {
  return standin::copyObjectData(this);
}

namespace standin {
template <>
struct FileFields<AcDbSpline> {
  // Reading and writing go through this one table, so both directions see the fields in the same
  // order; adding, removing or reordering an entry changes the layout of every spline written.
  static constexpr FileField<AcDbSpline> kTable[] = {
      field<&AcDbSpline::m_degree>("degree"),
      field<&AcDbSpline::m_fitTolerance>("fitTolerance"),
      field<&AcDbSpline::m_periodic>("periodic"),
      field<&AcDbSpline::m_tangents>("tangents"),
      field<&AcDbSpline::m_startTangent>("startTangent"),
      field<&AcDbSpline::m_endTangent>("endTangent"),
      field<&AcDbSpline::m_fit>("fitPoints"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* f) {
  // The base entity fields come first in both directions, and then the table's fields.
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbSpline>::kTable, *this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbSpline>::kTable, *this);
  return Acad::eOk;
}
