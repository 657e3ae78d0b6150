// Curve queries by sampling: a curve class that overrides getPointAtParam gets distances,
// closest points, areas and extents from these defaults.
#include "dbcurve.h"
#include "standin_rxclass.h"
#include <algorithm>
#include <cmath>

ACRX_HOST_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

namespace {
// Samples over the whole parameter range; enough for lengths to about 1e-6 of a smooth span.
const int kSamples = 512;
}  // namespace

Adesk::Boolean AcDbCurve::isClosed() const {
  AcGePoint3d s, e;
  if (getStartPoint(s) != Acad::eOk || getEndPoint(e) != Acad::eOk) return false;
  return s.isEqualTo(e);
}

Acad::ErrorStatus AcDbCurve::getStartParam(double&) const {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& p) const {
  double t;
  Acad::ErrorStatus es = getStartParam(t);
  return es == Acad::eOk ? getPointAtParam(t, p) : es;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& p) const {
  double t;
  Acad::ErrorStatus es = getEndParam(t);
  return es == Acad::eOk ? getPointAtParam(t, p) : es;
}

void AcDbCurve::samplePoints(std::vector<AcGePoint3d>& points, std::vector<double>& params) const {
  points.clear();
  params.clear();
  double t0, t1;
  if (getStartParam(t0) != Acad::eOk || getEndParam(t1) != Acad::eOk) return;
  for (int i = 0; i <= kSamples; ++i) {
    double t = t0 + (t1 - t0) * i / kSamples;
    AcGePoint3d p;
    if (getPointAtParam(t, p) != Acad::eOk) continue;
    points.push_back(p);
    params.push_back(t);
  }
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const {
  std::vector<AcGePoint3d> pts;
  std::vector<double> ts;
  samplePoints(pts, ts);
  if (pts.empty()) return Acad::eNotApplicable;
  if (param < ts.front() - 1e-12 || param > ts.back() + 1e-12) return Acad::eInvalidInput;
  dist = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    if (ts[i] <= param) {
      dist += pts[i - 1].distanceTo(pts[i]);
      continue;
    }
    AcGePoint3d p;
    if (getPointAtParam(param, p) == Acad::eOk) dist += pts[i - 1].distanceTo(p);
    break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getParamAtDist(double dist, double& param) const {
  double t0, t1, total;
  if (getStartParam(t0) != Acad::eOk || getEndParam(t1) != Acad::eOk) return Acad::eNotApplicable;
  if (getDistAtParam(t1, total) != Acad::eOk) return Acad::eNotApplicable;
  if (dist < -1e-9 || dist > total + 1e-9) return Acad::eInvalidInput;
  // The distance grows with the parameter: bisection.
  double lo = t0, hi = t1;
  for (int i = 0; i < 60; ++i) {
    double mid = (lo + hi) / 2, d;
    getDistAtParam(mid, d);
    (d < dist ? lo : hi) = mid;
  }
  param = (lo + hi) / 2;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  AcGePoint3d onCurve;
  std::vector<AcGePoint3d> pts;
  std::vector<double> ts;
  samplePoints(pts, ts);
  if (pts.empty()) return Acad::eNotApplicable;
  // The nearest sample, then a golden-section refinement on the spans beside it.
  size_t best = 0;
  for (size_t i = 1; i < pts.size(); ++i)
    if (pts[i].distanceTo(point) < pts[best].distanceTo(point)) best = i;
  double lo = ts[best > 0 ? best - 1 : 0], hi = ts[std::min(best + 1, ts.size() - 1)];
  auto dist = [&](double t) {
    AcGePoint3d p;
    getPointAtParam(t, p);
    return p.distanceTo(point);
  };
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 80; ++i) {
    double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (dist(a) < dist(b))
      hi = b;
    else
      lo = a;
  }
  param = (lo + hi) / 2;
  getPointAtParam(param, onCurve);
  // A point off the curve has no parameter. The tolerance follows the curve's size, not the
  // point's distance from the origin, which at survey coordinates would be whole units.
  AcGePoint3d low = pts.front(), high = pts.front();
  for (const AcGePoint3d& p : pts) {
    low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
  double scale = std::max(1.0, low.distanceTo(high));
  return onCurve.distanceTo(point) <= 1e-6 * scale ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double t;
  Acad::ErrorStatus es = getParamAtPoint(point, t);
  return es == Acad::eOk ? getDistAtParam(t, dist) : es;
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const {
  double t;
  Acad::ErrorStatus es = getParamAtDist(dist, t);
  return es == Acad::eOk ? getPointAtParam(t, point) : es;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                               Adesk::Boolean) const {
  std::vector<AcGePoint3d> pts;
  std::vector<double> ts;
  samplePoints(pts, ts);
  if (pts.empty()) return Acad::eNotApplicable;
  double best = -1;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    AcGeVector3d d = pts[i + 1] - pts[i];
    double l2 = d.lengthSqrd();
    double u = l2 > 0 ? std::clamp((given - pts[i]).dotProduct(d) / l2, 0.0, 1.0) : 0;
    AcGePoint3d p = pts[i] + d * u;
    if (best < 0 || p.distanceTo(given) < best) {
      best = p.distanceTo(given);
      onCurve = p;
    }
  }
  if (best < 0) onCurve = pts.front();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
  std::vector<AcGePoint3d> pts;
  std::vector<double> ts;
  samplePoints(pts, ts);
  if (pts.size() < 3) {
    area = 0;
    return Acad::eOk;
  }
  // Half the length of the summed cross products: the area of a planar polygon in any plane.
  // Taken about the first point, so that far-off coordinates keep their digits.
  AcGeVector3d sum;
  for (size_t i = 1; i + 1 < pts.size(); ++i) sum += (pts[i] - pts[0]).crossProduct(pts[i + 1] - pts[0]);
  area = sum.length() / 2;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getGeomExtents(AcDbExtents& extents) const {
  std::vector<AcGePoint3d> pts;
  std::vector<double> ts;
  samplePoints(pts, ts);
  if (pts.empty()) return Acad::eInvalidExtents;
  extents = AcDbExtents();
  for (const AcGePoint3d& p : pts) extents.addPoint(p);
  return Acad::eOk;
}
