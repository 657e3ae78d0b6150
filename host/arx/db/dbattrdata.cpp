// The tag and flags an attribute and its definition share.
#include "dbattrdata.h"
#include "standin_fieldtable.h"

namespace standin {

// Null counts as empty. An empty tag, or one holding a space or tab, is refused and leaves the old
// tag unchanged. Otherwise the tag is upper-cased: "part no" is refused, while "PartNo" becomes
// "PARTNO".
bool AttributeData::setTag(const ACHAR* newTag) {
  CString t = newTag ? newTag : _T("");
  if (t.IsEmpty() || t.FindOneOf(_T(" \t")) >= 0) return false;
  t.MakeUpper();
  tag = t;
  return true;
}

namespace {
// dwgIn and dwgOut share this table, so each field is read back in the order it was written.
constexpr FileField<AttributeData> kFields[] = {
    field<&AttributeData::tag>("tag"),           field<&AttributeData::invisible>("invisible"),
    field<&AttributeData::constant>("constant"), field<&AttributeData::verifiable>("verifiable"),
    field<&AttributeData::preset>("preset"),     field<&AttributeData::fieldLength>("fieldLength"),
};
}  // namespace

void AttributeData::dwgIn(AcDbDwgFiler* f) {
  readFields(f, kFields, *this);
}

void AttributeData::dwgOut(AcDbDwgFiler* f) const {
  writeFields(f, kFields, *this);
}

}  // namespace standin
