// The defined object evaluator: relative drawing path, missing-drawing message,
// source timestamp, and the value service of the UI plug-in.
#include "AsdkDefinedObjectEvaluator.h"

#ifndef TALLYVER_R16
#include "RelativePath.h"
#include "SourceTimestamp.h"
#include "shlwapi.h"

int AsdkDefinedObjectEvaluator::ComputeValue(AcDbField* field, AcDbDatabase*, AcValue& value) {
  CString text;
  int status = ReadCodeText(field, text);
  if (status != kEvalSuccess) return status;
  text.TrimLeft(_T(" \""));
  text.TrimRight();

  CString drawing, handle, property;
  splitDefinedObjectCode(text, drawing, handle, property);
  const TCHAR* missing = drawing.IsEmpty()    ? _T("Invalid drawing path.")
                         : handle.IsEmpty()   ? _T("Invalid object handle.")
                         : property.IsEmpty() ? _T("Invalid property.")
                                              : nullptr;
  if (missing) {
    value.set(missing);
    writeTimeStamp(field, getCurrentTimeStamp());
    return kEvalSuccess;
  }

  const CString currentDrawing(getCurrentDrawingFileName());
  if (PathIsRelative(drawing) && resolveRelativePath(drawing, currentDrawing) != kEvalSuccess)
    return kEvalInvalidCode;

  if (!PathFileExists(drawing)) {
    CString message;
    message.Format(_T("Cannot find %s."), drawing.GetString());
    value.set(message.GetString());
    writeTimeStamp(field, getCurrentTimeStamp());
    return kEvalSuccess;
  }

  const COleDateTime fileTime = getFileTimeStamp(drawing);
  const bool current = drawing.CompareNoCase(currentDrawing) == 0;
  // The current drawing is read live: its unsaved edits are not in its file.
  if (!current && reuseCachedValue(field, fileTime, value)) return kEvalSuccess;

  CString serviceText;
  Acad::ErrorStatus es = getObjectPropertyValue(drawing, handle, property, serviceText);
  value.set(serviceText.GetString());
  // A failed call is stamped with the time now, so the next evaluation calls again.
  if (!current) writeTimeStamp(field, es == Acad::eOk ? fileTime : getCurrentTimeStamp());
  return kEvalSuccess;
}
#endif
