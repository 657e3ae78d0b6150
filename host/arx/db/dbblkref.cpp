// Block references: placement, the block transform, owned attributes and extents.
#include "dbblkref.h"
#include "standin_dbaccess.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbobjiter.h"
#include "dbsymtb.h"
#include "geangle_impl.h"
#include "standin_copy.h"
#include "standin_dynblock.h"
#include "standin_filerutil.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include "standin_array.h"
#include <unordered_map>
#include <unordered_set>
#include <vector>

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity)

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block)
    : m_block(block), m_position(position) {}

Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId block) {
  const AcDbObjectId before = m_block;
  Acad::ErrorStatus es = setMember(m_block, block);
  if (es == Acad::eOk) standin::DbAccess::noteReference(this, before);
  return es;
}
Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p) {
  return setMember(m_position, p);
}
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& s) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (s.sx == 0 || s.sy == 0 || s.sz == 0) return Acad::eInvalidInput;
  m_scale = s;
  recordModified();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::setRotation(double angle) {
  return setMember(m_rotation, standin::angleInTurn(angle));
}
Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  recordModified();
  return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  AcGePoint3d origin;
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, m_block, AcDb::kForRead) == Acad::eOk) {
    origin = record->origin();
    record->close();
  }
  AcGeMatrix3d scale;
  scale.entry[0][0] = m_scale.sx;
  scale.entry[1][1] = m_scale.sy;
  scale.entry[2][2] = m_scale.sz;
  // Base point to the origin, scale, turn in the reference's plane, then place.
  return AcGeMatrix3d::translation(m_position.asVector()) * AcGeMatrix3d::planeToWorld(m_normal) *
         AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * scale *
         AcGeMatrix3d::translation(-origin.asVector());
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* a) {
  AcDbObjectId id;
  return appendAttribute(id, a);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute) {
  if (!attribute) return Acad::eNullEntityPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNoDatabase;
  attribute->setOwnerId(objectId());
  return db->addAcDbObject(id, attribute);
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const {
  return new AcDbObjectIterator(m_attributes);
}

void AcDbBlockReference::ownedObjectAdded(const AcDbObjectId& id) {
  // The extension dictionary is owned too, but it is not an attribute.
  if (id.isValid() && AcDbAttribute::cast(id.stub()->object)) {
    m_attributes.append(id);
    recordModified();
  }
}

void AcDbBlockReference::ownedObjects(AcDbObjectIdArray& ids) const {
  AcDbEntity::ownedObjects(ids);
  ids.append(m_attributes);
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!m.isUniScaledOrtho()) return Acad::eNotApplicable;
  AcGeMatrix3d placed =
      AcGeMatrix3d::planeToWorld(m_normal) * AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis);
  AcGeVector3d xDir = m * (placed * AcGeVector3d::kXAxis);
  double k = m.scale();
  m_position.transformBy(m);
  m_normal = (m * m_normal).normal();
  m_scale = m_scale * k;
  // A mirror keeps the axes right-handed by turning the block's X axis and its X scale around.
  if (m.det() < 0) {
    xDir = -xDir;
    m_scale.sx = -m_scale.sx;
  }
  m_rotation = acgeArbitraryXAxis(m_normal).angleTo(xDir, m_normal);
  for (const AcDbObjectId& id : standin::items(m_attributes)) {
    AcDbEntity* attribute = nullptr;
    if (acdbOpenObject(attribute, id, AcDb::kForWrite) != Acad::eOk) continue;
    attribute->transformBy(m);
    attribute->close();
  }
  recordModified();
  return Acad::eOk;
}

namespace {
// One reference being measured: the entities of its block in the block's coordinates, taken
// into the reference's by its transform, then its attributes as they are.
struct Measured {
  AcDbStub* reference;
  AcGeMatrix3d xform;
  std::vector<AcDbObjectId> entities;
  size_t next = 0;
  std::vector<AcDbObjectId> attributes;
  AcDbExtents ext;
};

Measured measuring(const AcDbBlockReference* ref) {
  Measured m;
  m.reference = ref->objectId().stub();
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
    m.xform = ref->blockTransform();
    const AcDbObjectIdArray& entities = standin::DbAccess::entities(record);
    m.entities.assign(standin::items(entities).begin(), standin::items(entities).end());
    record->close();
  }
  const AcDbObjectIdArray& attributes = standin::DbAccess::attributeIds(ref);
  m.attributes.assign(standin::items(attributes).begin(), standin::items(attributes).end());
  return m;
}
}  // namespace

// Nested references are measured on a stack of their own, each once however many times its
// block is shown: a drawing may nest blocks deeper than the call stack reaches, and a block
// shown twice in each of many nested blocks would be measured twice as often at every level.
// A block that holds itself (which no drawing file brings in) has no extents.
Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& ext) const {
  ext = AcDbExtents();
  std::unordered_map<AcDbStub*, AcDbExtents> measured;
  std::unordered_set<AcDbStub*> inProgress;
  std::vector<Measured> stack;
  stack.push_back(measuring(this));
  if (stack.back().reference) inProgress.insert(stack.back().reference);
  while (!stack.empty()) {
    Measured& m = stack.back();
    if (m.next < m.entities.size()) {
      const AcDbObjectId id = m.entities[m.next++];
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      // A reference shows its attributes in place of the block's attribute definitions.
      auto* def = AcDbAttributeDefinition::cast(e);
      AcDbExtents part;
      if (def && !def->isConstant()) {
        e->close();
        continue;
      }
      if (e->isA() != AcDbBlockReference::desc()) {
        if (e->getGeomExtents(part) == Acad::eOk) {
          part.transformBy(m.xform);
          m.ext.addExt(part);
        }
        e->close();
        continue;
      }
      auto found = measured.find(id.stub());
      if (found != measured.end()) {
        part = found->second;
        e->close();
        if (!part.isEmpty()) {
          part.transformBy(m.xform);
          m.ext.addExt(part);
        }
        continue;
      }
      if (!inProgress.insert(id.stub()).second) {
        e->close();
        return Acad::eInvalidExtents;
      }
      Measured inner = measuring(static_cast<AcDbBlockReference*>(e));
      e->close();
      stack.push_back(std::move(inner));
      continue;
    }
    for (const AcDbObjectId& id : m.attributes) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbExtents part;
      if (e->getGeomExtents(part) == Acad::eOk) m.ext.addExt(part);
      e->close();
    }
    AcDbExtents done = m.ext;
    AcDbStub* reference = m.reference;
    stack.pop_back();
    if (stack.empty()) {
      ext = done;
      break;
    }
    measured[reference] = done;
    inProgress.erase(reference);
    if (!done.isEmpty()) {
      done.transformBy(stack.back().xform);
      stack.back().ext.addExt(done);
    }
  }
  return ext.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

// The copy owns no attributes yet: a deep clone copies them under it.
AcDbObject* AcDbBlockReference::cloneData() const {
  auto* copy = static_cast<AcDbBlockReference*>(standin::copyObjectData(this));
  if (copy) copy->m_attributes.removeAll();
  return copy;
}

namespace standin {
template <>
struct FileFields<AcDbBlockReference> {
  static constexpr FileField<AcDbBlockReference> kTable[] = {
      field<&AcDbBlockReference::m_block>("block"),   field<&AcDbBlockReference::m_position>("position"),
      field<&AcDbBlockReference::m_scale>("scale"),   field<&AcDbBlockReference::m_rotation>("rotation"),
      field<&AcDbBlockReference::m_normal>("normal"), field<&AcDbBlockReference::m_attributes>("attributes"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  const AcDbObjectId before = m_block;
  standin::readFields(f, standin::FileFields<AcDbBlockReference>::kTable, *this);
  standin::readList(f, "dynValues", standin::FileFields<standin::DynProperty>::kValueTable, m_dynValues);
  standin::DbAccess::noteReference(this, before);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbBlockReference>::kTable, *this);
  if (!m_dynValues.empty())
    standin::writeList(f, "dynValues", standin::FileFields<standin::DynProperty>::kValueTable, m_dynValues);
  return Acad::eOk;
}
