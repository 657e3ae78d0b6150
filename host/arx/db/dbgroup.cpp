// Groups, multiline styles and table styles: objects that live in the drawing's dictionaries.
#include "dbgroup.h"
#include "dbdict.h"
#include "dbents.h"
#include "standin_rxclass.h"
#include "standin_fieldtable.h"
#include "standin_array.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbGroup, AcDbObject)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbMlineStyle, AcDbObject)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbTableStyle, AcDbObject)

namespace standin {
// Each entry pairs a member with a name. The filing functions at the end of this file pass kTable
// to standin::readFields and standin::writeFields.
template <>
struct FileFields<AcDbGroup> {
  static constexpr FileField<AcDbGroup> kTable[] = {
      field<&AcDbGroup::m_description>("description"),
      field<&AcDbGroup::m_selectable>("selectable"),
      field<&AcDbGroup::m_entities>("entities"),
  };
};
template <>
struct FileFields<AcDbMlineStyle> {
  static constexpr FileField<AcDbMlineStyle> kTable[] = {
      field<&AcDbMlineStyle::m_name>("name"),
      field<&AcDbMlineStyle::m_description>("description"),
  };
};
template <>
struct FileFields<AcDbTableStyle> {
  static constexpr FileField<AcDbTableStyle> kTable[] = {
      field<&AcDbTableStyle::m_description>("description"),
  };
};
}  // namespace standin

namespace {
// The key under which the object's owner dictionary holds it.
Acad::ErrorStatus keyInOwner(const AcDbObject* object, CString& name) {
  // Cleared first, so any failure leaves the name empty.
  name.Empty();
  AcDbDictionary* owner = nullptr;
  // Fails when the object has no owner, or when its owner does not open as a dictionary. The owner
  // is closed before returning, whatever nameAt gives.
  Acad::ErrorStatus es = acdbOpenObject(owner, object->ownerId(), AcDb::kForRead);
  if (es != Acad::eOk) return es;
  es = owner->nameAt(object->objectId(), name);
  owner->close();
  return es;
}
}  // namespace

// A null description is stored as empty, and the group is selectable unless told otherwise.
AcDbGroup::AcDbGroup(const ACHAR* description, bool selectable)
    : m_description(description ? description : _T("")), m_selectable(selectable) {}

Acad::ErrorStatus AcDbGroup::getName(CString& name) const {
  return keyInOwner(this, name);
}
Acad::ErrorStatus AcDbGroup::setDescription(const ACHAR* text) {
  return setMember(m_description, CString(text ? text : _T("")));
}
Acad::ErrorStatus AcDbGroup::setSelectable(bool selectable) {
  return setMember(m_selectable, selectable);
}
// Anonymous means the owner's key for the group starts with '*'. A group that has no owner yet is
// never anonymous.
bool AcDbGroup::isAnonymous() const {
  CString name;
  return keyInOwner(this, name) == Acad::eOk && name.Left(1) == _T("*");
}
// The checks run in a fixed order: open for write, then a valid id, then a duplicate. This keeps
// every id in the group unique, so m_entities never holds the same id twice.
Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!id.isValid()) return Acad::eInvalidInput;
  if (m_entities.contains(id)) return Acad::eDuplicateKey;
  m_entities.append(id);
  recordModified();
  return Acad::eOk;
}
// Stops at the first failure, and the ids before it stay appended. For example, [a, b, a] appends
// a and b, then returns eDuplicateKey.
Acad::ErrorStatus AcDbGroup::append(const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : standin::items(ids)) {
    Acad::ErrorStatus es = append(id);
    if (es != Acad::eOk) return es;
  }
  return Acad::eOk;
}
// Since append keeps ids unique, removing the one found occurrence takes the id out entirely.
Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  int at = -1;
  if (!m_entities.find(id, at)) return Acad::eNotInGroup;
  m_entities.removeAt(at);
  recordModified();
  return Acad::eOk;
}
// Appends to ids without clearing it first. The return value is the group's own count, not the
// length of ids.
Adesk::UInt32 AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
  ids.append(m_entities);
  return numEntities();
}
// A null entity is never in the group.
bool AcDbGroup::has(const AcDbEntity* entity) const {
  return entity && m_entities.contains(entity->objectId());
}

// A null or empty name is refused, while a null description is stored as empty.
Acad::ErrorStatus AcDbMlineStyle::setName(const ACHAR* name) {
  if (!name || !*name) return Acad::eInvalidInput;
  return setMember(m_name, CString(name));
}
Acad::ErrorStatus AcDbMlineStyle::setDescription(const ACHAR* text) {
  return setMember(m_description, CString(text ? text : _T("")));
}
// Like a group, a table style stores no name: it is the key in its owner dictionary.
Acad::ErrorStatus AcDbTableStyle::getName(CString& name) const {
  return keyInOwner(this, name);
}
Acad::ErrorStatus AcDbTableStyle::setDescription(const ACHAR* text) {
  return setMember(m_description, CString(text ? text : _T("")));
}

// The base object's fields come first in both directions, so reading takes the values back in the
// order writing put them.
#define CADHOST_OBJECT_FILING(CLASS)                                    \
  Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* f) {               \
    AcDbObject::dwgInFields(f);                                         \
    standin::readFields(f, standin::FileFields<CLASS>::kTable, *this);  \
    return Acad::eOk;                                                   \
  }                                                                     \
  Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* f) const {        \
    AcDbObject::dwgOutFields(f);                                        \
    standin::writeFields(f, standin::FileFields<CLASS>::kTable, *this); \
    return Acad::eOk;                                                   \
  }
CADHOST_OBJECT_FILING(AcDbGroup)
CADHOST_OBJECT_FILING(AcDbMlineStyle)
CADHOST_OBJECT_FILING(AcDbTableStyle)
#undef CADHOST_OBJECT_FILING
