// Dragging a selection set: the script answers the cursor's final point; the callback's
// matrix for it is applied to copies of the entities, and where they appeared is kept as the
// drag preview. acedXformSS then moves the entities themselves.
#include "standin_selection.h"
#include "standin_copy.h"
#include "standin_entities.h"
#include "standin_cmdline.h"
#include "aced.h"
#include "dbents.h"
#include <memory>

namespace {
standin::DragPreview& preview() {
  static standin::DragPreview p;
  return p;
}

AcGeMatrix3d fromAds(const ads_matrix m) {
  AcGeMatrix3d out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.entry[r][c] = m[r][c];
  return out;
}

// Shows the set where the matrix puts it: each entity's extents after the transform.
void showAt(const std::vector<standin::SelectedItem>& items, const AcGeMatrix3d& m) {
  standin::DragPreview& p = preview();
  p.shown = true;
  p.matrix = m;
  p.entities.clear();
  for (const standin::SelectedItem& item : items) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, item.id, AcDb::kForRead) != Acad::eOk) continue;
    std::unique_ptr<AcDbObject> copy(standin::copyObjectData(e));
    e->close();
    auto* ghost = AcDbEntity::cast(copy.get());
    AcDbExtents ext;
    if (ghost && ghost->transformBy(m) == Acad::eOk && ghost->getGeomExtents(ext) == Acad::eOk)
      p.entities.push_back({item.id, ext});
  }
}
}  // namespace

namespace standin {
const DragPreview& lastDragPreview() {
  return preview();
}
}  // namespace standin

int acedDragGen(const ads_name ss, const ACHAR* pmt, int, int (*scnf)(ads_point pt, ads_matrix mt),
                ads_point p) {
  auto* items = standin::selectionSet(ss);
  if (!items || !p) return RTERROR;
  preview() = standin::DragPreview();
  ads_point cursor;
  int rc = acedGetPoint(nullptr, pmt, cursor);
  if (rc != RTNORM) return rc;
  if (scnf) {
    ads_matrix m;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1 : 0;
    if (scnf(cursor, m) == RTNORM) showAt(*items, fromAds(m));
  }
  for (int i = 0; i < 3; ++i) p[i] = cursor[i];
  return RTNORM;
}

int acedXformSS(const ads_name ss, ads_matrix genmat) {
  auto* items = standin::selectionSet(ss);
  if (!items || !genmat) return RTERROR;
  AcGeMatrix3d m = fromAds(genmat);
  int rc = RTNORM;
  for (const standin::SelectedItem& item : *items) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, item.id, AcDb::kForWrite) != Acad::eOk) {
      rc = RTERROR;
      continue;
    }
    if (e->transformBy(m) != Acad::eOk) rc = RTERROR;
    e->close();
  }
  return rc;
}

// Nothing is on a screen: redraws and temporary vectors only check their arguments.
int acedRedraw(const ads_name ent, int mode) {
  if (mode < 0 || mode > 4) return RTERROR;
  if (ent && (ent[0] || ent[1]) && standin::idFromName(ent).isNull() && !standin::selectionSet(ent))
    return RTERROR;
  return RTNORM;
}

int acedGrDraw(const ads_point from, const ads_point to, int color, int hl) {
  if (!from || !to) return RTERROR;
  standin::drawnVectors().push_back({{from[0], from[1], from[2]}, {to[0], to[1], to[2]}, color, hl});
  return RTNORM;
}
