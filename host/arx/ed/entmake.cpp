// Entities from data lists: block definitions made with a header list and an end list, as
// programs of the host's exchange format make them. Anonymous blocks answer with a keyword
// result that carries the name the host gave them.
#include "acedads.h"
#include "acutads.h"
#include "dbapserv.h"
#include "dbsymtb.h"
#include "standin_host.h"

namespace {
struct PendingBlock {
  bool open = false;
  CString name;
  AcGePoint3d base;
  int flags = 0;
};
PendingBlock& pending() {
  static PendingBlock block;
  return block;
}
CString& lastKeyword() {
  static CString keyword;
  return keyword;
}

const resbuf* group(const resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}

int makeBlock(const PendingBlock& block) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  const bool anonymous = (block.flags & 1) != 0 || block.name.Left(1) == _T("*");
  auto* record = new AcDbBlockTableRecord();
  record->setName(anonymous ? _T("*U") : block.name.GetString());
  record->setOrigin(block.base);
  Acad::ErrorStatus es = table->add(record);
  table->close();
  if (es != Acad::eOk) {
    delete record;
    return RTREJ;
  }
  const ACHAR* name = nullptr;
  record->getName(name);
  lastKeyword() = name;
  record->close();
  return anonymous ? RTKWORD : RTNORM;
}
}  // namespace

int acdbEntMake(const resbuf* ent) {
  // The entity's kind: group 0, which acutBuildList writes as RTDXF0.
  const resbuf* kind = group(ent, 0);
  if (!kind) kind = group(ent, RTDXF0);
  if (!kind || !kind->resval.rstring) return RTERROR;
  const CString type = kind->resval.rstring;
  PendingBlock& block = pending();
  if (type.CompareNoCase(_T("BLOCK")) == 0) {
    const resbuf* name = group(ent, 2);
    if (!name || !name->resval.rstring || !*name->resval.rstring) return RTREJ;
    block = PendingBlock();
    block.open = true;
    block.name = name->resval.rstring;
    if (const resbuf* base = group(ent, 10))
      block.base = AcGePoint3d(base->resval.rpoint[0], base->resval.rpoint[1], base->resval.rpoint[2]);
    if (const resbuf* flags = group(ent, 70)) block.flags = flags->resval.rint;
    return RTNORM;
  }
  if (type.CompareNoCase(_T("ENDBLK")) == 0) {
    if (!block.open) return RTREJ;
    PendingBlock made = block;
    block = PendingBlock();
    return makeBlock(made);
  }
  // Entities of a block body or of the current space are not made by the stand-in.
  return RTREJ;
}

int acedGetInput(ACHAR* str) {
  if (!str) return RTERROR;
  // The release's buffer holds the host's string limit of 133 characters.
  _tcsncpy(str, lastKeyword(), 132);
  str[132] = 0;
  return RTNORM;
}

void acdbFail(const ACHAR* str) {
  standin::hostPrint(CString(_T("\n")) + (str ? str : _T("")));
}
