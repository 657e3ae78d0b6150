// Defined objects: an attribute, text or multiline text of some drawing, registered by the
// drawing's path and the entity's handle, and the per-user store of them in the registry.
#pragma once
#include "StdAfx.h"
#include "afxtempl.h"

class CDefinedObject : public CObject {
 public:
  CDefinedObject();
  CDefinedObject(const CString& description, const CString& handle, const CString& drawing,
                 const CString& type);
  ~CDefinedObject() override;

  // The registry value name of the record: drawing, handle and type joined by "|".
  CString StoreName() const;

  CString m_description;
  CString m_handle;   // hexadecimal, as the host writes handles
  CString m_drawing;  // full path of the drawing that holds the entity
  CString m_type;     // display type of the entity's class ("Attribute", "M Text", "Text")
  CString m_value;    // the text last read, or the message of the last failed read
  // The drawing file's last-write time when the value was read, or when the record was loaded.
  COleDateTime m_time;
};

class CDefinedObjectArray : public CArray<CDefinedObject, const CDefinedObject&> {
 public:
  // Appends one record per store value, in the order the registry gives them, timed now.
  void LoadFromRegistry();
  // Writes (or deletes) the store value of every record.
  void SaveToRegistry() const;
  void DeleteFromRegistry() const;

  // Drawing and handle compare without case. -1 when no record matches.
  INT_PTR Find(const CString& drawing, const CString& handle) const;
  // Appends the indices of the records of that drawing, in array order.
  void FindByDrawing(const CString& drawing, CDWordArray& indices) const;
  // Moves the records below oldFolder to newFolder: only a leading folder, ending at a separator,
  // is replaced. A record that would then name the same object as another keeps its path, so
  // no two records merge. Returns the number of records moved. The store is not touched.
  int ReplaceFolder(const CString& oldFolder, const CString& newFolder);
};

// A registry value name split into drawing, handle and type; empty parts are skipped, so the
// later parts move forward, and missing parts stay empty.
void splitStoreName(const CString& name, CString& drawing, CString& handle, CString& type);
