// Text styles and multiline styles.
#include "r16/TextStyleUtils.h"
#include "dbapserv.h"
#include "dbgroup.h"
#include "dbobjptr.h"
#include "HostText.h"

namespace {
// A fixed height above this is the style's own; 0 leaves the height to each text.
const double kNoFixedHeight = 1e-6;

AcDbDatabase* orWorking(AcDbDatabase* db) {
  return db ? db : acdbHostApplicationServices()->workingDatabase();
}
}  // namespace

// Example: TEXTSIZE 2.5 with a current style of fixed height 0 gives 2.5; the same style with
// height 5 gives 5. With no database the result is 0.
double getCurrentTextHeight(AcDbDatabase* db) {
  db = orWorking(db);
  if (!db) return 0;
  double height = db->textsize();
  AcDbTextStyleTableRecordPointer style(db->textstyle(), AcDb::kForRead);
  if (style.openStatus() == Acad::eOk && style->textSize() > kNoFixedHeight) height = style->textSize();
  return height;
}

CString getCurrentTextStyleName(AcDbDatabase* db) {
  db = orWorking(db);
  CString name;
  AcDbTextStyleTableRecordPointer style;
  if (db && style.open(db->textstyle(), AcDb::kForRead) == Acad::eOk) name = symbolName(style);
  return name;
}

Acad::ErrorStatus getTextStyleProperties(const TCHAR* styleName, CString& fontFile, double& height,
                                         double& widthFactor, double& obliquingAngle) {
  // Always reads the working drawing. height is the raw fixed height, which is 0 for a style that
  // leaves the height to each text.
  AcDbDatabase* db = orWorking(nullptr);
  if (!db || !styleName) return Acad::eInvalidInput;
  AcDbTextStyleTableRecordPointer style(styleName, db, AcDb::kForRead);
  if (style.openStatus() != Acad::eOk) return style.openStatus();
  const ACHAR* file = nullptr;
  style->fileName(file);
  // A null file name from the style becomes empty text.
  fontFile = file ? file : _T("");
  height = style->textSize();
  widthFactor = style->xScale();
  obliquingAngle = style->obliquingAngle();
  return Acad::eOk;
}

Acad::ErrorStatus getMlineStyleName(AcDbObjectId styleId, CString& name) {
  // Emptied first, so a failed open leaves name empty; any open failure is reported as
  // eInvalidInput.
  name.Empty();
  AcDbObjectPointer<AcDbMlineStyle> style(styleId, AcDb::kForRead);
  if (style.openStatus() != Acad::eOk) return Acad::eInvalidInput;
  name = style->name();
  return Acad::eOk;
}
