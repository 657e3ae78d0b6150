// The tag and flags an attribute and its definition share.
#include "dbattrdata.h"

namespace standin {

bool AttributeData::setTag(const ACHAR* newTag) {
  CString t = newTag ? newTag : _T("");
  if (t.IsEmpty() || t.FindOneOf(_T(" \t")) >= 0) return false;
  t.MakeUpper();
  tag = t;
  return true;
}

void AttributeData::dwgIn(AcDbDwgFiler* f) {
  f->readString("tag", tag);
  f->readBool("invisible", invisible);
  f->readBool("constant", constant);
  f->readBool("verifiable", verifiable);
  f->readBool("preset", preset);
  int64_t length = fieldLength;
  f->readInt64("fieldLength", length);
  fieldLength = static_cast<Adesk::UInt16>(length);
}

void AttributeData::dwgOut(AcDbDwgFiler* f) const {
  f->writeString("tag", tag);
  f->writeBool("invisible", invisible);
  f->writeBool("constant", constant);
  f->writeBool("verifiable", verifiable);
  f->writeBool("preset", preset);
  f->writeInt64("fieldLength", fieldLength);
}

}  // namespace standin
