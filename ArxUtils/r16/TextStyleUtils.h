// Text styles and multiline styles: the current style and height of a drawing, a style's font
// and proportions. A null database is the working one.
#pragma once
#include "ArxUtils.h"

// TEXTSIZE, or the current text style's fixed height when it has one.
double getCurrentTextHeight(AcDbDatabase* db);
// The current text style's name; empty when it cannot be opened.
CString getCurrentTextStyleName(AcDbDatabase* db);
// The style's font file, fixed height, width factor and obliquing angle.
Acad::ErrorStatus getTextStyleProperties(const TCHAR* styleName, CString& fontFile, double& height,
                                         double& widthFactor, double& obliquingAngle);
// eInvalidInput when the style cannot be opened.
Acad::ErrorStatus getMlineStyleName(AcDbObjectId styleId, CString& name);
