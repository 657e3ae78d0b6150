// Text styles and multiline styles.
#include "r16/TextStyleUtils.h"
#include "dbapserv.h"
#include "dbgroup.h"
#include "HostText.h"

namespace {
// A fixed height above this is the style's own; 0 leaves the height to each text.
const double kNoFixedHeight = 1e-6;

AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db ? db : acdbHostApplicationServices()->workingDatabase();
}
}  // namespace

double getCurrentTextHeight(AcDbDatabase* db) {
  db = orWorking(db);
  if (!db) return 0;
  double height = db->textsize();
  AcDbTextStyleTableRecord* style = nullptr;
  if (acdbOpenObject(style, db->textstyle(), AcDb::kForRead) == Acad::eOk) {
    if (style->textSize() > kNoFixedHeight) height = style->textSize();
    style->close();
  }
  return height;
}

CString getCurrentTextStyleName(AcDbDatabase* db) {
  db = orWorking(db);
  CString name;
  AcDbTextStyleTableRecord* style = nullptr;
  if (db && acdbOpenObject(style, db->textstyle(), AcDb::kForRead) == Acad::eOk) {
    name = symbolName(style);
    style->close();
  }
  return name;
}

Acad::ErrorStatus getTextStyleProperties(const TCHAR* styleName, CString& fontFile, double& height,
                                         double& widthFactor, double& obliquingAngle) {
  AcDbDatabase* db = orWorking(nullptr);
  if (!db || !styleName) return Acad::eInvalidInput;
  AcDbTextStyleTable* table = nullptr;
  Acad::ErrorStatus es = db->getTextStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbTextStyleTableRecord* style = nullptr;
  es = table->getAt(styleName, style, AcDb::kForRead);
  table->close();
  if (es != Acad::eOk) return es;
  const ACHAR* file = nullptr;
  style->fileName(file);
  fontFile = file ? file : _T("");
  height = style->textSize();
  widthFactor = style->xScale();
  obliquingAngle = style->obliquingAngle();
  style->close();
  return Acad::eOk;
}

Acad::ErrorStatus getMlineStyleName(AcDbObjectId styleId, CString& name) {
  name.Empty();
  AcDbMlineStyle* style = nullptr;
  if (acdbOpenObject(style, styleId, AcDb::kForRead) != Acad::eOk) return Acad::eInvalidInput;
  name = style->name();
  style->close();
  return Acad::eOk;
}
