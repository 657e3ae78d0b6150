// Groups: named sets of entities kept in the drawing's group dictionary ("ACAD_GROUP").
#pragma once
#include "dbmain.h"
HOST_API_BEGIN

class AcDbEntity;

// Holds entity ids in append order, each id at most once. Its name is not stored but looked up in
// the owner dictionary each time.
class AcDbGroup : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbGroup);
  AcDbGroup() {}
  // A null description becomes empty.
  explicit AcDbGroup(const ACHAR* description, bool selectable = true);
  // The key under which the group dictionary holds it; empty before it is added.
  Acad::ErrorStatus getName(CString& name) const;
  const ACHAR* description() const { return m_description; }
  Acad::ErrorStatus setDescription(const ACHAR* text);
  bool isSelectable() const { return m_selectable; }
  Acad::ErrorStatus setSelectable(bool selectable);
  // True when the group's key in its dictionary starts with '*'.
  bool isAnonymous() const;
  // eNotOpenForWrite, eInvalidInput for an invalid id, or eDuplicateKey for an id already held.
  Acad::ErrorStatus append(AcDbObjectId id);
  Acad::ErrorStatus append(const AcDbObjectIdArray& ids);
  // eNotInGroup when the id is not held.
  Acad::ErrorStatus remove(AcDbObjectId id);
  Adesk::UInt32 numEntities() const { return static_cast<Adesk::UInt32>(m_entities.length()); }
  // Appends the ids to the given array and returns how many the group holds.
  Adesk::UInt32 allEntityIds(AcDbObjectIdArray& ids) const;
  bool has(const AcDbEntity* entity) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // Lets the filing table name the private members below.
  friend struct standin::FileFields<AcDbGroup>;
  CString m_description;
  bool m_selectable = true;
  AcDbObjectIdArray m_entities;
};

// Multiline styles, kept in the drawing's "ACAD_MLINESTYLE" dictionary.
class AcDbMlineStyle : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMlineStyle);
  const ACHAR* name() const { return m_name; }
  Acad::ErrorStatus setName(const ACHAR* name);
  const ACHAR* description() const { return m_description; }
  Acad::ErrorStatus setDescription(const ACHAR* text);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::FileFields<AcDbMlineStyle>;
  // Unlike the group and table style names, the multiline style name is a member written with the
  // object.
  CString m_name, m_description;
};

// Table styles, kept in the drawing's "ACAD_TABLESTYLE" dictionary.
class AcDbTableStyle : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTableStyle);
  // The key under which the owner dictionary holds the style, or an error if it has no owner.
  Acad::ErrorStatus getName(CString& name) const;
  const ACHAR* description() const { return m_description; }
  Acad::ErrorStatus setDescription(const ACHAR* text);
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // Lets the filing table reach m_description.
  friend struct standin::FileFields<AcDbTableStyle>;
  CString m_description;
};

HOST_API_END
