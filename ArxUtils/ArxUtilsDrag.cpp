// Placing entities: the user drags a selection set from a base point to where it goes; a
// cancelled drag takes the entities away again.
#include "ArxUtils.h"
#include "acedads.h"
#include "gepnt3d.h"

namespace {
// The base point of the drag in progress, in world coordinates (the drag callback takes no
// argument of its own; drags do not nest).
AcGePoint3d g_dragBase;

void translation(const AcGePoint3d& from, const ads_point to, ads_matrix m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1 : 0;
  m[0][3] = to[0] - from.x;
  m[1][3] = to[1] - from.y;
  m[2][3] = to[2] - from.z;
}

// Shows the set where it will land: moved by the cursor's offset from the base point.
int dragCallback(ads_point cursor, ads_matrix m) {
  ads_point world;
  if (!userToWorld(cursor, world))
    for (int i = 0; i < 3; ++i) world[i] = cursor[i];
  translation(g_dragBase, world, m);
  return RTNORM;
}

void eraseAll(const ads_name selection) {
  Adesk::Int32 count = 0;
  acedSSLength(selection, &count);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    ads_name entity;
    if (acedSSName(selection, i, entity) == RTNORM) acdbEntDel(entity);
  }
}
}  // namespace

bool userToWorld(const ads_point from, ads_point to) {
  resbuf ucs{}, wcs{};
  ucs.restype = RTSHORT;
  ucs.resval.rint = 1;
  wcs.restype = RTSHORT;
  wcs.resval.rint = 0;
  return acedTrans(from, &ucs, &wcs, 0, to) == RTNORM;
}

int dragMoveSelection(ads_name selection, const TCHAR* prompt, const AcGePoint3d& basePoint) {
  Adesk::Int32 count = 0;
  if (acedSSLength(selection, &count) != RTNORM || count == 0) {
    acedSSFree(selection);
    return -1;
  }
  g_dragBase = basePoint;
  ads_point to;
  int rc = acedDragGen(selection, prompt, 0, dragCallback, to);
  if (rc == RTNORM) {
    ads_point world;
    if (!userToWorld(to, world))
      for (int i = 0; i < 3; ++i) world[i] = to[i];
    ads_matrix m;
    translation(basePoint, world, m);
    acedXformSS(selection, m);
  } else {
    eraseAll(selection);
  }
  acedSSFree(selection);
  return rc;
}

int dragEntityIntoPlace(AcDbObjectId id, const TCHAR* prompt, const AcGePoint3d& basePoint) {
  ads_name entity, selection;
  if (acdbGetAdsName(entity, id) != Acad::eOk) return RTERROR;
  if (acedSSAdd(entity, nullptr, selection) != RTNORM) return RTERROR;
  return dragMoveSelection(selection, prompt, basePoint);
}
