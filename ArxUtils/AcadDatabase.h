// The drawing object model the block count page and the block filter read: block definitions
// with their attribute definitions, and every reference with its layer, placement, attributes
// and dynamic properties, read in one pass from the working drawing or a drawing file.
#pragma once
#include "afx.h"
#include "afxtempl.h"
#include "arxHeaders.h"
#include "dbdynblk.h"
#include "gescl3d.h"
#include "StringArrayEx.h"

class AcadLayer : public CObject {
 public:
  // Sets the layer's name and reads its flags from the drawing's layer table; a layer that is
  // not there is reported and keeps its flags 0. Nothing happens for an empty name or no db.
  static void ReadFlags(const CString& name, AcadLayer& layer, AcDbDatabase* db);

  CString m_name;
  int m_frozen = 0, m_off = 0, m_locked = 0;
};

// A real attribute (tag and text) or a dynamic property (name and value as text).
class AcadAttribute : public CObject {
 public:
  AcadAttribute() {}
  AcadAttribute(const CString& tag, const CString& value) : m_tag(tag), m_value(value) {}
  CString GetTag() const { return m_tag; }
  CString GetValue() const { return m_value; }

  CString m_tag, m_value;
};

class AcadAttributeDef : public CObject {
 public:
  AcadAttributeDef() {}
  AcadAttributeDef(const CString& tag, const CString& prompt)
      : m_tag(tag), m_prompt(prompt), m_tagCopy(tag) {}

  CString m_tag, m_prompt, m_tagCopy;
  // For a dynamic property: constant is read-only and invisible is shown.
  int m_constant = 0, m_invisible = 0, m_preset = 0, m_verifiable = 0;
  // 1 for the eight properties every reference has (position, scale, rotation, layer).
  int m_blockRefProperty = 0;
  // 1 for definitions read from the drawing and dynamic properties.
  int m_real = 1;
};

class AcadAttributeDefArray : public CArray<AcadAttributeDef> {
 public:
  // Index of the first definition whose tag equals tag without case; -1 when none does.
  INT_PTR FindByTag(const CString& tag) const;
  INT_PTR Find(const AcadAttributeDef& definition) const { return FindByTag(definition.m_tag); }
  // Appends the record's attribute definitions, each tag once (case ignored).
  void ReadDefinitions(const AcDbBlockTableRecord* record);
};

class AcadBlockRef : public CObject {
 public:
  AcGePoint3d m_position;
  AcGeScale3d m_scale;
  AcadLayer m_layer;
  CString m_handle;
  double m_rotation = 0;
  // Its attributes, or for a dynamic block reference its dynamic properties.
  CArray<AcadAttribute> m_attributes;
};

class AcadBlockRefArray : public CArray<AcadBlockRef> {};

class AcadBlock : public CObject {
 public:
  AcadBlock();
  // A block as the record shows it, read from drawing (empty for the working drawing).
  AcadBlock(const AcDbBlockTableRecord* record, const CString& drawing);

  // The eight reference properties first, then the block's attribute definitions.
  AcadAttributeDefArray m_definitions;
  AcadBlockRefArray m_references;
  int m_hasAttributeDefinitions = 0, m_anonymous = 0, m_fromExternalReference = 0, m_fromOverlayReference = 0,
      m_layout = 0, m_unloaded = 0;
  // For an anonymous representation of a dynamic block, the dynamic block's name.
  CString m_name;
  CString m_nameCopy;
  CString m_drawing;

 private:
  void AddReferenceProperties();
};

class AcadBlockArray : public CArray<AcadBlock> {
 public:
  // Appends the blocks of the drawing file (or of the working drawing for an empty path); the
  // host's status when the file cannot be read, the array then unchanged.
  Acad::ErrorStatus ReadDrawing(const CString& path = CString(), int shareMode = _SH_DENYWR,
                                bool allowCodePageConversion = false);
  // Every block name once (case counts), in block order.
  void CollectBlockNames(CStringArrayEx& names) const;
  // Every definition tag once (case counts); the eight reference properties only when asked.
  void CollectAttributeTags(CStringArrayEx& tags, bool includeBlockRefProperties) const;
  // Every value of the tag (case ignored) on every reference, each value once (case counts).
  void CollectAttributeValues(const CString& tag, CStringArrayEx& values) const;
};

// A dynamic property's value as text ("%s", "%g", "%d", "%ld" by its type); false for a type
// that has no text here.
bool getDynPropertyText(const AcDbDynBlockReferenceProperty& property, CString& text);
