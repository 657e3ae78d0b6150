// acedSSGet: all objects ("X"), window and crossing between two points, last, previous,
// pick-first, and the interactive prompt that reads script lines: "#handle" words, "W x1,y1
// x2,y2", "C x1,y1 x2,y2", "ALL", "L", "P", "R" (remove from then on), "A" (add again); a blank
// line ends the selection. ":N" keeps what lies inside the main entities: "#ref>#inner" picks
// an entity inside a reference (">" joins the handles of a nested pick), and a window reaches
// inside references while the document's input point manager has sub-entity windows on.
#include "standin_selection.h"
#include "standin_dbaccess.h"
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_entities.h"
#include "standin_host.h"
#include "standin_inputpoint.h"
#include "standin_array.h"
#include "dbblkref.h"
#include "dbsymtb.h"
#include "aced.h"
#include "dbapserv.h"
#include "dbcurve.h"
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace {
using standin::SelectedItem;
using standin::cmd::parseCoordinates;
using standin::cmd::splitWords;

AcDbDatabase* working() {
  return acdbHostApplicationServices()->workingDatabase();
}

// Points along the entity in UCS coordinates: a curve densely (its vertices included), any
// other entity by the corners of its extents.
std::vector<AcGePoint3d> outline(const AcDbObjectId& id, const AcGeMatrix3d& toUcs) {
  std::vector<AcGePoint3d> pts;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return pts;
  double t0, t1;
  auto* curve = AcDbCurve::cast(e);
  if (curve && curve->getStartParam(t0) == Acad::eOk && curve->getEndParam(t1) == Acad::eOk) {
    const int samples = 256;
    std::vector<double> params;
    for (int i = 0; i <= samples; ++i) params.push_back(t0 + (t1 - t0) * i / samples);
    // Whole parameters are the vertices of polylines.
    if (t1 - t0 <= 1024)
      for (double t = std::ceil(t0); t <= t1; t += 1) params.push_back(t);
    std::sort(params.begin(), params.end());
    for (double t : params) {
      AcGePoint3d p;
      if (curve->getPointAtParam(t, p) == Acad::eOk) pts.push_back(toUcs * p);
    }
  } else {
    AcDbExtents ext;
    if (e->getGeomExtents(ext) == Acad::eOk) {
      AcGePoint3d a = ext.minPoint(), b = ext.maxPoint();
      for (int i = 0; i < 4; ++i)
        pts.push_back(toUcs * AcGePoint3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, a.z));
    }
  }
  e->close();
  return pts;
}

struct Window {
  double x0, y0, x1, y1;
  Window(const AcGePoint3d& a, const AcGePoint3d& b)
      : x0(std::min(a.x, b.x)), y0(std::min(a.y, b.y)), x1(std::max(a.x, b.x)), y1(std::max(a.y, b.y)) {}
  bool inside(const AcGePoint3d& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  // Whether the segment meets the rectangle (clipped against its four sides).
  bool meets(const AcGePoint3d& a, const AcGePoint3d& b) const {
    double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
    double p[4] = {-dx, dx, -dy, dy}, q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] < 0) return false;
        continue;
      }
      double r = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
      if (t0 > t1) return false;
    }
    return true;
  }
};

bool selectedByWindow(const AcDbObjectId& id, const Window& w, bool crossing, const AcGeMatrix3d& toUcs) {
  std::vector<AcGePoint3d> pts = outline(id, toUcs);
  if (pts.empty()) return false;
  if (!crossing)
    return std::all_of(pts.begin(), pts.end(), [&](const AcGePoint3d& p) { return w.inside(p); });
  if (pts.size() == 4 && !AcDbCurve::cast(id.stub()->object)) {
    // An extents box crosses when the boxes overlap.
    double minx = std::min({pts[0].x, pts[1].x, pts[2].x, pts[3].x}),
           maxx = std::max({pts[0].x, pts[1].x, pts[2].x, pts[3].x});
    double miny = std::min({pts[0].y, pts[1].y, pts[2].y, pts[3].y}),
           maxy = std::max({pts[0].y, pts[1].y, pts[2].y, pts[3].y});
    return minx <= w.x1 && maxx >= w.x0 && miny <= w.y1 && maxy >= w.y0;
  }
  if (pts.size() == 1) return w.inside(pts[0]);
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    if (w.meets(pts[i], pts[i + 1])) return true;
  return false;
}

std::vector<SelectedItem> windowSelection(const AcGePoint3d& a, const AcGePoint3d& b, bool crossing) {
  std::vector<SelectedItem> items;
  AcGeMatrix3d toUcs = standin::cmd::ucs().inverse();
  Window w(a, b);
  for (const AcDbObjectId& id : standin::mainEntities(working(), false))
    if (selectedByWindow(id, w, crossing, toUcs))
      items.push_back({id, crossing ? standin::kSelCrossing : standin::kSelWindow});
  return items;
}

std::vector<SelectedItem> allOf(bool allSpaces) {
  std::vector<SelectedItem> items;
  for (const AcDbObjectId& id : standin::mainEntities(working(), allSpaces)) items.push_back({id});
  return items;
}

std::vector<SelectedItem> lastOne() {
  std::vector<SelectedItem> items;
  ads_name last;
  if (acdbEntLast(last) == RTNORM) items.push_back({standin::idFromName(last)});
  return items;
}

// The item of a nested pick: the main entity, with the entities inside it down to the one picked.
SelectedItem nestedItem(const AcDbObjectId& entity, const std::vector<AcDbObjectId>& containers,
                        const AcGePoint3d& point) {
  std::vector<AcDbObjectId> path(1, entity);
  path.insert(path.end(), containers.begin(), containers.end());
  AcDbObjectId main = path.back();
  if (standin::isMainEntity(main))
    path.pop_back();
  else
    main = main.stub()->object->ownerId();  // an attribute: its reference is the main entity
  SelectedItem item(main, standin::kSelPick, point);
  item.nested = path;
  return item;
}

// Each item reached inside a reference keeps the references above it: blocks nested deep, or
// shown many times over, would keep more than this many ids, and the window is refused instead.
const size_t kMaxReachedIds = size_t(1) << 22;

// One item for each attribute of the reference and each entity of its block, at any depth, in
// the order a recursion would take; false when they would keep too many ids. The blocks looked
// into wait on a stack of their own, and a block is never looked into inside itself.
bool reachInside(const SelectedItem& main, std::vector<SelectedItem>& out, size_t& kept) {
  struct Level {
    std::vector<AcDbObjectId> entities;
    size_t next;
    std::vector<AcDbObjectId> below;  // the references the entities are inside, innermost first
    AcDbStub* block;
  };
  std::vector<Level> levels;
  std::unordered_set<AcDbStub*> inside;
  auto add = [&](const AcDbObjectId& id, const std::vector<AcDbObjectId>& below) {
    kept += below.size() + 1;
    if (kept > kMaxReachedIds) return false;
    SelectedItem item(main.id, main.method);
    item.nested.reserve(below.size() + 1);
    item.nested.push_back(id);
    item.nested.insert(item.nested.end(), below.begin(), below.end());
    out.push_back(std::move(item));
    return true;
  };
  // Items for the reference's attributes, and a level for its block's entities.
  auto enter = [&](const AcDbObjectId& refId, std::vector<AcDbObjectId> below) {
    auto* ref = refId.isValid() ? AcDbBlockReference::cast(refId.stub()->object) : nullptr;
    if (!ref) return true;
    if (refId != main.id) below.insert(below.begin(), refId);
    for (const AcDbObjectId& a : standin::items(standin::DbAccess::attributeIds(ref)))
      if (a.isValid() && !a.isErased() && !add(a, below)) return false;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return true;
    AcDbStub* blockStub = ref->blockTableRecord().stub();
    const AcDbObjectIdArray& entities = standin::DbAccess::entities(block);
    std::vector<AcDbObjectId> members(standin::items(entities).begin(), standin::items(entities).end());
    block->close();
    if (inside.insert(blockStub).second)
      levels.push_back({std::move(members), 0, std::move(below), blockStub});
    return true;
  };
  if (!enter(main.id, {})) return false;
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next == level.entities.size()) {
      inside.erase(level.block);
      levels.pop_back();
      continue;
    }
    const AcDbObjectId e = level.entities[level.next++];
    if (!e.isValid() || e.isErased()) continue;
    if (!add(e, level.below) || !enter(e, level.below)) return false;
  }
  return true;
}

// Window items of a nested selection with sub-entity windows on: a reference gives the entities
// inside it in its place. Past the bound, the window selects the main entities, and says why.
std::vector<SelectedItem> reachedByWindow(std::vector<SelectedItem> items, bool nested) {
  if (!nested || !standin::subentityWindowSelection()) return items;
  std::vector<SelectedItem> out;
  size_t kept = 0;
  for (const SelectedItem& item : items) {
    const size_t before = out.size();
    if (!reachInside(item, out, kept)) {
      standin::hostPrint(_T("\nToo many objects inside the blocks in the window: the blocks are selected."));
      return items;
    }
    if (out.size() == before) out.push_back(item);
  }
  return out;
}

bool sameItem(const SelectedItem& a, const SelectedItem& b) {
  return a.id == b.id && a.nested == b.nested;
}

struct Named {
  SelectedItem item;
  bool remove;
};

// Items named by one line of the interactive prompt, each to add or to remove; false when the
// line is not understood.
bool itemsOfLine(const CString& line, bool nested, std::vector<Named>& found, bool& removing) {
  auto take = [&](const std::vector<SelectedItem>& in) {
    for (const SelectedItem& item : in) found.push_back({item, removing});
  };
  std::vector<CString> words = splitWords(line);
  for (size_t i = 0; i < words.size(); ++i) {
    CString w = words[i];
    CString key = w;
    key.MakeUpper();
    if (nested && w.Left(1) == _T("#")) {
      std::vector<CString> chain;
      for (int at = 0; at >= 0 && at <= w.GetLength();) {
        const int next = w.Find(_T('>'), at);
        chain.push_back(next < 0 ? w.Mid(at) : w.Mid(at, next - at));
        at = next < 0 ? -1 : next + 1;
      }
      AcDbObjectId entity;
      std::vector<AcDbObjectId> containers;
      AcGePoint3d point;
      if (!standin::nestedPickByHandles(chain, entity, containers, point)) {
        standin::hostPrint(CString(_T("\n")) + w + _T(" is not an object."));
        continue;
      }
      take({nestedItem(entity, containers, point)});
    } else if (w.Left(1) == _T("#")) {
      AcDbDatabase* db = working();
      AcDbStub* stub = db ? standin::DbAccess::stubFor(db, AcDbHandle(w.Mid(1).GetString())) : nullptr;
      AcDbObjectId id(stub);
      if (!stub || !standin::isMainEntity(id)) {
        standin::hostPrint(CString(_T("\n")) + w + _T(" is not an object."));
        continue;
      }
      take({SelectedItem{id, standin::kSelPick}});
    } else if ((key == _T("W") || key == _T("C")) && i + 2 < words.size()) {
      AcGePoint3d a, b;
      if (!parseCoordinates(words[i + 1], a) || !parseCoordinates(words[i + 2], b)) return false;
      take(reachedByWindow(windowSelection(a, b, key == _T("C")), nested));
      i += 2;
    } else if (key == _T("ALL")) {
      take(allOf(false));
    } else if (key == _T("L")) {
      take(lastOne());
    } else if (key == _T("P")) {
      take(standin::previousSelection());
    } else if (key == _T("R") || key == _T("A")) {
      removing = key == _T("R");
    } else {
      return false;
    }
  }
  return true;
}

int interactive(bool single, bool nested, const standin::SelectionFilter& filter,
                std::vector<SelectedItem>& items) {
  bool removing = false;
  for (;;) {
    CString line;
    int rc = standin::getInputLine(removing ? _T("Remove objects: ") : _T("Select objects: "), line);
    if (rc == RTCAN) return RTCAN;
    if (rc != RTNORM) return RTERROR;
    line.Trim();
    if (line.IsEmpty()) return RTNORM;
    std::vector<Named> found;
    if (!itemsOfLine(line, nested, found, removing)) {
      standin::hostPrint(_T("\n*Invalid selection*"));
      continue;
    }
    int duplicates = 0, filtered = 0, removed = 0;
    for (const Named& n : found) {
      auto at = std::find_if(items.begin(), items.end(),
                             [&](const SelectedItem& s) { return sameItem(s, n.item); });
      if (n.remove) {
        if (at != items.end()) {
          items.erase(at);
          ++removed;
        }
      } else if (at != items.end()) {
        ++duplicates;
      } else if (!filter.matches(n.item.id)) {
        ++filtered;
      } else {
        items.push_back(n.item);
      }
    }
    CString msg;
    msg.Format(_T("\n%d found"), static_cast<int>(found.size()));
    if (duplicates) msg.AppendFormat(_T(" (%d duplicate)"), duplicates);
    if (removed) msg.AppendFormat(_T(", %d removed"), removed);
    msg.AppendFormat(_T(", %d total"), static_cast<int>(items.size()));
    standin::hostPrint(msg);
    if (filtered) {
      msg.Format(filtered == 1 ? _T("\n%d was filtered out.") : _T("\n%d were filtered out."), filtered);
      standin::hostPrint(msg);
    }
    if (single && !items.empty()) return RTNORM;
  }
}
}  // namespace

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filterList, ads_name ss) {
  if (!ss) return RTERROR;
  standin::SelectionFilter filter;
  CString error;
  if (!filter.parse(filterList, error)) {
    standin::hostPrint(CString(_T("\n*Invalid selection filter*: ")) + error);
    return RTERROR;
  }
  CString mode = str ? str : _T("");
  mode.TrimLeft(_T('_'));
  mode.MakeUpper();
  const bool nested = mode.Replace(_T(":N"), _T("")) > 0;
  std::vector<SelectedItem> items;
  bool prompted = false;
  if (mode.IsEmpty() || mode == _T(":S") || mode == _T(":E") || mode == _T(":S:E")) {
    int rc = interactive(mode.Find(_T(":S")) >= 0, nested, filter, items);
    if (rc != RTNORM) return rc;
    prompted = true;
  } else {
    if (mode == _T("X"))
      items = allOf(true);
    else if (mode == _T("W") || mode == _T("C")) {
      if (!pt1 || !pt2) return RTERROR;
      const double* a = static_cast<const double*>(pt1);
      const double* b = static_cast<const double*>(pt2);
      items = reachedByWindow(
          windowSelection(AcGePoint3d(a[0], a[1], a[2]), AcGePoint3d(b[0], b[1], b[2]), mode == _T("C")),
          nested);
    } else if (mode == _T("L"))
      items = lastOne();
    else if (mode == _T("P"))
      items = standin::previousSelection();
    else if (mode == _T("I"))
      items = standin::pickFirst();
    else
      return RTERROR;
    // Entities erased since a set was kept are not selected again.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const SelectedItem& i) {
                                 return !standin::isMainEntity(i.id) || !filter.matches(i.id);
                               }),
                items.end());
  }
  if (items.empty()) return RTERROR;
  if (prompted || mode != _T("P")) standin::setPreviousSelection(items);
  standin::newSelectionSet(items, ss);
  return RTNORM;
}
