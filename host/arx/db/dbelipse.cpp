// Ellipses and elliptical arcs.
#include "dbelipse.h"
#include "geangle_impl.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_filerutil.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"

using standin::kTwoPi;

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve)

namespace {
// Simpson intervals per full turn for arc lengths: far below drawing precision.
const int kSimpsonSteps = 1024;
}  // namespace

AcDbEllipse::AcDbEllipse(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& major, double ratio,
                         double s, double e) {
  set(c, n, major, ratio, s, e);
}

// Checks everything before any change: a nonzero normal and major axis at right angles within
// 1e-9, and a ratio in (0, 1]. Only the normal is stored normalized; the major vector keeps its
// length as the major radius.
Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& c, const AcGeVector3d& n, const AcGeVector3d& major,
                                   double ratio, double s, double e) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (n.isZeroLength() || major.isZeroLength() || ratio <= 0 || ratio > 1) return Acad::eInvalidInput;
  if (std::fabs(n.normal().dotProduct(major.normal())) > 1e-9) return Acad::eInvalidInput;
  m_center = c;
  m_normal = n.normal();
  m_major = major;
  m_ratio = ratio;
  // The ratio must be stored first, since paramAtAngle reads it. With ratio 0.5, an angle of 45
  // degrees gives atan2(sin 45, 0.5 cos 45), about 63.4 degrees.
  m_startParam = paramAtAngle(s);
  // Equal angles (0 and 2pi among them) make the whole ellipse.
  double sweep = standin::angleInTurn(paramAtAngle(e) - m_startParam);
  m_endParam = m_startParam + (sweep == 0 ? kTwoPi : sweep);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& p) {
  return setMember(m_center, p);
}

AcGeVector3d AcDbEllipse::minorAxis() const {
  return m_normal.crossProduct(m_major) * m_ratio;
}

Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (ratio <= 0 || ratio > 1) return Acad::eInvalidInput;
  // The angles are read while the old ratio still holds, and the parameters are then recomputed so
  // the end points keep their geometric angles. A closed ellipse stays a full turn; its equal
  // angles would otherwise give a zero sweep.
  double s = startAngle(), e = endAngle();
  bool whole = isClosed();
  m_ratio = ratio;
  m_startParam = paramAtAngle(s);
  m_endParam =
      whole ? m_startParam + kTwoPi : m_startParam + standin::angleInTurn(paramAtAngle(e) - m_startParam);
  recordModified();
  return Acad::eOk;
}

// Angle and parameter: tan(angle) = ratio * tan(param), in the same quadrant.
double AcDbEllipse::paramAtAngle(double angle) const {
  return standin::angleInTurn(std::atan2(std::sin(angle), m_ratio * std::cos(angle)));
}
double AcDbEllipse::angleAtParam(double param) const {
  return standin::angleInTurn(std::atan2(m_ratio * std::sin(param), std::cos(param)));
}

Acad::ErrorStatus AcDbEllipse::setStartParam(double param) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The end keeps its place while the start moves. With start 0 and end pi, a new start of 3pi/2
  // gives sweep angleInTurn(-pi/2) = 3pi/2 and end 3pi, still above the start.
  double end = m_endParam;
  m_startParam = standin::angleInTurn(param);
  double sweep = standin::angleInTurn(end - m_startParam);
  m_endParam = m_startParam + (sweep == 0 ? kTwoPi : sweep);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double param) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  double sweep = standin::angleInTurn(param - m_startParam);
  m_endParam = m_startParam + (sweep == 0 ? kTwoPi : sweep);
  recordModified();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setStartAngle(double angle) {
  return setStartParam(paramAtAngle(angle));
}
Acad::ErrorStatus AcDbEllipse::setEndAngle(double angle) {
  return setEndParam(paramAtAngle(angle));
}

Adesk::Boolean AcDbEllipse::isClosed() const {
  return std::fabs(m_endParam - m_startParam - kTwoPi) < 1e-12;
}

Acad::ErrorStatus AcDbEllipse::getPointAtParam(double t, AcGePoint3d& p) const {
  // Parameters may exceed 2pi when the arc crosses the major axis; 1e-10 of slack admits ends that
  // carry rounding error.
  if (t < m_startParam - 1e-10 || t > m_endParam + 1e-10) return Acad::eInvalidInput;
  p = m_center + m_major * std::cos(t) + minorAxis() * std::sin(t);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getDistAtParam(double t, double& dist) const {
  if (t < m_startParam - 1e-10 || t > m_endParam + 1e-10) return Acad::eInvalidInput;
  // Composite Simpson over the speed |dP/dt| = sqrt(a^2 sin^2 t + b^2 cos^2 t).
  double a = majorRadius(), b = minorRadius();
  auto speed = [&](double u) {
    return std::sqrt(a * a * std::sin(u) * std::sin(u) + b * b * std::cos(u) * std::cos(u));
  };
  // Steps scale with the fraction of a turn covered: 1024 for a full turn, 256 for a quarter, and
  // at least 2. An odd count is raised by one because Simpson's rule needs an even count.
  int steps = std::max(2, static_cast<int>(std::ceil((t - m_startParam) / kTwoPi * kSimpsonSteps)));
  if (steps % 2) ++steps;
  double h = (t - m_startParam) / steps, sum = speed(m_startParam) + speed(t);
  for (int i = 1; i < steps; ++i) sum += speed(m_startParam + i * h) * (i % 2 ? 4 : 2);
  dist = sum * h / 3;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getArea(double& area) const {
  double a = majorRadius(), b = minorRadius();
  double sweep = m_endParam - m_startParam;
  // The sector in parameter space less the triangle to the chord, both scaled by ab.
  area = isClosed() ? M_PI * a * b : a * b * (sweep - std::sin(sweep)) / 2;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The ratio needs no change because both radii scale alike through the major vector.
  if (!m.isUniScaledOrtho()) return Acad::eNotApplicable;
  m_center.transformBy(m);
  m_major.transformBy(m);
  m_normal = (m * m_normal).normal();
  // A mirroring transform runs the parameter the other way: t becomes -t.
  if (m.det() < 0 && !isClosed()) {
    double s = standin::angleInTurn(-m_endParam), sweep = m_endParam - m_startParam;
    m_startParam = s;
    m_endParam = s + sweep;
  }
  recordModified();
  return Acad::eOk;
}

AcDbObject* AcDbEllipse::cloneData() const {
  return standin::copyObjectData(this);
}

namespace standin {
// The table names private members through the friend declaration. readFields and writeFields share
// it, so fields are read in the order they were written.
template <>
struct FileFields<AcDbEllipse> {
  static constexpr FileField<AcDbEllipse> kTable[] = {
      field<&AcDbEllipse::m_center>("center"),         field<&AcDbEllipse::m_normal>("normal"),
      field<&AcDbEllipse::m_major>("majorAxis"),       field<&AcDbEllipse::m_ratio>("radiusRatio"),
      field<&AcDbEllipse::m_startParam>("startParam"), field<&AcDbEllipse::m_endParam>("endParam"),
  };
};
}  // namespace standin

// The base entity's fields come first, then the six in table order, as dwgOutFields writes them.
Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbEllipse>::kTable, *this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbEllipse>::kTable, *this);
  return Acad::eOk;
}
