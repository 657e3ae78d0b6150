// Small helpers the stand-in's entity classes share: vectors in field tables, and the
// tolerance within which a point counts as lying on a curve.
#pragma once
#include "dbfiler.h"
#include <algorithm>

namespace standin {

inline void writeVector(AcDbDwgFiler* f, const char* key, const AcGeVector3d& v) {
  f->writePoint3d(key, AcGePoint3d(v.x, v.y, v.z));
}
inline void readVector(AcDbDwgFiler* f, const char* key, AcGeVector3d& v) {
  AcGePoint3d p(v.x, v.y, v.z);
  if (f->readPoint3d(key, p)) v.set(p.x, p.y, p.z);
}

// Points this close to a curve (relative to its size) are on it.
inline double onCurveTolerance(double size) {
  return 1e-8 * std::max(1.0, size);
}

}  // namespace standin
