// cadhost's LIST: each selected entity's type, layer and handle, its geometry, and for curves
// the length and area that the curve queries give, in the drawing's units.
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_entities.h"
#include "standin_host.h"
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
#include "standin_dbaccess.h"
#include "AcValue.h"
#include "standin_array.h"
#include "standin_dbtext.h"

namespace {
using namespace standin::cmd;
using standin::hostPrint;

// Prints one indented line; an empty value drops the separating space, so a bare label such as
// "Closed" or "Open" prints with nothing after it.
void line(const CString& label, const CString& value) {
  hostPrint(_T("\n    ") + label + (value.IsEmpty() ? CString() : _T(" ") + value));
}

// All three coordinates are always printed, each formatted through number() and separated by two
// spaces.
CString point(const AcGePoint3d& p) {
  return _T("X=") + number(p.x) + _T("  Y=") + number(p.y) + _T("  Z=") + number(p.z);
}

// Passing -1 for unit and precision asks acdbAngToS for the drawing's current angle format. The
// 64-character buffer bounds the text that comes back.
CString angle(double radians) {
  ACHAR buf[64];
  acdbAngToS(radians, -1, -1, buf, 64);
  return buf;
}

// Length is the distance along the curve from its start to its end parameter, and it is labelled
// Perimeter when the curve is closed. Each measure prints only if its queries return eOk, so a
// curve that cannot answer simply omits that line.
void curveMeasures(const AcDbCurve* c) {
  double end = 0, length = 0, area = 0;
  if (c->getEndParam(end) == Acad::eOk && c->getDistAtParam(end, length) == Acad::eOk)
    line(c->isClosed() ? _T("Perimeter") : _T("Length"), number(length));
  // A line encloses nothing; the host lists no area for it.
  if (!AcDbLine::cast(c) && c->getArea(area) == Acad::eOk) line(_T("Area"), number(area));
}

// The casts are tried in order and only the first match prints geometry. An entity matching none
// of them still reaches the curve measures at the end.
void details(const AcDbEntity* e) {
  if (auto* l = AcDbLine::cast(e)) {
    line(_T("from point"), point(l->startPoint()));
    line(_T("to point  "), point(l->endPoint()));
  } else if (auto* c = AcDbCircle::cast(e)) {
    line(_T("center point"), point(c->center()));
    line(_T("radius"), number(c->radius()));
  } else if (auto* a = AcDbArc::cast(e)) {
    line(_T("center point"), point(a->center()));
    line(_T("radius"), number(a->radius()));
    line(_T("start angle"), angle(a->startAngle()));
    line(_T("end angle  "), angle(a->endAngle()));
  } else if (auto* pl = AcDbPolyline::cast(e)) {
    line(pl->isClosed() ? _T("Closed") : _T("Open"), CString());
    // A bulge belongs to the segment that leaves this vertex, and it is shown only when nonzero. A
    // straight segment therefore prints just its point.
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      double bulge = 0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, bulge);
      CString text = point(p);
      if (bulge != 0) text += _T("  bulge ") + number(bulge);
      line(_T("at point"), text);
    }
  } else if (auto* el = AcDbEllipse::cast(e)) {
    line(_T("center point"), point(el->center()));
    line(_T("major radius"), number(el->majorRadius()));
    line(_T("minor radius"), number(el->minorRadius()));
    // A full ellipse reports itself closed, so start and end angles print only for an elliptical
    // arc.
    if (!el->isClosed()) {
      line(_T("start angle"), angle(el->startAngle()));
      line(_T("end angle  "), angle(el->endAngle()));
    }
  } else if (auto* sp = AcDbSpline::cast(e)) {
    line(sp->isClosed() ? _T("Closed") : _T("Open"), CString());
    for (int i = 0; i < sp->numFitPoints(); ++i) {
      AcGePoint3d p;
      sp->getFitPointAt(i, p);
      line(_T("fit point"), point(p));
    }
  } else if (auto* p2 = AcDb2dPolyline::cast(e)) {
    line(p2->isClosed() ? _T("Closed") : _T("Open"), CString());
    // The vertex points are gathered through DbAccess and printed in array order, one "vertex"
    // line each.
    const AcGePoint3dArray vertices = standin::DbAccess::vertices(p2);
    for (const AcGePoint3d& p : standin::items(vertices)) line(_T("vertex"), point(p));
  } else if (auto* p3 = AcDb3dPolyline::cast(e)) {
    line(p3->isClosed() ? _T("Closed") : _T("Open"), CString());
    const AcGePoint3dArray vertices = standin::DbAccess::vertices(p3);
    for (const AcGePoint3d& p : standin::items(vertices)) line(_T("vertex"), point(p));
  } else if (auto* ad = AcDbAttributeDefinition::cast(e)) {
    line(_T("Tag:"), ad->tagConst());
    line(_T("Prompt:"), ad->promptConst());
    line(_T("Default:"), ad->textStringConst());
    line(_T("at point"), point(ad->position()));
  } else if (auto* t = AcDbText::cast(e)) {
    line(_T("Text:"), t->textStringConst());
    line(_T("at point"), point(t->position()));
    line(_T("height"), number(t->height()));
  } else if (auto* m = AcDbMText::cast(e)) {
    // contents() hands back an allocated copy, which is released with acutDelString once it has
    // been printed.
    ACHAR* contents = m->contents();
    line(_T("Contents:"), contents);
    acutDelString(contents);
    line(_T("Location:"), point(m->location()));
  } else if (auto* ref = AcDbBlockReference::cast(e)) {
    AcDbBlockTableRecord* block = nullptr;
    // The block name appears only if its record opens for read, and the record is closed right
    // after its name is read.
    if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
      line(_T("Block Name:"), CString(_T("\"")) + standin::recordName(block) + _T("\""));
      block->close();
    }
    line(_T("at point"), point(ref->position()));
    line(_T("X scale factor:"), number(ref->scaleFactors().sx));
    line(_T("Y scale factor:"), number(ref->scaleFactors().sy));
    line(_T("rotation angle:"), angle(ref->rotation()));
    // Attributes are opened one at a time, and any that fail to open are skipped without a
    // message.
    for (const AcDbObjectId& id : standin::items(standin::DbAccess::attributeIds(ref))) {
      AcDbAttribute* att = nullptr;
      if (acdbOpenObject(att, id, AcDb::kForRead) != Acad::eOk) continue;
      line(_T("Attribute"), CString(att->tagConst()) + _T(" = \"") + att->textStringConst() + _T("\""));
      att->close();
    }
  }
  // This runs after whichever branch matched, so lines, arcs, circles, polylines, ellipses and
  // splines all get length and area lines. curveMeasures leaves out the area for lines.
  if (auto* curve = AcDbCurve::cast(e)) curveMeasures(curve);
}

// Each entity gets a header with its DXF type, layer and handle, then its details. Entities that
// cannot be opened for read are skipped silently.
void listCommand() {
  ads_name ss;
  if (!selectObjects(ss)) return;
  for (const AcDbObjectId& id : members(ss)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    CString head;
    head.Format(_T("\n%s  Layer: \"%s\"  Handle = %s"), standin::dxfTypeName(e).GetString(),
                standin::layerName(e), standin::handleText(e->objectId().handle()).GetString());
    hostPrint(head);
    details(e);
    e->close();
  }
  // The selection set is freed only after the loop. A failed selection returns earlier, so it
  // never reaches this call.
  acedSSFree(ss);
}

// The comma expression registers LIST while this namespace-scope bool is initialized, so the
// command exists before any command runs.
const bool registered = (standin::registerHostDrawingCommand(_T("LIST"), listCommand), true);
}  // namespace
