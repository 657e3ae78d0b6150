// The text file evaluator: path (full or relative to the working drawing), missing-file message,
// source timestamp, whole-file read.
#include "AsdkTextFileEvaluator.h"
#include "RelativePath.h"
#include "SourceTimestamp.h"
#include "TextFileReader.h"
#include "shlwapi.h"
#include "AcValue.h"

int AsdkTextFileEvaluator::ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) {
  AcValue code;
  int status = ReadCodeValue(field, code);
  if (status != kEvalSuccess) return status;
  const ACHAR* path = code;
  if (!path) path = _T("");

  LPCTSTR file = path;
  CString scratch;
  if (PathIsRelative(path)) {
    // Relative to the drawing that holds the field, which need not be the current one.
    const ACHAR* drawing = nullptr;
    if (!db || db->getFilename(drawing) != Acad::eOk || !drawing) return kEvalInvalidCode;
    if (resolveRelativePath(path, drawing, file, scratch) != kEvalSuccess) return kEvalInvalidCode;
  }

  // The status query that gives the stamp also tells that the file is there; only a file with
  // no status needs the separate existence test.
  COleDateTime fileTime = getFileTimeStamp(file);
  if (fileTime.GetStatus() != COleDateTime::valid && !PathFileExists(file)) {
    CString message;
    message.Format(_T("%s is not found."), file);
    value.set(message.GetString());
    return kEvalSuccess;
  }

  if (reuseCachedValue(field, fileTime, value)) return kEvalSuccess;

  CString text;
  // Missing, unreadable, empty, or bytes that are no text: the field fails and no stamp is
  // written, so the next evaluation tries again.
  if (CTextFileReader::Read(file, text) != CTextFileReader::kRead) return kEvalInvalidCode;
  value.set(text.GetString());
  if (fileTime.GetStatus() == COleDateTime::valid) writeTimeStamp(field, fileTime);
  return kEvalSuccess;
}
