// The drawing's list of its fields: the object under "ACAD_FIELDLIST" in the named-object
// dictionary. The database keeps it current as fields are added, erased and brought back; it
// is made with the drawing's first field and saved with the drawing.
#pragma once
#include "dbmain.h"
#include <unordered_set>
HOST_API_BEGIN

class AcDbFieldList : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbFieldList);
  const AcDbObjectIdArray& ids() const { return m_ids; }
  void add(const AcDbObjectId& id);
  void remove(const AcDbObjectId& id);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  AcDbObjectIdArray m_ids;
  // The same ids, so that a drawing with many fields is not searched for each one added.
  std::unordered_set<const AcDbStub*> m_members;
};

namespace standin {
// The list of the drawing, or null when it never had a field.
AcDbFieldList* fieldList(const AcDbDatabase* db);
// A field went into its database, or was erased or brought back.
void noteFieldAdded(AcDbDatabase* db, const AcDbObjectId& id);
void noteFieldErased(AcDbDatabase* db, const AcDbObjectId& id, bool erasing);
// After a drawing file is read: the list it kept, with every live field it did not hold (a
// file written before the list was kept has none).
void completeFieldList(AcDbDatabase* db);
}  // namespace standin

HOST_API_END
