// Dynamic blocks: property values, the view of a reference as a dynamic block reference, and
// the stand-in's making of anonymous representations.
#include "dbdynblk.h"
#include "dbblkref.h"
#include "dbsymtb.h"
#include "standin_copy.h"
#include "standin_dbaccess.h"
#include "standin_dynblock.h"
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include "standin_array.h"

// Every other constructor delegates here first, so restype is RTNONE and clear has no string to
// free before the typed value is set; rbnext stays null, as each value stands alone.
AcDbEvalVariant::AcDbEvalVariant() {
  rbnext = nullptr;
  restype = RTNONE;
  resval.rlong = 0;
}
AcDbEvalVariant::AcDbEvalVariant(double value) : AcDbEvalVariant() {
  restype = RTREAL;
  resval.rreal = value;
}
AcDbEvalVariant::AcDbEvalVariant(short value) : AcDbEvalVariant() {
  restype = RTSHORT;
  resval.rint = value;
}
AcDbEvalVariant::AcDbEvalVariant(Adesk::Int32 value) : AcDbEvalVariant() {
  restype = RTLONG;
  resval.rlong = value;
}
AcDbEvalVariant::AcDbEvalVariant(const ACHAR* value) : AcDbEvalVariant() {
  setString(value);
}
AcDbEvalVariant::AcDbEvalVariant(const AcGePoint3d& value) : AcDbEvalVariant() {
  restype = RT3DPOINT;
  resval.rpoint[0] = value.x;
  resval.rpoint[1] = value.y;
  resval.rpoint[2] = value.z;
}
// Delegating first matters: copyFrom does not clear, so it must start from the empty RTNONE state.
AcDbEvalVariant::AcDbEvalVariant(const AcDbEvalVariant& other) : AcDbEvalVariant() {
  copyFrom(other);
}
// The self check is needed: clear would delete the other's string before copyFrom reads it.
AcDbEvalVariant& AcDbEvalVariant::operator=(const AcDbEvalVariant& other) {
  if (this != &other) {
    clear();
    copyFrom(other);
  }
  return *this;
}
AcDbEvalVariant::~AcDbEvalVariant() {
  clear();
}

// Strings are copied into a new buffer, so each variant frees only its own; every other type is a
// plain copy of the union.
void AcDbEvalVariant::copyFrom(const AcDbEvalVariant& other) {
  if (other.restype == RTSTR) {
    setString(other.resval.rstring);
    return;
  }
  restype = other.restype;
  resval = other.resval;
}

// Allocates n + 1 characters and terminates them, so a null value gives an empty string. Any
// string already held is not freed here, which is why operator= clears first.
void AcDbEvalVariant::setString(const ACHAR* value) {
  restype = RTSTR;
  size_t n = value ? _tcslen(value) : 0;
  resval.rstring = new ACHAR[n + 1];
  if (n) std::memcpy(resval.rstring, value, n * sizeof(ACHAR));
  resval.rstring[n] = 0;
}

// Frees only when the variant owns a string, then resets to the empty state, so the destructor
// after an earlier clear frees nothing twice.
void AcDbEvalVariant::clear() {
  if (restype == RTSTR) delete[] resval.rstring;
  restype = RTNONE;
  resval.rlong = 0;
}

// Maps the stored result type back to a property type. kDwgInt8 and the other codes never come
// out, and any unlisted restype gives kDwgNotRecognized.
AcDb::DwgDataType AcDbEvalVariant::getType() const {
  switch (restype) {
    case RTREAL:
      return AcDb::kDwgReal;
    case RTSHORT:
      return AcDb::kDwgInt16;
    case RTLONG:
      return AcDb::kDwgInt32;
    case RTSTR:
      return AcDb::kDwgText;
    case RT3DPOINT:
      return AcDb::kDwg3Real;
    case RTNONE:
      return AcDb::kDwgNull;
  }
  return AcDb::kDwgNotRecognized;
}

namespace {
using standin::DbAccess;
using standin::DynProperty;

// A property value from its text, by the property's type.
AcDbEvalVariant variantOf(int type, const CString& text) {
  // Types other than the four numeric ones, kDwgText among them, keep the text as a string.
  switch (type) {
    case AcDb::kDwgReal:
      return AcDbEvalVariant(_tstof(text));
    case AcDb::kDwgInt16:
      return AcDbEvalVariant(static_cast<short>(_ttoi(text)));
    case AcDb::kDwgInt32:
      return AcDbEvalVariant(static_cast<Adesk::Int32>(_ttoi(text)));
    case AcDb::kDwg3Real: {
      double c[3] = {0, 0, 0};
      CString rest = text;
      // Reads up to three comma-separated numbers. Missing ones stay 0, and anything after a third
      // comma is dropped: "1,2" gives (1,2,0), and for "1,2,3,4" the last pass reads only "3",
      // giving (1,2,3).
      for (double& v : c) {
        int comma = rest.Find(_T(','));
        v = _tstof(comma < 0 ? rest : rest.Left(comma));
        if (comma < 0) break;
        rest = rest.Mid(comma + 1);
      }
      return AcDbEvalVariant(AcGePoint3d(c[0], c[1], c[2]));
    }
  }
  return AcDbEvalVariant(static_cast<const ACHAR*>(text));
}

// Matches names without case and returns the first match, or null. The pointer is into list and
// holds only while list is unchanged.
const DynProperty* findProperty(const std::vector<DynProperty>& list, const CString& name) {
  for (const DynProperty& p : list)
    if (p.name.CompareNoCase(name) == 0) return &p;
  return nullptr;
}

// Two values of one property are the same when their typed values are.
bool sameValue(int type, const CString& a, const CString& b) {
  // Reals and integers compare as parsed, so "10" and "10.0" are the same real and "7" and "07"
  // the same integer; points and unlisted types fall back to exact text.
  if (type == AcDb::kDwgText) return a == b;
  if (type == AcDb::kDwgReal) return _tstof(a) == _tstof(b);
  if (type == AcDb::kDwgInt16 || type == AcDb::kDwgInt32) return _ttoi(a) == _ttoi(b);
  return a == b;
}
}  // namespace

namespace standin {
// Hashes values so that values sameValue counts equal hash equal. Each name is hashed, then its
// value parsed by the type properties defines for it, or by the value's own type when the name is
// undefined. The count seeds the hash, and the mixing depends on order.
std::size_t representationHash(const std::vector<DynProperty>& values,
                               const std::vector<DynProperty>& properties) {
  std::size_t hash = values.size();
  auto mix = [&hash](std::size_t h) { hash ^= h + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  for (const DynProperty& v : values) {
    const DynProperty* property = findProperty(properties, v.name);
    const int type = property ? property->type : v.type;
    mix(std::hash<std::basic_string<TCHAR>>()(v.name.GetString()));
    // As sameValue reads them: numbers by value (0 and -0 alike), other values by their text.
    if (type == AcDb::kDwgReal) {
      double number = _tstof(v.value);
      mix(number == 0 ? 0 : std::hash<double>()(number));
    } else if (type == AcDb::kDwgInt16 || type == AcDb::kDwgInt32) {
      mix(std::hash<int>()(_ttoi(v.value)));
    } else {
      mix(std::hash<std::basic_string<TCHAR>>()(v.value.GetString()));
    }
  }
  return hash;
}
}  // namespace standin

// Opens the reference only to read its block and values, then closes it. When it cannot be opened,
// the view keeps just the id and reads as not dynamic.
AcDbDynBlockReference::AcDbDynBlockReference(AcDbObjectId id) : m_reference(id) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return;
  read(ref);
  ref->close();
}

// Reads from a reference the caller has open and leaves it open; a null reference gives an empty
// view.
AcDbDynBlockReference::AcDbDynBlockReference(AcDbBlockReference* ref) {
  if (!ref) return;
  m_reference = ref->objectId();
  read(ref);
}

// The inserted record is either a representation, which names its dynamic block, or the dynamic
// block itself, which holds definitions. A record with neither leaves the view not dynamic.
void AcDbDynBlockReference::read(const AcDbBlockReference* ref) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectId dynamic = DbAccess::dynamicBlock(rec);
  if (!dynamic.isNull()) {
    m_anonymous = rec->objectId();
    m_dynamicBlock = dynamic;
  } else if (!DbAccess::dynProperties(rec).empty()) {
    m_dynamicBlock = rec->objectId();
  }
  rec->close();
  // Reopens the dynamic block for its definitions, since a representation holds only its own
  // values. Properties follow the block's order; each takes the reference's value found by name
  // without case, else the default, and is typed by the definition.
  if (m_dynamicBlock.isNull() || acdbOpenObject(rec, m_dynamicBlock, AcDb::kForRead) != Acad::eOk) return;
  const std::vector<DynProperty>& values = DbAccess::dynValues(ref);
  for (const DynProperty& def : DbAccess::dynProperties(rec)) {
    const DynProperty* set = findProperty(values, def.name);
    m_properties.append(AcDbDynBlockReferenceProperty(
        def.name, variantOf(def.type, set ? set->value : def.value), def.readOnly, def.show));
  }
  rec->close();
}

void AcDbDynBlockReference::getBlockProperties(AcDbDynBlockReferencePropertyArray& properties) const {
  properties = m_properties;
}

bool AcDbDynBlockReference::isDynamicBlock(AcDbObjectId id) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return false;
  // A representation also holds a property list (its values), so only a record that names no
  // dynamic block and has definitions counts.
  bool dynamic = DbAccess::dynamicBlock(rec).isNull() && !DbAccess::dynProperties(rec).empty();
  rec->close();
  return dynamic;
}

AcDbDynBlockTableRecord::AcDbDynBlockTableRecord(AcDbObjectId id)
    : m_record(id), m_dynamic(AcDbDynBlockReference::isDynamicBlock(id)) {}

// Gives nothing for a record that is not dynamic or has no database; stubs marked erased are
// skipped.
void AcDbDynBlockTableRecord::getAnonymousBlockIds(AcDbObjectIdArray& ids) const {
  if (!m_dynamic || !m_record.database()) return;
  for (AcDbStub* stub : DbAccess::representations(m_record.stub()))
    if (!stub->erased) ids.append(AcDbObjectId(stub));
}

namespace standin {

// An empty name is rejected before anything is opened. A definition with the same name, compared
// without case, is replaced in place so the block's order stays; a new name is appended.
Acad::ErrorStatus defineDynProperty(const AcDbObjectId& block, const DynProperty& property) {
  if (property.name.IsEmpty()) return Acad::eInvalidInput;
  AcDbBlockTableRecord* rec = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(rec, block, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  std::vector<DynProperty>& list = DbAccess::dynProperties(rec);
  auto same = [&](const DynProperty& p) { return p.name.CompareNoCase(property.name) == 0; };
  auto it = std::find_if(list.begin(), list.end(), same);
  if (it != list.end())
    *it = property;
  else
    list.push_back(property);
  DbAccess::propertiesChanged(rec);
  rec->close();
  return Acad::eOk;
}

namespace {
// The representation of the dynamic block that holds exactly these values, made when missing.
// The database keeps the representations by their values: a lookup compares the few whose
// values hash alike, not every one.
AcDbObjectId representation(const AcDbObjectId& dynamic, const std::vector<DynProperty>& values,
                            const std::vector<DynProperty>& properties) {
  // Only candidates that are in memory, not erased and name this dynamic block can match, and
  // their values must equal the given ones name for name, in the same order.
  AcDbStub* found = nullptr;
  auto candidates =
      DbAccess::representationsByValues(dynamic.stub()).equal_range(representationHash(values, properties));
  for (auto it = candidates.first; it != candidates.second; ++it) {
    AcDbStub* stub = it->second;
    auto* rec = stub->object && !stub->erased ? AcDbBlockTableRecord::cast(stub->object) : nullptr;
    // A candidate with a higher handle than a match already found is skipped, so the lowest-handle
    // match wins whatever the map's order.
    if (!rec || DbAccess::dynamicBlock(rec) != dynamic || (found && found->handle < stub->handle)) continue;
    const std::vector<DynProperty>& held = DbAccess::dynProperties(rec);
    // Names compare exactly here, which works because kept values carry the definitions' own names
    // in the block's order.
    bool same = held.size() == values.size();
    for (size_t i = 0; same && i < values.size(); ++i)
      same = held[i].name == values[i].name && sameValue(values[i].type, held[i].value, values[i].value);
    if (same) found = stub;
  }
  if (found) return AcDbObjectId(found);
  // With no match, a new record is made. The source's origin and live entity ids are read and the
  // source is closed before the block table is opened for write.
  AcDbDatabase* db = dynamic.database();
  AcDbBlockTableRecord* source = nullptr;
  if (!db || acdbOpenObject(source, dynamic, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcGePoint3d origin = source->origin();
  AcDbObjectIdArray entities;
  for (const AcDbObjectId& id : standin::items(standin::DbAccess::entities(source)))
    if (id.isValid() && !id.isErased()) entities.append(id);
  source->close();
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  auto* rec = new AcDbBlockTableRecord();
  rec->setName(_T("*U"));
  rec->setOrigin(origin);
  DbAccess::setDynamicBlock(rec, dynamic);
  // The representation remembers its values, so that equal values share it.
  DbAccess::dynProperties(rec) = values;
  AcDbObjectId id;
  // A record the table refused is not in the database, so it is deleted here and a null id
  // returned, which setDynValues answers with eInvalidInput.
  if (table->add(id, rec) != Acad::eOk) {
    delete rec;
    table->close();
    return AcDbObjectId();
  }
  rec->close();
  table->close();
  AcDbIdMapping mapping;
  // Entities are cloned into the new record only after the record and the table are closed; the
  // mapping is not kept.
  deepCloneObjects(entities, id, mapping);
  return id;
}
}  // namespace

// Merges the given values over the reference's and keeps only those that differ from the block's
// defaults. It then points the reference at the dynamic block (none kept) or at the representation
// for the kept values.
Acad::ErrorStatus setDynValues(const AcDbObjectId& reference, const std::vector<DynProperty>& values) {
  AcDbBlockReference* ref = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(ref, reference, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  // The view is built while the reference is open for read. The reference is closed before any
  // other open and reopened for write only at the end.
  AcDbDynBlockReference view(ref);
  // Properties not named keep the values the reference has.
  std::vector<DynProperty> merged = DbAccess::dynValues(ref);
  ref->close();
  for (const DynProperty& v : values) {
    auto same = [&](const DynProperty& p) { return p.name.CompareNoCase(v.name) == 0; };
    auto it = std::find_if(merged.begin(), merged.end(), same);
    if (it != merged.end())
      it->value = v.value;
    else
      merged.push_back(v);
  }
  AcDbObjectId dynamic = view.dynamicBlockTableRecord();
  // A reference that inserts neither a dynamic block nor one of its representations gets
  // eNotApplicable.
  if (dynamic.isNull()) return Acad::eNotApplicable;
  AcDbBlockTableRecord* rec = nullptr;
  if ((es = acdbOpenObject(rec, dynamic, AcDb::kForRead)) != Acad::eOk) return es;
  std::vector<DynProperty> defs = DbAccess::dynProperties(rec);
  rec->close();
  // The values kept: those that differ from the defaults, in the block's order.
  std::vector<DynProperty> kept;
  // A name the block does not define fails the whole call before anything is written.
  for (const DynProperty& v : values)
    if (!findProperty(defs, v.name)) return Acad::eInvalidInput;
  // Example: definitions Width (real, default "10") and Flip (text, "No"). Setting Width to "10.0"
  // and Flip to "Yes" keeps only Flip, since 10.0 equals 10 as a real, so the reference moves to
  // the representation holding Flip = Yes.
  for (const DynProperty& def : defs) {
    const DynProperty* v = findProperty(merged, def.name);
    if (v && !sameValue(def.type, v->value, def.value)) {
      DynProperty value;
      value.name = def.name;
      value.type = def.type;
      value.value = v->value;
      kept.push_back(value);
    }
  }
  // A reference whose values all match the defaults goes back to the dynamic block itself, and its
  // stored values become empty.
  AcDbObjectId target = kept.empty() ? dynamic : representation(dynamic, kept, defs);
  if (target.isNull()) return Acad::eInvalidInput;
  if ((es = acdbOpenObject(ref, reference, AcDb::kForWrite)) != Acad::eOk) return es;
  ref->setBlockTableRecord(target);
  DbAccess::dynValues(ref) = kept;
  ref->close();
  return Acad::eOk;
}

}  // namespace standin
