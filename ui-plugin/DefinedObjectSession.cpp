// The value service of defined objects. Another drawing is read from its file once per change of
// the file: every session record of that drawing is refreshed by that one read, and later
// requests are answered from the session list while the file time stays the same. The current
// drawing is always read live, unsaved edits included.
#include "DefinedObjectSession.h"

#include "ArxUtils.h"
#include "HostText.h"
#include "TallyverServices.h"
#include "dbapserv.h"
#include "dbobjptr.h"
#include "shlwapi.h"
#include <cmath>
#include <memory>

CDefinedObjectArray g_definedObjectSession;

namespace {
// Half a second, in days.
const double kHalfSecond = 1.0 / 172800.0;

// The file's last-write time as a local date-time; invalid when it cannot be had.
COleDateTime fileTimeOf(const CString& path) {
  COleDateTime time;
  time.SetStatus(COleDateTime::invalid);
  CFileStatus status;
  SYSTEMTIME system;
  if (CFile::GetStatus(path, status) && status.m_mtime.GetAsSystemTime(system)) time = COleDateTime(system);
  return time;
}
}  // namespace

bool isSameFileTime(const COleDateTime& a, const COleDateTime& b) {
  if (a.GetStatus() != b.GetStatus()) return false;
  if (a.GetStatus() == COleDateTime::null) return true;
  return a.GetStatus() == COleDateTime::valid && std::fabs(a.m_dt - b.m_dt) < kHalfSecond;
}

CString getDisplayTypeName(const CString& className) {
  if (className.GetLength() < 5) return className;
  CString name = className.Left(4).CompareNoCase(_T("AcDb")) == 0 ? className.Mid(4) : className;
  for (int i = name.GetLength() - 1; i >= 1; --i)
    if (name[i] >= _T('A') && name[i] <= _T('Z')) name.Insert(i, _T(' '));
  return name;
}

Acad::ErrorStatus readObjectText(AcDbDatabase* db, const CString& handle, CString& type, CString& text) {
  AcDbObjectId id;
  Acad::ErrorStatus es = db->getAcDbObjectId(id, false, AcDbHandle(handle));
  if (es != Acad::eOk) {
    text.Format(_T("Failed to getAcDbObjectId: %s."), acadErrorStatusText(es));
    return es;
  }
  AcDbEntityPointer entity(id, AcDb::kForRead);
  es = entity.openStatus();
  if (es != Acad::eOk) {
    text.Format(_T("Failed to open object: %s."), acadErrorStatusText(es));
    return es;
  }
  // An attribute is a text too: it is asked first.
  if (auto* attribute = AcDbAttribute::cast(entity)) {
    text = attribute->textStringConst();
  } else if (auto* mtext = AcDbMText::cast(entity)) {
    text = takeHostCopy(mtext->text());
  } else if (auto* single = AcDbText::cast(entity)) {
    text = single->textStringConst();
  } else {
    text = _T("Unsupported object and property.");
  }
  type = getDisplayTypeName(getClassName(entity));
  return Acad::eOk;
}

Acad::ErrorStatus getDefinedObjectValue(CString drawing, CString handle, CString, CString& value) {
  if (!PathFileExists(drawing)) {
    value.Format(_T("Cannot find %s."), drawing.GetString());
    return Acad::eInvalidInput;
  }
  const COleDateTime fileTime = fileTimeOf(drawing);
  const bool current = drawing.CompareNoCase(getCurrentDrawingFileName()) == 0;

  INT_PTR known = g_definedObjectSession.Find(drawing, handle);
  if (known >= 0 && !current && isSameFileTime(fileTime, g_definedObjectSession[known].m_time)) {
    value = g_definedObjectSession[known].m_value;
    return Acad::eOk;
  }

  AcDbDatabase* db = nullptr;
  std::unique_ptr<AcDbDatabase> read;
  if (current) {
    db = acdbHostApplicationServices()->workingDatabase();
  } else {
    read = std::make_unique<AcDbDatabase>(false, true);
    // Others may go on reading and writing the file meanwhile.
    Acad::ErrorStatus es = read->readDwgFile(drawing, _SH_DENYNO, false, nullptr);
    if (es != Acad::eOk) {
      value.Format(_T("Failed to read dwg: %s."), acadErrorStatusText(es));
      return es;
    }
    db = read.get();
  }

  // One read refreshes every record of the drawing.
  bool found = false;
  CDWordArray indices;
  g_definedObjectSession.FindByDrawing(drawing, indices);
  for (INT_PTR i = 0; i < indices.GetSize(); ++i) {
    CDefinedObject& record = g_definedObjectSession[indices[i]];
    readObjectText(db, record.m_handle, record.m_type, record.m_value);
    record.m_time = fileTime;
    if (record.m_handle.CompareNoCase(handle) == 0) {
      value = record.m_value;
      found = true;
    }
  }
  if (!found) {
    CDefinedObject record(CString(), handle, drawing, CString());
    readObjectText(db, handle, record.m_type, record.m_value);
    record.m_time = fileTime;
    value = record.m_value;
    g_definedObjectSession.Add(record);
  }
  return Acad::eOk;
}

void refreshDefinedObjectSession() {
  CDefinedObjectArray stored;
  stored.LoadFromRegistry();
  for (INT_PTR i = 0; i < stored.GetSize(); ++i)
    if (g_definedObjectSession.Find(stored[i].m_drawing, stored[i].m_handle) < 0) {
      // Not read yet: a drawing saved within half a second of loading must not answer the
      // record's empty value.
      CDefinedObject record = stored[i];
      record.m_time.SetStatus(COleDateTime::invalid);
      g_definedObjectSession.Add(record);
    }
}

void endDefinedObjectSession() {}

void printDefinedObjectSession() {
  for (INT_PTR i = 0; i < g_definedObjectSession.GetSize(); ++i) {
    const CDefinedObject& record = g_definedObjectSession[i];
    // The time as the user's locale writes it; a null time is empty text.
    acutPrintf(_T("\n%s, %s, %s, %s, %s, %s."), record.m_drawing.GetString(),
               record.m_time.Format(0, LANG_USER_DEFAULT).GetString(), record.m_handle.GetString(),
               record.m_type.GetString(), record.m_value.GetString(), record.m_description.GetString());
  }
}
