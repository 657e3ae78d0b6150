// The text file evaluator: path (full or relative to the working drawing), missing-file message,
// source timestamp, whole-file read.
#include "AsdkTextFileEvaluator.h"
#include "RelativePath.h"
#include "TextFileReader.h"
#include <cmath>

namespace {

// Half a second in days.
const double kHalfSecond = 5.787037037037037e-6;

CString StampApp() { return TALLYVER_TIMESTAMP_APP; }

// The file's last-write time as a local OLE date; invalid when the file has no status.
COleDateTime LastWriteTime(LPCTSTR path) {
  CFileStatus status;
  COleDateTime time;
  if (!CFile::GetStatus(path, status)) {
    time.SetStatus(COleDateTime::invalid);
    return time;
  }
  return COleDateTime(status.m_mtime.GetTime());
}

bool StampMatches(AcDbField* field, const COleDateTime& fileTime) {
  if (fileTime.GetStatus() != COleDateTime::valid) return false;
  CString app = StampApp();
  CString text;
  getXdata(field, app.GetBuffer(), text);
  app.ReleaseBuffer();
  if (text.IsEmpty()) return false;
  DATE stamp = 0;
  if (FAILED(VarDateFromStr(CStringW(text), LOCALE_USER_DEFAULT, 0, &stamp))) return false;
#ifdef TALLYVER_R16
  return stamp == static_cast<DATE>(fileTime);
#else
  // The text keeps whole seconds under the user's settings; allow for that rounding.
  return std::fabs(static_cast<DATE>(fileTime) - stamp) < kHalfSecond;
#endif
}

void WriteStamp(AcDbField* field, const COleDateTime& fileTime) {
  BSTR text = nullptr;
  if (FAILED(VarBstrFromDate(fileTime, LOCALE_USER_DEFAULT, 0, &text)) || !text) return;
  CString stamp(text);
  SysFreeString(text);
  CString app = StampApp();
#ifdef TALLYVER_R16
  setXdata(field, app.GetBuffer(), CStringA(stamp), 0);
#else
  setXdata(field, app.GetBuffer(), stamp, 0);
#endif
  app.ReleaseBuffer();
}

}  // namespace

int AsdkTextFileEvaluator::ComputeValue(AcDbField* field, AcDbDatabase*, AcValue& value) {
  CString path;
  int status = ReadCodeText(field, path);
  if (status != kEvalSuccess) return status;

  if (PathIsRelative(path)) {
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    const ACHAR* drawing = nullptr;
    if (!working || working->getFilename(drawing) != Acad::eOk || !drawing) return kEvalInvalidCode;
    if (ResolveRelativePath(path, drawing) != kEvalSuccess) return kEvalInvalidCode;
  }

  if (!PathFileExists(path)) {
    CString message;
    message.Format(_T("%s is not found."), path.GetString());
    value.set(message.GetString());
    return kEvalSuccess;
  }

  COleDateTime fileTime = LastWriteTime(path);
  // A preview field outside the drawing has nowhere to keep its last value.
  if (field->objectId().isValid() && StampMatches(field, fileTime) && field->getValue(value) == Acad::eOk)
    return kEvalSuccess;

  CString text;
  // Missing, unreadable, empty, or bytes that are no text: the field fails and no stamp is
  // written, so the next evaluation tries again.
  if (TextFileReader::Read(path, text) != TextFileReader::kRead) return kEvalInvalidCode;
  value.set(text.GetString());
  if (fileTime.GetStatus() == COleDateTime::valid) WriteStamp(field, fileTime);
  return kEvalSuccess;
}
