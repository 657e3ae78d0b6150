// Defined-object records and their registry store: one REG_SZ value per object under
// Tallyver\DefinedObject, named "drawing|handle|type", holding the description.
#include "DefinedObject.h"

#include "Registry.h"
#include "RegistrySettings.h"
#include "StringTokenizer.h"
#include "shlwapi.h"

namespace {
// A record made without a time carries 1 January 1000, midnight.
const COleDateTime kNoTime(1000, 1, 1, 0, 0, 0);

// The folder with one separator at its end, as a path below it begins.
CString withSeparator(const CString& folder) {
  CString out(folder);
  // Two more characters are reserved, one for a separator and one for the terminator.
  // PathAddBackslash adds the separator only when it is missing, so "C:\Old" becomes "C:\Old\" and
  // "C:\Old\" stays as it is.
  LPTSTR buffer = out.GetBuffer(folder.GetLength() + 2);
  PathAddBackslash(buffer);
  // ReleaseBuffer takes the new length from the terminator.
  out.ReleaseBuffer();
  return out;
}
}  // namespace

CDefinedObject::CDefinedObject() : m_time(kNoTime) {}

CDefinedObject::CDefinedObject(const CString& description, const CString& handle, const CString& drawing,
                               const CString& type)
    : m_description(description), m_handle(handle), m_drawing(drawing), m_type(type), m_time(kNoTime) {}

CDefinedObject::~CDefinedObject() {}

CString CDefinedObject::StoreName() const {
  CString name;
  // The parts are formatted in the order drawing, handle, type, which is the order splitStoreName
  // reads them back.
  name.Format(TvReg::kDefinedObjectNameFormat, m_drawing.GetString(), m_handle.GetString(),
              m_type.GetString());
  return name;
}

void splitStoreName(const CString& name, CString& drawing, CString& handle, CString& type) {
  CStringTokenizer tokens(name, _T("|"));
  CString* parts[] = {&drawing, &handle, &type};
  for (CString* part : parts) {
    // Each part is emptied first, so a part with no token left stays empty.
    part->Empty();
    tokens.NextToken(*part);
  }
}

void CDefinedObjectArray::LoadFromRegistry() {
  CString path;
  path.Format(TvReg::kFullPathFormat, TvReg::kCompany, TvReg::kDefinedObjectKey);
  CStringArray names, descriptions;
  // The store path is formatted from the company and defined-object keys and read under
  // HKEY_CURRENT_USER.
  CRegistry::Enumerate(HKEY_CURRENT_USER, path, &names, &descriptions);
  // Names and descriptions are paired by index, and any surplus in the longer array is ignored.
  for (INT_PTR i = 0; i < names.GetSize() && i < descriptions.GetSize(); ++i) {
    CDefinedObject record;
    splitStoreName(names[i], record.m_drawing, record.m_handle, record.m_type);
    record.m_description = descriptions[i];
    record.m_time = COleDateTime::GetCurrentTime();
    Add(record);
  }
}

void CDefinedObjectArray::SaveToRegistry() const {
  for (INT_PTR i = 0; i < GetSize(); ++i)
    CRegistry::WriteString(TvReg::kDefinedObjectKey, GetAt(i).StoreName(), GetAt(i).m_description);
}

void CDefinedObjectArray::DeleteFromRegistry() const {
  for (INT_PTR i = 0; i < GetSize(); ++i)
    CRegistry::DeleteValue(TvReg::kDefinedObjectKey, GetAt(i).StoreName());
}

INT_PTR CDefinedObjectArray::Find(const CString& drawing, const CString& handle) const {
  for (INT_PTR i = 0; i < GetSize(); ++i)
    if (GetAt(i).m_drawing.CompareNoCase(drawing) == 0 && GetAt(i).m_handle.CompareNoCase(handle) == 0)
      return i;
  return -1;
}

void CDefinedObjectArray::FindByDrawing(const CString& drawing, CDWordArray& indices) const {
  for (INT_PTR i = 0; i < GetSize(); ++i)
    if (GetAt(i).m_drawing.CompareNoCase(drawing) == 0) indices.Add(static_cast<DWORD>(i));
}

int CDefinedObjectArray::ReplaceFolder(const CString& oldFolder, const CString& newFolder) {
  // An empty old folder moves nothing.
  if (oldFolder.IsEmpty()) return 0;
  const CString from = withSeparator(oldFolder);
  const CString to = withSeparator(newFolder);
  int moved = 0;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    CDefinedObject& record = ElementAt(i);
    // Folders compare without case, as the file system does; "C:\Old" is no prefix of "C:\Older".
    if (record.m_drawing.GetLength() <= from.GetLength() ||
        record.m_drawing.Left(from.GetLength()).CompareNoCase(from) != 0)
      continue;
    // The folder part is swapped and the rest is kept: with from "C:\Old\" and to "D:\New\",
    // "C:\Old\a.dwg" becomes "D:\New\a.dwg".
    CString renamed = to + record.m_drawing.Mid(from.GetLength());
    // The clash check sees the array as it is now, including records already moved in this loop.
    INT_PTR other = Find(renamed, record.m_handle);
    if (other >= 0 && other != i) continue;
    record.m_drawing = renamed;
    ++moved;
  }
  return moved;
}
