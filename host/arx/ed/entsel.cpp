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
#include <unordered_set>
#include <vector>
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

// A pick looks at no more entities than this: blocks that each show the next one many times
// multiply the places an entity is shown beyond any count a pick can look through.
const size_t kMaxPickVisits = 1000000;

enum class HitResult { kNone, kHit, kTooMany };

// The nearest entity under the point among the ids, looking into block references. The
// references looked into wait on a stack of their own (a drawing may nest blocks deeper than the
// call stack reaches), in the order a recursion would take; a block never shows itself.
HitResult hitTest(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform, const AcGePoint3d& world,
                  bool nested, Pick& pick, double& best) {
  // Each reference looked into, with the one it was met in: the containers of a hit are read
  // back from its reference when the walk is over.
  struct Container {
    AcDbObjectId reference;
    size_t outer;
  };
  std::vector<Container> containers(1);  // the first stands for none
  struct Level {
    std::vector<AcDbObjectId> ids;
    size_t left;  // ids still to look at, from the last
    AcGeMatrix3d xform;
    size_t container;
    AcDbStub* block;
  };
  std::vector<Level> levels;
  levels.push_back({ids, ids.size(), xform, 0, nullptr});
  std::unordered_set<AcDbStub*> shown;
  bool hit = false;
  size_t hitIn = 0, visits = 0;
  auto consider = [&](const AcDbObjectId& id, const Level& level) {
    double d = distanceTo(id, level.xform, world);
    if (d > kPickAperture || d >= best) return false;
    best = d;
    pick = Pick{id, {}, level.xform, world};
    hitIn = level.container;
    return hit = true;
  };
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.left == 0) {
      shown.erase(level.block);
      levels.pop_back();
      continue;
    }
    if (++visits > kMaxPickVisits) return HitResult::kTooMany;
    const AcDbObjectId id = level.ids[--level.left];
    auto* ref = id.isValid() ? AcDbBlockReference::cast(id.stub()->object) : nullptr;
    if (!ref || !nested) {
      consider(id, level);
      continue;
    }
    // Attributes are in the reference's owner's coordinates; a hit on one stands for the reference.
    bool onAttribute = false;
    const AcDbObjectIdArray& attributes = standin::DbAccess::attributeIds(ref);
    for (int i = attributes.length() - 1; i >= 0; --i) onAttribute |= consider(attributes[i], level);
    if (onAttribute) continue;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) continue;
    AcDbStub* blockStub = ref->blockTableRecord().stub();
    const AcDbObjectIdArray& entities = standin::DbAccess::entities(block);
    std::vector<AcDbObjectId> members(standin::items(entities).begin(), standin::items(entities).end());
    block->close();
    if (!shown.insert(blockStub).second) continue;
    containers.push_back({id, level.container});
    const AcGeMatrix3d inside = level.xform * ref->blockTransform();
    const size_t count = members.size();
    levels.push_back({std::move(members), count, inside, containers.size() - 1, blockStub});
  }
  if (!hit) return HitResult::kNone;
  for (size_t at = hitIn; at != 0; at = containers[at].outer)
    pick.containers.push_back(containers[at].reference);
  return HitResult::kHit;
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
    switch (hitTest(standin::mainEntities(working(), false), AcGeMatrix3d(), ucs() * ucsPoint, nested, pick,
                    best)) {
      case HitResult::kHit:
        return RTNORM;
      case HitResult::kTooMany:
        standin::hostPrint(_T("\nToo many objects shown inside the blocks here to pick from."));
        return RTERROR;
      case HitResult::kNone:
        break;
    }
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
    if (hitTest(standin::mainEntities(working(), false), AcGeMatrix3d(),
                ucs() * AcGePoint3d(ptres[0], ptres[1], ptres[2]), true, pick, best) != HitResult::kHit)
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
