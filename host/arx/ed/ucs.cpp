// The user coordinate system of each drawing, and translation between the coordinate systems.
// The view is the plan view of the world, so display coordinates are world coordinates.
#include "acedads.h"
#include "dbapserv.h"
#include "dbents.h"
#include "gemat3d.h"
#include "standin_entities.h"
#include "acutads.h"
#include <map>

namespace {
// Forgets a drawing's UCS when the drawing goes, so a later drawing at the same address
// starts in the world system.
class UcsKeeper : public AcDbDatabaseReactor {
 public:
  void goodbye(const AcDbDatabase* db) override { m_ucs.erase(db); }
  std::map<const AcDbDatabase*, AcGeMatrix3d> m_ucs;
};
// Never destroyed: drawings may outlive the host's static objects.
UcsKeeper& keeper() {
  static UcsKeeper* k = new UcsKeeper();
  return *k;
}

AcDbDatabase* working() {
  return acdbHostApplicationServices()->workingDatabase();
}

// The matrix from the given system to world coordinates; false for a system that is not known.
bool toWorld(const resbuf* rb, AcGeMatrix3d& m) {
  if (!rb) return false;
  switch (rb->restype) {
    case RTSHORT:
      switch (rb->resval.rint) {
        case 0:
        case 2:
        case 3:
          m.setToIdentity();
          return true;
        case 1:
          acdbUcsMatrix(m);
          return true;
        default:
          return false;
      }
    case RTENAME: {
      AcDbObjectId id = standin::idFromName(rb->resval.rlname);
      resbuf* data = acdbEntGet(rb->resval.rlname);
      if (!data || id.isNull()) {
        acutRelRb(data);
        return false;
      }
      // An entity's object system follows its normal (world for entities without one).
      AcGeVector3d normal = AcGeVector3d::kZAxis;
      for (resbuf* g = data; g; g = g->rbnext)
        if (g->restype == 210) normal.set(g->resval.rpoint[0], g->resval.rpoint[1], g->resval.rpoint[2]);
      acutRelRb(data);
      m = AcGeMatrix3d::planeToWorld(normal);
      return true;
    }
    case RT3DPOINT:
    case RTPOINT: {
      AcGeVector3d normal(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      if (normal.isZeroLength()) return false;
      m = AcGeMatrix3d::planeToWorld(normal);
      return true;
    }
    default:
      return false;
  }
}
}  // namespace

bool acdbUcsMatrix(AcGeMatrix3d& mat, AcDbDatabase* db) {
  if (!db) db = working();
  auto it = keeper().m_ucs.find(db);
  if (it == keeper().m_ucs.end())
    mat.setToIdentity();
  else
    mat = it->second;
  return db != nullptr;
}

Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat) {
  if (!working()) return Acad::eNoDatabase;
  acdbUcsMatrix(mat);
  return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat) {
  AcDbDatabase* db = working();
  if (!db) return Acad::eNoDatabase;
  // A coordinate system has orthonormal axes.
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  mat.getCoordSystem(o, x, y, z);
  AcGeTol tol;
  tol.setEqualVector(1e-9);
  if (!x.isUnitLength(tol) || !y.isUnitLength(tol) || !x.isPerpendicularTo(y, tol) ||
      !z.isEqualTo(x.crossProduct(y), tol))
    return Acad::eInvalidInput;
  if (!db->hasReactor(&keeper())) db->addReactor(&keeper());
  keeper().m_ucs[db] = mat;
  return Acad::eOk;
}

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
  AcGeMatrix3d fromWorld, toWorldM;
  if (!pt || !result || !toWorld(from, fromWorld) || !toWorld(to, toWorldM)) return RTERROR;
  AcGeMatrix3d m = toWorldM.inverse() * fromWorld;
  AcGePoint3d p(pt[0], pt[1], pt[2]);
  // A displacement turns with the systems but does not move with their origins.
  if (disp) {
    AcGeVector3d v = m * p.asVector();
    result[0] = v.x;
    result[1] = v.y;
    result[2] = v.z;
  } else {
    AcGePoint3d q = m * p;
    result[0] = q.x;
    result[1] = q.y;
    result[2] = q.z;
  }
  return RTNORM;
}
