// Single picks from script lines: "#handle" names an entity; a point picks the entity nearest
// to it within the pick aperture. Nested picks reach into block references: "#ref #inner"
// names an entity of the reference's block (or one of its attributes), "#inner" alone an
// entity of a block definition as the first reference in the current space shows it, and a
// point looks inside the references under it.
#include "acedads.h"
#include "aced.h"
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_entities.h"
#include "standin_selection.h"
#include "standin_host.h"
#include "dbapserv.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbcurve.h"
#include "dbsymtb.h"
#include "acutads.h"
#include "standin_dbaccess.h"
#include <cmath>
#include "standin_array.h"

using namespace standin::cmd;

namespace {
// Half the width of the pick box, in drawing units: the cursor's reach around a typed point.
const double kPickAperture = 0.05;

struct Pick {
  AcDbObjectId entity;
  std::vector<AcDbObjectId> containers;  // innermost first
  AcGeMatrix3d xform;                    // the entity's coordinates to world coordinates
  AcGePoint3d point;
};

AcDbDatabase* working() {
  return acdbHostApplicationServices()->workingDatabase();
}

// Distance from a world point to the entity drawn with the given transform.
double distanceTo(const AcDbObjectId& id, const AcGeMatrix3d& xform, const AcGePoint3d& world) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return HUGE_VAL;
  AcGePoint3d local = xform.inverse() * world;
  double d = HUGE_VAL;
  AcGePoint3d on;
  if (auto* c = AcDbCurve::cast(e)) {
    if (c->getClosestPointTo(local, on) == Acad::eOk) d = (xform * on).distanceTo(world);
  } else {
    AcDbExtents ext;
    if (e->getGeomExtents(ext) == Acad::eOk) {
      AcGePoint3d a = ext.minPoint(), b = ext.maxPoint();
      double dx = std::max({a.x - local.x, 0.0, local.x - b.x}),
             dy = std::max({a.y - local.y, 0.0, local.y - b.y});
      d = std::hypot(dx, dy) * xform.scale();
    }
  }
  e->close();
  return d;
}

// The nearest entity under the point among the ids, looking into block references.
bool hitTest(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform, const AcGePoint3d& world,
             bool nested, Pick& pick, double& best) {
  bool hit = false;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const AcDbObjectId& id = *it;
    auto* ref = id.isValid() ? AcDbBlockReference::cast(id.stub()->object) : nullptr;
    if (ref && nested) {
      // Attributes are in world coordinates already; the block's entities are not.
      const AcDbObjectIdArray& ids = standin::DbAccess::attributeIds(ref);
      std::vector<AcDbObjectId> attributes(standin::items(ids).begin(), standin::items(ids).end());
      Pick inner;
      double innerBest = best;
      if (hitTest(attributes, xform, world, false, inner, innerBest)) {
        pick = inner;
        best = innerBest;
        hit = true;
        continue;
      }
      AcDbBlockTableRecord* block = nullptr;
      if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) continue;
      const std::vector<AcDbObjectId>& entities = standin::items(standin::DbAccess::entities(block));
      std::vector<AcDbObjectId> members(entities.begin(), entities.end());
      block->close();
      AcGeMatrix3d inside = xform * ref->blockTransform();
      if (hitTest(members, inside, world, true, inner, innerBest)) {
        inner.containers.push_back(id);
        pick = inner;
        best = innerBest;
        hit = true;
      }
      continue;
    }
    double d = distanceTo(id, xform, world);
    if (d <= kPickAperture && d < best) {
      best = d;
      pick = Pick{id, {}, xform, world};
      hit = true;
    }
  }
  return hit;
}

AcGePoint3d somePointOn(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  AcGePoint3d p;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return p;
  AcDbExtents ext;
  if (auto* c = AcDbCurve::cast(e))
    c->getStartPoint(p);
  else if (e->getGeomExtents(ext) == Acad::eOk)
    p = ext.minPoint();
  e->close();
  return p;
}

AcDbObjectId byHandle(const CString& word) {
  AcDbDatabase* db = working();
  AcDbStub* stub = db && word.Left(1) == _T("#")
                       ? standin::DbAccess::stubFor(db, AcDbHandle(word.Mid(1).GetString()))
                       : nullptr;
  AcDbObjectId id(stub);
  return stub && stub->object && !stub->erased && AcDbEntity::cast(stub->object) ? id : AcDbObjectId();
}

// "#ref ... #inner": each word after the first must be an attribute of, or an entity in the
// block of, the word before it.
bool chainPick(const std::vector<CString>& words, bool nested, Pick& pick) {
  std::vector<AcDbObjectId> ids;
  for (const CString& w : words) {
    AcDbObjectId id = byHandle(w);
    if (id.isNull()) return false;
    ids.push_back(id);
  }
  if (ids.size() == 1) {
    AcDbObjectId id = ids[0];
    if (standin::isMainEntity(id)) {
      pick = Pick{id, {}, AcGeMatrix3d(), somePointOn(id)};
      return true;
    }
    if (!nested) return false;
    AcDbObjectId owner = id.stub()->object->ownerId();
    if (owner.isValid() && AcDbBlockReference::cast(owner.stub()->object)) {
      pick = Pick{id, {}, AcGeMatrix3d(), somePointOn(id)};
      return true;
    }
    // An entity of a block definition, as the first reference in the current space shows it.
    auto* block = owner.isValid() ? AcDbBlockTableRecord::cast(owner.stub()->object) : nullptr;
    if (!block) return false;
    AcDbObjectIdArray refs;
    block->getBlockReferenceIds(refs);
    for (const AcDbObjectId& r : standin::items(refs))
      if (standin::isMainEntity(r) && r.stub()->object->ownerId() == working()->currentSpaceId()) {
        ids.insert(ids.begin(), r);
        break;
      }
    if (ids.size() == 1) return false;
  }
  if (!nested || !standin::isMainEntity(ids[0])) return false;
  AcGeMatrix3d xform;
  std::vector<AcDbObjectId> containers;
  for (size_t i = 1; i < ids.size(); ++i) {
    auto* ref = AcDbBlockReference::cast(ids[i - 1].stub()->object);
    if (!ref) return false;
    AcDbObjectId owner = ids[i].stub()->object->ownerId();
    if (owner == ids[i - 1]) {
      // An attribute is in world coordinates and has no containers.
      if (i + 1 != ids.size()) return false;
      pick = Pick{ids[i], {}, AcGeMatrix3d(), somePointOn(ids[i])};
      return true;
    }
    if (owner != ref->blockTableRecord()) return false;
    xform = xform * ref->blockTransform();
    containers.insert(containers.begin(), ids[i - 1]);
  }
  pick = Pick{ids.back(), containers, xform, xform * somePointOn(ids.back())};
  return true;
}

// Reads one pick answer; RTNORM with the pick, RTCAN, or RTERROR when nothing is there.
int readPick(const ACHAR* prompt, bool nested, Pick& pick) {
  CString line;
  int rc = standin::getInputLine(prompt, line);
  if (rc != RTNORM) return rc;
  line.Trim();
  if (line.IsEmpty()) return RTERROR;
  std::vector<CString> words = splitWords(line);
  AcGePoint3d ucsPoint;
  if (words[0].Left(1) == _T("#")) {
    if (chainPick(words, nested, pick)) return RTNORM;
  } else if (words.size() == 1 && parseCoordinates(words[0], ucsPoint)) {
    double best = HUGE_VAL;
    if (hitTest(standin::mainEntities(working(), false), AcGeMatrix3d(), ucs() * ucsPoint, nested, pick,
                best))
      return RTNORM;
  }
  standin::hostPrint(_T("\nNothing selected."));
  return RTERROR;
}

void toUcsPoint(const AcGePoint3d& world, ads_point out) {
  AcGePoint3d p = ucs().inverse() * world;
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

resbuf* containerList(const std::vector<AcDbObjectId>& containers) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const AcDbObjectId& id : containers) {
    resbuf* rb = acutNewRb(RTENAME);
    standin::nameFromId(id, rb->resval.rlname);
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  return head;
}
}  // namespace

bool standin::nestedPickByHandles(const std::vector<CString>& words, AcDbObjectId& entity,
                                  std::vector<AcDbObjectId>& containers, AcGePoint3d& point) {
  Pick pick;
  if (words.empty() || !chainPick(words, true, pick)) return false;
  entity = pick.entity;
  containers = pick.containers;
  point = pick.point;
  return true;
}

int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres) {
  if (!entres || !ptres) return RTERROR;
  Pick pick;
  int rc = readPick(str ? str : _T("\nSelect object: "), false, pick);
  if (rc != RTNORM) return rc;
  standin::nameFromId(pick.entity, entres);
  toUcsPoint(pick.point, ptres);
  return RTNORM;
}

int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres) {
  if (!entres || !ptres) return RTERROR;
  if (refstkres) *refstkres = nullptr;
  Pick pick;
  if (pickflag) {
    // The point is given: pick there without a prompt.
    double best = HUGE_VAL;
    if (!hitTest(standin::mainEntities(working(), false), AcGeMatrix3d(),
                 ucs() * AcGePoint3d(ptres[0], ptres[1], ptres[2]), true, pick, best))
      return RTERROR;
  } else {
    int rc = readPick(str ? str : _T("\nSelect object: "), true, pick);
    if (rc != RTNORM) return rc;
    toUcsPoint(pick.point, ptres);
  }
  standin::nameFromId(pick.entity, entres);
  if (xformres)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) xformres[r][c] = pick.xform.entry[r][c];
  if (refstkres) *refstkres = containerList(pick.containers);
  return RTNORM;
}

// The older form gives the transform as four rows: the X, Y and Z axes, then the translation.
int acedNEntSel(const ACHAR* str, ads_name entres, ads_point ptres, ads_point xformres[4],
                resbuf** refstkres) {
  ads_matrix m;
  int rc = acedNEntSelP(str, entres, ptres, 0, m, refstkres);
  if (rc == RTNORM && xformres)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) xformres[r][c] = m[c][r];
  return rc;
}

int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result) {
  return acedGetPoint(pt, prompt, result);
}
