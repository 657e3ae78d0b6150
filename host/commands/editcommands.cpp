// cadhost's editing commands: ERASE, COPY (a deep clone, so editor reactors see the copy),
// UCS (origin, a turn about Z, World) and -LAYER (list, make, set, new, on/off, freeze/thaw,
// lock/unlock, colour).
#include "standin_cmdinput.h"
#include "standin_copy.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "standin_wildcard.h"
#include "dbapserv.h"
#include "dbsymtb.h"
#include "standin_dbaccess.h"
#include "standin_array.h"
#include "standin_dbtext.h"

namespace {
using namespace standin::cmd;
using standin::hostPrint;

AcDbDatabase* working() {
  return acdbHostApplicationServices()->workingDatabase();
}

// Erases each selected entity. An entity that cannot be opened for write is skipped without a
// message. The selection set is freed only after every id has been read from it.
void eraseCommand() {
  ads_name ss;
  if (!selectObjects(ss)) return;
  for (const AcDbObjectId& id : members(ss)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    e->erase();
    e->close();
  }
  acedSSFree(ss);
}

// Copies the entities into the current space and moves the copies.
void copyOnce(const std::vector<AcDbObjectId>& ids, const AcGeVector3d& offset) {
  AcDbObjectIdArray sources;
  for (const AcDbObjectId& id : ids) sources.append(id);
  AcDbIdMapping mapping;
  // Cloning into the current space fills mapping with source-to-copy pairs. If the clone fails,
  // nothing is moved and nothing is reported.
  if (standin::deepCloneObjects(sources, working()->currentSpaceId(), mapping) != Acad::eOk) return;
  AcGeMatrix3d move = AcGeMatrix3d::translation(offset);
  for (AcDbIdMappingIter it(mapping); !it.done(); it.next()) {
    AcDbIdPair pair;
    it.getMap(pair);
    // Only primary pairs, the copies of the selected entities themselves, are moved. Other pairs
    // in the mapping are objects cloned along with them and are left where they are.
    if (!pair.isPrimary()) continue;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, pair.value(), AcDb::kForWrite) != Acad::eOk) continue;
    e->transformBy(move);
    e->close();
  }
}

// Three cases decide the offset. Enter or Displacement at the first prompt reads one point as the
// offset. A base point followed by Enter uses the base point itself as the offset. A base point
// and a second point copy by their difference and then keep asking for more points.
void copyCommand() {
  ads_name ss;
  if (!selectObjects(ss)) return;
  // The ids are copied out so the selection set can be freed before any prompt, whether or not the
  // user later cancels.
  std::vector<AcDbObjectId> ids = members(ss);
  acedSSFree(ss);
  AcGePoint3d base, to;
  CString kw;
  Reply r =
      getPoint(_T("Specify base point or [Displacement] <Displacement>: "), _T("Displacement"), base, kw);
  if (r == kCancel) return;
  if (r == kNone || r == kKeyword) {
    // A displacement typed as a point: the copy moves by its coordinates.
    if (getPoint(_T("Specify displacement: "), _T(""), to, kw) != kValue) return;
    copyOnce(ids, to - AcGePoint3d::kOrigin);
    return;
  }
  r = getPoint(_T("Specify second point or <use first point as displacement>: "), _T(""), to, kw);
  if (r == kCancel) return;
  if (r == kNone) {
    // Example: base point 5,2,0 followed by Enter copies the selection 5 units along X and 2 along
    // Y.
    copyOnce(ids, base - AcGePoint3d::kOrigin);
    return;
  }
  copyOnce(ids, to - base);
  // Each further point makes one more copy of the original selection, measured from the same base
  // point. For example, base 0,0 then points 10,0 and 20,0 give copies at +10 and +20 along X.
  // Enter, Exit or cancel ends the loop.
  for (;;) {
    if (getPoint(_T("Specify second point or [Exit] <Exit>: "), _T("Exit"), to, kw) != kValue) return;
    copyOnce(ids, to - base);
  }
}

// UCS: a point moves the origin (then a point on the new X axis may turn it), Z turns it about
// its Z axis, World (or Enter) restores the world system.
void ucsCommand() {
  AcGeMatrix3d current = ucs();
  AcGePoint3d origin;
  CString kw;
  Reply r = getPoint(_T("Specify origin of UCS or [World/Z] <World>: "), _T("World Z"), origin, kw);
  if (r == kCancel) return;
  // Enter at the first prompt and World both set the identity matrix. Any other keyword reaching
  // the code below is Z, the only other keyword offered.
  if (r == kNone || kw == _T("World")) {
    acedSetCurrentUCS(AcGeMatrix3d());
    return;
  }
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  current.getCoordSystem(o, x, y, z);
  if (r == kKeyword) {
    double angle = 0;
    Reply a = getAngle(_T("Specify rotation angle about Z axis <90>: "), _T(""), nullptr, angle, kw);
    if (a == kCancel) return;
    // Enter means a quarter turn. A typed angle has ucsRotation() subtracted from it before the
    // turn is applied.
    angle = a == kNone ? M_PI / 2 : angle - ucsRotation();
    // The turn is about the current Z axis through the current origin and is composed on the left
    // of the current matrix. The new system therefore keeps its origin and Z axis.
    acedSetCurrentUCS(AcGeMatrix3d::rotation(angle, z, o) * current);
    return;
  }
  AcGePoint3d onX;
  Reply a = getPoint(_T("Specify point on X-axis or <Accept>: "), _T(""), onX, kw);
  if (a == kCancel) return;
  if (a == kValue) {
    // The new X axis runs from the new origin towards the point, in the current XY plane.
    AcGeVector3d dir = onX - origin;
    // Removing the Z component keeps the new X axis in the current XY plane. For example, a
    // direction of 3,0,4 with Z along 0,0,1 becomes 3,0,0. Y is then Z cross X, so the axes stay
    // right-handed.
    dir -= z * dir.dotProduct(z);
    // A point straight above the new origin, or on it, leaves no direction in the plane, so the
    // current X and Y axes are kept.
    if (!dir.isZeroLength()) {
      x = dir.normal();
      y = z.crossProduct(x);
    }
  }
  AcGeMatrix3d next;
  // After Enter at the X-axis prompt, only the origin changes and the current axes are reused.
  next.setCoordSystem(origin, x, y, z);
  acedSetCurrentUCS(next);
}

// A name is valid when it is not empty and holds none of the listed characters. A comma is among
// them, so a valid name never splits the comma-separated lists the other options read.
bool validLayerName(const CString& name) {
  return !name.IsEmpty() && name.FindOneOf(_T("<>/\\\":;?*|,=`")) < 0;
}

// Runs fn on every layer whose name matches the comma-separated names or patterns.
int forLayers(const CString& patterns, const std::function<void(AcDbLayerTableRecord*)>& fn) {
  AcDbLayerTable* table = nullptr;
  if (working()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  int n = 0;
  // The table is opened only for read, but each record is opened for write whether or not it
  // matches. Records that fail to open are skipped.
  for (const AcDbObjectId& id : standin::items(standin::DbAccess::records(table))) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) continue;
    if (standin::wildcardMatch(standin::recordName(rec), patterns, true)) {
      fn(rec);
      // The count includes every matching layer fn was called on, even where fn changes nothing,
      // such as the current layer refused by Freeze.
      ++n;
    }
    rec->close();
  }
  table->close();
  return n;
}

// Returns the existing layer's id when the name is already in the table, so a duplicate name
// creates nothing. Returns a null id when the table cannot be opened for write.
AcDbObjectId newLayer(const CString& name) {
  AcDbLayerTable* table = nullptr;
  AcDbObjectId id;
  if (working()->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
  if (table->getAt(name, id) != Acad::eOk) {
    auto* rec = new AcDbLayerTableRecord();
    rec->setName(name);
    // Once added, the table holds the record and it is closed here. A record that could not be
    // added is deleted instead.
    if (table->add(id, rec) == Acad::eOk)
      rec->close();
    else
      delete rec;
  }
  table->close();
  return id;
}

void listLayers() {
  AcDbLayerTable* table = nullptr;
  if (working()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
  hostPrint(_T("\nLayer name           State                 Color"));
  for (const AcDbObjectId& id : standin::items(standin::DbAccess::records(table))) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    CString line;
    line.Format(_T("\n%-20s %-3s %-6s %-8s    %d%s"), standin::recordName(rec),
                rec->isOff() ? _T("Off") : _T("On"), rec->isFrozen() ? _T("Frozen") : _T("Thawed"),
                rec->isLocked() ? _T("Locked") : _T("Unlocked"), rec->colorIndex(),
                id == working()->clayer() ? _T("  (current)") : _T(""));
    hostPrint(line);
    rec->close();
  }
  table->close();
}

// One option of -LAYER; false when the command ends.
bool layerOption() {
  // Returns false only when input is cancelled or the option line is empty, which ends the -LAYER
  // loop. Every handled option, invalid input included, returns true so that another option is
  // asked.
  CString answer;
  if (getText(_T("Enter an option [?/Make/Set/New/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]: "), answer) !=
      kValue)
    return false;
  if (answer.Trim().IsEmpty()) return false;
  CString kw = matchKeyword(answer, _T("? Make Set New ON OFF Color Freeze Thaw LOck Unlock"));
  CString names;
  if (kw.IsEmpty()) {
    hostPrint(_T("\nInvalid option keyword."));
    return true;
  }
  if (kw == _T("?")) {
    listLayers();
    return true;
  }
  if (kw == _T("Make") || kw == _T("Set")) {
    if (getText(kw == _T("Make") ? _T("Enter name for new layer (becomes the current layer): ")
                                 : _T("Enter layer name to make current: "),
                names) != kValue)
      return false;
    names.Trim();
    if (kw == _T("Make") && !validLayerName(names)) {
      hostPrint(_T("\nInvalid layer name."));
      return true;
    }
    AcDbObjectId id;
    // For Make, an existing layer is not an error: newLayer returns its id and that layer becomes
    // current.
    if (kw == _T("Make"))
      id = newLayer(names);
    else {
      AcDbLayerTable* table = nullptr;
      if (working()->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
        table->getAt(names, id);
        table->close();
      }
    }
    // The same message covers a name missing from the table and a layer the database refuses to
    // make current.
    if (id.isNull() || working()->setClayer(id) != Acad::eOk)
      hostPrint(CString(_T("\nCannot find layer \"")) + names + _T("\"."));
    return true;
  }
  if (kw == _T("New")) {
    if (getText(_T("Enter name list for new layer(s): "), names) != kValue) return false;
    int pos = 0;
    // Tokenize returns the next comma-separated name and sets pos to -1 once none is left, so the
    // loop stops before using that last result. A name made only of spaces trims to empty and is
    // reported as invalid.
    for (CString n = names.Tokenize(_T(","), pos); pos != -1; n = names.Tokenize(_T(","), pos)) {
      n.Trim();
      if (!validLayerName(n))
        hostPrint(CString(_T("\nInvalid layer name \"")) + n + _T("\"."));
      else
        newLayer(n);
    }
    return true;
  }
  short color = 0;
  if (kw == _T("Color")) {
    CString text;
    if (getText(_T("Enter color number (1-255): "), text) != kValue) return false;
    // _ttoi gives 0 for text that is not a number, so such input falls outside 1 to 255 and is
    // rejected.
    color = static_cast<short>(_ttoi(text));
    if (color < 1 || color > 255) {
      hostPrint(_T("\nColor number must be from 1 to 255."));
      return true;
    }
  }
  CString prompt = kw == _T("Color") ? CString(_T("Enter name list of layer(s) for color: "))
                                     : _T("Enter name list of layer(s) to ") + kw + _T(": ");
  if (getText(prompt, names) != kValue) return false;
  names.Trim();
  // The current layer is read once before the walk, so the Freeze branch can compare each record
  // with it.
  AcDbObjectId current = working()->clayer();
  int n = forLayers(names, [&](AcDbLayerTableRecord* rec) {
    if (kw == _T("ON"))
      rec->setIsOff(false);
    else if (kw == _T("OFF"))
      rec->setIsOff(true);
    else if (kw == _T("Thaw"))
      rec->setIsFrozen(false);
    else if (kw == _T("Freeze")) {
      // The current layer stays thawed, as the host keeps it.
      if (rec->objectId() == current)
        hostPrint(_T("\nCannot freeze layer \"") + CString(standin::recordName(rec)) +
                  _T("\".  It is the CURRENT layer."));
      else
        rec->setIsFrozen(true);
    } else if (kw == _T("LOck"))
      rec->setIsLocked(true);
    else if (kw == _T("Unlock"))
      rec->setIsLocked(false);
    else if (kw == _T("Color"))
      rec->setColorIndex(color);
  });
  if (n == 0) hostPrint(CString(_T("\nNo matching layer names found.")));
  return true;
}

void layerCommand() {
  if (!working()) return;
  while (layerOption()) {
  }
}

// The comma expression runs the four registrations left to right during this file's static
// initialisation and then stores true.
const bool registered = (standin::registerHostDrawingCommand(_T("ERASE"), eraseCommand),
                         standin::registerHostDrawingCommand(_T("COPY"), copyCommand),
                         standin::registerHostDrawingCommand(_T("UCS"), ucsCommand),
                         standin::registerHostDrawingCommand(_T("-LAYER"), layerCommand), true);
}  // namespace
