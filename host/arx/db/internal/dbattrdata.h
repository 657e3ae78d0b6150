// The data an attribute and its definition share: the tag and the flags, kept and filed alike
// by both classes.
#pragma once
#include "dbfiler.h"

namespace standin {

struct AttributeData {
  CString tag;
  bool invisible = false, constant = false, verifiable = false, preset = false;
  Adesk::UInt16 fieldLength = 0;

  // Tags hold no blanks; they are kept in upper case, as the host keeps them. False, leaving
  // the tag as it was, for an empty tag or one with blanks.
  bool setTag(const ACHAR* newTag);
  void dwgIn(AcDbDwgFiler* filer);
  void dwgOut(AcDbDwgFiler* filer) const;
};

}  // namespace standin
