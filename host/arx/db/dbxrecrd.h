// AcDbXrecord: a chain of result buffers kept in a dictionary, as the caller gave it.
#pragma once
#include "dbmain.h"
#include "adscodes.h"
HOST_API_BEGIN

class AcDbXrecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbXrecord);
  AcDbXrecord() {}
  ~AcDbXrecord() override;

  // A copy of the chain, released by the caller with acutRelRb (null when the record is empty).
  Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
  // Replaces the chain with a copy of the one given. Strings, reals, points and integers are
  // kept; a group of another kind (entity names, binary chunks) is refused with eInvalidResBuf.
  Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
  bool isXlateReferences() const { return m_xlateReferences; }
  void setXlateReferences(bool translate) { m_xlateReferences = translate; }

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  resbuf* m_chain = nullptr;
  bool m_xlateReferences = true;
};

HOST_API_END
