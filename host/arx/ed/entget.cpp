// An entity's data list, in the group codes of the host's exchange format: what acdbEntGet
// answers and what selection filters are matched against.
#include "standin_entities.h"
#include "dbarc.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbcircle.h"
#include "dbelipse.h"
#include "dbline.h"
#include "dbpl.h"
#include "dbspline.h"
#include "db2dpline.h"
#include "db3dpline.h"
#include "dbsymtb.h"
#include "acutads.h"
#include "standin_dbaccess.h"
#include "standin_fieldlist.h"
#include "AcValue.h"
#include <cstdlib>
#include <cstring>
#include "standin_dbtext.h"

namespace {
// Exchange-format type names by class; a class not listed takes its nearest listed parent's.
const struct {
  // Matched against AcRxClass names exactly and with case. dxfTypeName checks this table at each
  // level of the class chain.
  const ACHAR* className;
  const ACHAR* dxfName;
} kDxfNames[] = {
    {_T("AcDbLine"), _T("LINE")},
    {_T("AcDbCircle"), _T("CIRCLE")},
    {_T("AcDbArc"), _T("ARC")},
    {_T("AcDbPolyline"), _T("LWPOLYLINE")},
    {_T("AcDb2dPolyline"), _T("POLYLINE")},
    {_T("AcDb3dPolyline"), _T("POLYLINE")},
    {_T("AcDbEllipse"), _T("ELLIPSE")},
    {_T("AcDbSpline"), _T("SPLINE")},
    {_T("AcDbText"), _T("TEXT")},
    {_T("AcDbMText"), _T("MTEXT")},
    {_T("AcDbAttribute"), _T("ATTRIB")},
    {_T("AcDbAttributeDefinition"), _T("ATTDEF")},
    {_T("AcDbBlockReference"), _T("INSERT")},
    {_T("AcDbTable"), _T("ACAD_TABLE")},
    {_T("AcDbViewport"), _T("VIEWPORT")},
    {_T("AcDbPoint"), _T("POINT")},
    {_T("AcDbSolid"), _T("SOLID")},
    {_T("AcDbHatch"), _T("HATCH")},
    {_T("AcDbField"), _T("FIELD")},
    {_T("AcDbFieldList"), _T("FIELDLIST")},
    {_T("AcDbDictionary"), _T("DICTIONARY")},
    {_T("AcDbXrecord"), _T("XRECORD")},
    {_T("AcDbBlockTableRecord"), _T("BLOCK_RECORD")},
    {_T("AcDbLayerTableRecord"), _T("LAYER")},
    {_T("AcDbRegAppTableRecord"), _T("APPID")},
};

// Owns the resbuf chain until take() hands it over. The destructor frees whatever was built, so a
// list left unfinished is not leaked.
class ListBuilder {
 public:
  // Leaves the builder empty, so its destructor frees nothing afterwards.
  resbuf* take() {
    resbuf* h = m_head;
    m_head = m_tail = nullptr;
    return h;
  }
  ~ListBuilder() { acutRelRb(m_head); }
  // A null string is stored as an empty one; the copy includes its terminator.
  void string(int code, const ACHAR* s) {
    resbuf* rb = add(code);
    size_t n = _tcslen(s ? s : _T("")) + 1;
    rb->resval.rstring = static_cast<ACHAR*>(malloc(n * sizeof(ACHAR)));
    memcpy(rb->resval.rstring, s ? s : _T(""), n * sizeof(ACHAR));
  }
  void real(int code, double v) { add(code)->resval.rreal = v; }
  void point(int code, const AcGePoint3d& p) {
    resbuf* rb = add(code);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
  }
  void vector(int code, const AcGeVector3d& v) { point(code, AcGePoint3d(v.x, v.y, v.z)); }
  // The value is narrowed to short, as group codes in this range hold.
  void shortInt(int code, int v) { add(code)->resval.rint = static_cast<short>(v); }
  void longInt(int code, int32_t v) { add(code)->resval.rlong = v; }
  void name(int code, const AcDbObjectId& id) { standin::nameFromId(id, add(code)->resval.rlname); }

 private:
  resbuf* add(int code) {
    resbuf* rb = acutNewRb(code);
    if (m_tail)
      m_tail->rbnext = rb;
    else
      m_head = rb;
    m_tail = rb;
    return rb;
  }
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};

// Group 67 of 1 marks paper space. An entity owned by a non-layout block gets neither 67 nor 410.
void entityGroups(ListBuilder& list, const AcDbEntity* e) {
  list.string(100, _T("AcDbEntity"));
  AcDbObjectId owner = e->ownerId();
  auto* space = owner.isValid() ? AcDbBlockTableRecord::cast(owner.stub()->object) : nullptr;
  bool paper = space && _tcsicmp(standin::recordName(space), ACDB_MODEL_SPACE) != 0 && space->isLayout();
  if (paper) list.shortInt(67, 1);
  // Every paper space layout is written as "Layout1", whatever the record's name.
  if (space && space->isLayout()) list.string(410, paper ? _T("Layout1") : _T("Model"));
  list.string(8, standin::layerName(e));
  // Group 62 is left out for colour 256, which is ByLayer.
  if (e->colorIndex() != 256) list.shortInt(62, e->colorIndex());
}

void textGroups(ListBuilder& list, const AcDbText* t) {
  list.string(100, _T("AcDbText"));
  list.point(10, t->position());
  list.real(40, t->height());
  list.string(1, t->textStringConst());
}

// Example: invisible and preset give 1 | 8 = 9.
int attributeFlags(bool invisible, bool constant, bool verifiable, bool preset) {
  return (invisible ? 1 : 0) | (constant ? 2 : 0) | (verifiable ? 4 : 0) | (preset ? 8 : 0);
}

// The groups of each kind of entity, after the common ones.
void kindGroups(ListBuilder& list, const AcDbObject* o) {
  if (auto* l = AcDbLine::cast(o)) {
    list.string(100, _T("AcDbLine"));
    list.point(10, l->startPoint());
    list.point(11, l->endPoint());
    list.vector(210, l->normal());
  } else if (auto* a = AcDbArc::cast(o)) {
    // An arc carries the AcDbCircle subclass groups before its own, as ARC does in the exchange
    // format.
    list.string(100, _T("AcDbCircle"));
    list.point(10, a->center());
    list.real(40, a->radius());
    list.vector(210, a->normal());
    list.string(100, _T("AcDbArc"));
    list.real(50, a->startAngle());
    list.real(51, a->endAngle());
  } else if (auto* c = AcDbCircle::cast(o)) {
    list.string(100, _T("AcDbCircle"));
    list.point(10, c->center());
    list.real(40, c->radius());
    list.vector(210, c->normal());
  } else if (auto* pl = AcDbPolyline::cast(o)) {
    list.string(100, _T("AcDbPolyline"));
    list.longInt(90, static_cast<int32_t>(pl->numVerts()));
    list.shortInt(70, pl->isClosed() ? 1 : 0);
    double width = 0;
    // If the width call fails, 0 is written.
    pl->getConstantWidth(width);
    list.real(43, width);
    list.real(38, pl->elevation());
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      AcGePoint2d p;
      double bulge = 0, sw = 0, ew = 0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, bulge);
      pl->getWidthsAt(i, sw, ew);
      // Vertices are written with z 0; the polyline's height is in group 38.
      list.point(10, AcGePoint3d(p.x, p.y, 0));
      list.real(40, sw);
      list.real(41, ew);
      list.real(42, bulge);
    }
    list.vector(210, pl->normal());
  } else if (auto* el = AcDbEllipse::cast(o)) {
    list.string(100, _T("AcDbEllipse"));
    list.point(10, el->center());
    list.vector(11, el->majorAxis());
    list.vector(210, el->normal());
    list.real(40, el->radiusRatio());
    double s = 0, e = 0;
    el->getStartParam(s);
    el->getEndParam(e);
    list.real(41, s);
    list.real(42, e);
  } else if (auto* sp = AcDbSpline::cast(o)) {
    list.string(100, _T("AcDbSpline"));
    // 8 is always set. A closed periodic spline gives 1 | 2 | 8 = 11.
    list.shortInt(70, (sp->isClosed() ? 1 : 0) | (sp->isPeriodic() ? 2 : 0) | 8);
    list.shortInt(71, sp->degree());
    list.shortInt(74, sp->numFitPoints());
    for (int i = 0; i < sp->numFitPoints(); ++i) {
      AcGePoint3d p;
      sp->getFitPointAt(i, p);
      list.point(11, p);
    }
  } else if (auto* p2 = AcDb2dPolyline::cast(o)) {
    list.string(100, _T("AcDb2dPolyline"));
    list.shortInt(66, 1);
    // Only the elevation is written, as the z of a point at the origin.
    list.point(10, AcGePoint3d(0, 0, p2->elevation()));
    list.shortInt(70, p2->isClosed() ? 1 : 0);
    list.vector(210, p2->normal());
  } else if (auto* p3 = AcDb3dPolyline::cast(o)) {
    list.string(100, _T("AcDb3dPolyline"));
    list.shortInt(66, 1);
    list.point(10, AcGePoint3d::kOrigin);
    list.shortInt(70, (p3->isClosed() ? 1 : 0) | 8);
  } else if (auto* ad = AcDbAttributeDefinition::cast(o)) {
    textGroups(list, ad);
    list.string(100, _T("AcDbAttributeDefinition"));
    list.string(3, ad->promptConst());
    list.string(2, ad->tagConst());
    list.shortInt(70,
                  attributeFlags(ad->isInvisible(), ad->isConstant(), ad->isVerifiable(), ad->isPreset()));
  } else if (auto* at = AcDbAttribute::cast(o)) {
    textGroups(list, at);
    list.string(100, _T("AcDbAttribute"));
    list.string(2, at->tagConst());
    list.shortInt(70,
                  attributeFlags(at->isInvisible(), at->isConstant(), at->isVerifiable(), at->isPreset()));
  } else if (auto* t = AcDbText::cast(o)) {
    textGroups(list, t);
  } else if (auto* m = AcDbMText::cast(o)) {
    list.string(100, _T("AcDbMText"));
    list.point(10, m->location());
    list.real(40, m->textHeight());
    list.real(41, m->width());
    ACHAR* contents = m->contents();
    // contents() returns an allocated copy, which is freed once it has been copied into the list.
    list.string(1, contents);
    acutDelString(contents);
  } else if (auto* ref = AcDbBlockReference::cast(o)) {
    list.string(100, _T("AcDbBlockReference"));
    // Group 66 is written only when the reference has attributes.
    if (!standin::DbAccess::attributeIds(ref).isEmpty()) list.shortInt(66, 1);
    AcDbBlockTableRecord* block = nullptr;
    // If the block record cannot be opened, group 2 is left out.
    if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
      list.string(2, standin::recordName(block));
      block->close();
    }
    list.point(10, ref->position());
    list.real(41, ref->scaleFactors().sx);
    list.real(42, ref->scaleFactors().sy);
    list.real(43, ref->scaleFactors().sz);
    list.real(50, ref->rotation());
    list.vector(210, ref->normal());
  }
}
}  // namespace

namespace standin {
// Walks from the object's class up through its parents. At each level the table is tried first,
// then the class's own non-empty exchange name. A class derived from AcDbLine, with no entry and
// no name of its own, gives "LINE".
CString dxfTypeName(const AcDbObject* object) {
  if (!object) return CString();
  for (const AcRxClass* c = object->isA(); c; c = c->myParent()) {
    for (const auto& entry : kDxfNames)
      if (_tcscmp(c->name(), entry.className) == 0) return entry.dxfName;
    if (c->dxfName() && *c->dxfName()) return c->dxfName();
  }
  // Fallback: "AcDb" is stripped and the rest put in upper case, so "AcDbFoo" gives "FOO". A null
  // object gives an empty string.
  CString name = object->isA()->name();
  if (name.Left(4) == _T("AcDb")) name = name.Mid(4);
  name.MakeUpper();
  return name;
}
}  // namespace standin

// Erased objects are opened too. Null comes back only when the object cannot be opened. The caller
// owns the list and frees it with acutRelRb.
resbuf* acdbEntGet(const ads_name ent) {
  AcDbObjectId id = standin::idFromName(ent);
  AcDbObject* o = nullptr;
  if (acdbOpenObject(o, id, AcDb::kForRead, true) != Acad::eOk) return nullptr;
  ListBuilder list;
  list.name(-1, id);
  list.string(0, standin::dxfTypeName(o));
  list.string(5, standin::handleText(o->objectId().handle()));
  // The owner group is left out for an object with no owner.
  if (!o->ownerId().isNull()) list.name(330, o->ownerId());
  if (auto* e = AcDbEntity::cast(o)) {
    entityGroups(list, e);
    kindGroups(list, o);
  } else if (auto* fields = AcDbFieldList::cast(o)) {
    list.string(100, _T("AcDbIdSet"));
    // The count goes in group 90, then each id as its own 330 group.
    list.longInt(90, fields->ids().length());
    for (int i = 0; i < fields->ids().length(); ++i) list.name(330, fields->ids().at(i));
    list.string(100, _T("AcDbFieldList"));
  }
  // The object is closed before the list is handed over.
  o->close();
  return list.take();
}
