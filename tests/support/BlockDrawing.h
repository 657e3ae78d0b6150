// One drawing of block references for the block count and drawing model tests: attributes on
// several layers, nesting two levels deep, a dynamic block with anonymous representations, a
// plain anonymous block, external references of each kind, both spaces and a table.
#pragma once
#include "HostDrawingFixture.h"
#include "SymbolRecords.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbdatabase.h"
#include "dbdynblk.h"
#include "dbline.h"
#include "TableBuilder.h"
#include "standin_dynblock.h"
#include <vector>

class CBlockDrawing {
 public:
  // Model space: DOOR d1 (L1, SIZE 10), d2 (L2, 9.5), d3 (L1, "Wide"); TABLEBLK t1..t3 whose
  // definition holds DOOR i1 (0, SIZE 10) and i2 (L1, 20); ROOM r1 whose definition holds one
  // TABLEBLK; Window1 and Layer2 once each; CHAIR c1 with default properties, c2 and c3 with
  // Width 20 (one representation), c4 with Width 30 (another); BOX b1 (0,0), b2 (10,0), b4
  // (3,5); one reference of a plain anonymous block and of each external reference XR (loaded),
  // XU (unloaded) and XO (overlay); a table. Paper space: DOOR p1 (L1, SIZE 10), BOX b3 (0,0).
  explicit CBlockDrawing(AcDbDatabase* db) : m_db(db) {
    addLayerRecord(db, _T("L1"));
    addLayerRecord(db, _T("L2"));
    door = addBlockRecord(db, _T("DOOR"), {line(0, 0, 1, 1), attdef(_T("SIZE"), _T("Door size"))});
    box = addBlockRecord(db, _T("BOX"), {line(0, 0, 2, 1)});
    tableBlock = addBlockRecord(db, _T("TABLEBLK"), {line(0, 0, 4, 4)});
    i1 = insert(tableBlock, door, 0, 0, _T("0"), _T("10"));
    i2 = insert(tableBlock, door, 2, 0, _T("L1"), _T("20"));
    room = addBlockRecord(db, _T("ROOM"), {line(0, 0, 9, 9)});
    insert(room, tableBlock, 1, 1, _T("0"));
    windowBlock = addBlockRecord(db, _T("Window1"), {line(0, 0, 1, 1)});
    layerBlock = addBlockRecord(db, _T("Layer2"), {line(0, 0, 1, 1)});
    chair = addBlockRecord(db, _T("CHAIR"), {line(0, 0, 1, 2)});
    defineProperty(_T("Width"), AcDb::kDwgReal, _T("10"));
    defineProperty(_T("Label"), AcDb::kDwgText, _T("std"));
    defineProperty(_T("Legs"), AcDb::kDwgInt16, _T("4"));
    defineProperty(_T("Serial"), AcDb::kDwgInt32, _T("100"));
    defineProperty(_T("Base"), AcDb::kDwg3Real, _T("1,2,3"));
    anonymous = addBlockRecord(db, _T("*U"), {line(0, 0, 1, 1)});
    xref = xrefRecord(_T("XR"), false, false);
    unloadedXref = xrefRecord(_T("XU"), true, false);
    overlayXref = xrefRecord(_T("XO"), false, true);

    AcDbObjectId ms = db->modelSpaceId(), ps = db->paperSpaceId();
    d1 = insert(ms, door, 0, 0, _T("L1"), _T("10"));
    d2 = insert(ms, door, 5, 0, _T("L2"), _T("9.5"));
    d3 = insert(ms, door, 10, 0, _T("L1"), _T("Wide"));
    for (int i = 0; i < 3; ++i) insert(ms, tableBlock, 20 + 10 * i, 20);
    insert(ms, room, 60, 60);
    insert(ms, windowBlock, 70, 0);
    insert(ms, layerBlock, 72, 0, _T("L1"));
    c1 = insert(ms, chair, 80, 0);
    c2 = insert(ms, chair, 82, 0);
    c3 = insert(ms, chair, 84, 0);
    c4 = insert(ms, chair, 86, 0);
    setWidth(c2, _T("20"));
    setWidth(c3, _T("20"));
    setWidth(c4, _T("30"));
    b1 = insert(ms, box, 0, 0);
    b2 = insert(ms, box, 10, 0);
    b4 = insert(ms, box, 3, 5);
    insert(ms, anonymous, 90, 0);
    insert(ms, xref, 92, 0);
    insert(ms, unloadedXref, 94, 0);
    insert(ms, overlayXref, 96, 0);
    appendTo(ms, newTable(2, 2, AcGePoint3d(100, 0, 0)));
    p1 = insert(ps, door, 0, 0, _T("L1"), _T("10"));
    b3 = insert(ps, box, 0, 0);
  }

  // References, by the block record that holds them, with an attribute value for SIZE.
  AcDbObjectId insert(AcDbObjectId owner, AcDbObjectId block, double x, double y,
                      const ACHAR* layer = _T("0"), const ACHAR* size = nullptr) {
    auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, 0), block);
    ref->setLayer(layer);
    AcDbObjectId id = appendTo(owner, ref);
    if (size) {
      AcDbBlockReference* open = nullptr;
      EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
      auto* attribute = new AcDbAttribute(AcGePoint3d(x, y, 0), size, _T("SIZE"));
      EXPECT_EQ(open->appendAttribute(attribute), Acad::eOk);
      attribute->close();
      open->close();
    }
    return id;
  }

  AcDbObjectId door, box, tableBlock, room, windowBlock, layerBlock, chair, anonymous;
  AcDbObjectId xref, unloadedXref, overlayXref;
  AcDbObjectId d1, d2, d3, i1, i2, c1, c2, c3, c4, b1, b2, b3, b4, p1;

 private:
  static AcDbEntity* line(double x0, double y0, double x1, double y1) {
    return new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
  }
  static AcDbEntity* attdef(const ACHAR* tag, const ACHAR* prompt) {
    return new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), _T(""), tag, prompt);
  }
  void defineProperty(const ACHAR* name, int type, const ACHAR* value) {
    standin::DynProperty p;
    p.name = name;
    p.type = type;
    p.value = value;
    EXPECT_EQ(standin::defineDynProperty(chair, p), Acad::eOk);
  }
  void setWidth(AcDbObjectId ref, const ACHAR* width) {
    standin::DynProperty p;
    p.name = _T("Width");
    p.value = width;
    EXPECT_EQ(standin::setDynValues(ref, {p}), Acad::eOk);
  }
  AcDbObjectId xrefRecord(const ACHAR* name, bool unloaded, bool overlaid) {
    AcDbObjectId id = addBlockRecord(m_db, name, {line(0, 0, 1, 1)});
    AcDbBlockTableRecord* rec = nullptr;
    EXPECT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
    rec->setPathName(_T("/drawings/other.dwg"));
    rec->setIsUnloaded(unloaded);
    rec->setOverlaid(overlaid);
    rec->close();
    return id;
  }
  AcDbDatabase* m_db;
};
