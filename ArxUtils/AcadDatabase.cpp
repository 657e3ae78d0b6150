// Reading the drawing object model: block records, their attribute definitions and their
// direct references, with dynamic blocks listed under their own name through their anonymous
// representations.
#include "AcadDatabase.h"
#include "ArxUtils.h"
#include "HostText.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbobjiter.h"
#include "dbsymtb.h"

namespace {
// Tags of the properties every reference has, in the order the page lists them.
const TCHAR* const kReferenceProperties[] = {
    _T("X insertion point"), _T("Y insertion point"), _T("Z insertion point"), _T("X scale"),
    _T("Y scale"),           _T("Z scale"),           _T("Rotation"),          _T("Layer"),
};

// Keeps first-seen order: a text is appended only when Find reports it absent (a negative index).
// Calling this again and again on one list therefore builds that list without repeats.
void addOnce(CStringArrayEx& list, const CString& text) {
  if (list.Find(text, FALSE) < 0) list.Add(text);
}

// One reference of the block: placement, layer, and its attributes or dynamic properties. A
// dynamic property also becomes a definition of an anonymous block, which then takes the
// dynamic block's name.
void readReference(const AcDbBlockReference* ref, AcadBlock& block, AcDbDatabase* db) {
  // Filled in completely before the single copy into block.m_references at the end. An attribute
  // that fails to open is skipped; it does not drop the whole reference.
  AcadBlockRef out;
  // ReadFlags stores the layer name first, so a layer the table lacks still carries its name, with
  // all three flags 0.
  AcadLayer::ReadFlags(entityLayerName(ref), out.m_layer, db);
  TCHAR handle[261] = {0};
  ref->objectId().handle().getIntoAsciiBuffer(handle);
  out.m_handle = handle;
  out.m_rotation = ref->rotation();
  out.m_scale = ref->scaleFactors();
  out.m_position = ref->position();
  // The dynamic view is built from the id. A plain reference answers false to isDynamicBlock, so
  // each reference records either its dynamic properties or its attribute objects, never both.
  AcDbDynBlockReference dyn(ref->objectId());
  if (dyn.isDynamicBlock()) {
    AcDbDynBlockReferencePropertyArray properties;
    dyn.getBlockProperties(properties);
    for (int i = 0; i < properties.length(); ++i) {
      const AcDbDynBlockReferenceProperty& property = properties[i];
      CString value;
      // Properties whose type getDynPropertyText cannot render are left out of the reference
      // entirely, value and definition alike.
      if (!getDynPropertyText(property, value)) continue;
      CString name = property.propertyName().kACharPtr();
      out.m_attributes.Add(AcadAttribute(name, value));
      // Definitions are added only while the block is still anonymous, and only for a name not yet
      // present (case ignored). A second reference therefore adds its values but no new
      // definitions, and once the rename below clears m_anonymous, later references add none at
      // all.
      if (block.m_anonymous && block.m_definitions.FindByTag(name) < 0) {
        AcadAttributeDef def(name, name);
        def.m_constant = property.readOnly() ? 1 : 0;
        def.m_invisible = property.show() ? 1 : 0;
        block.m_definitions.Add(def);
      }
    }
    // The rename happens at most once per block. After it, m_anonymous is 0, so ReadDrawing keeps
    // the block and later references skip this open. If the open fails, the block stays anonymous
    // and ReadDrawing drops it.
    AcDbBlockTableRecord* dynamic = nullptr;
    if (block.m_anonymous &&
        acdbOpenObject(dynamic, dyn.dynamicBlockTableRecord(), AcDb::kForRead) == Acad::eOk) {
      // Only m_name changes; m_nameCopy keeps the anonymous record's own name.
      block.m_name = symbolName(dynamic);
      block.m_anonymous = 0;
      dynamic->close();
    }
  } else {
    // The iterator is owned here and deleted after the loop; each attribute is closed as soon as
    // its tag and text are copied.
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done(); it->step()) {
      AcDbAttribute* attribute = nullptr;
      if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
      out.m_attributes.Add(AcadAttribute(attribute->tagConst(), attribute->textStringConst()));
      attribute->close();
    }
    delete it;
  }
  block.m_references.Add(out);
}
}  // namespace

// Reads the variant's union member that matches the property type. For example, a real 2.5 gives
// "2.5" and an Int16 of 3 gives "3". A null text pointer gives an empty text and still returns
// true.
bool getDynPropertyText(const AcDbDynBlockReferenceProperty& property, CString& text) {
  AcDbEvalVariant v = property.value();
  switch (property.propertyType()) {
    case AcDb::kDwgText:
      text.Format(_T("%s"), v.resval.rstring ? v.resval.rstring : _T(""));
      return true;
    case AcDb::kDwgReal:
      text.Format(_T("%g"), v.resval.rreal);
      return true;
    case AcDb::kDwgInt16:
      text.Format(_T("%d"), static_cast<int>(v.resval.rint));
      return true;
    case AcDb::kDwgInt32:
      text.Format(_T("%ld"), static_cast<long>(v.resval.rlong));
      return true;
    default:
      return false;
  }
}

void AcadLayer::ReadFlags(const CString& name, AcadLayer& layer, AcDbDatabase* db) {
  // With an empty name or no database, nothing is touched, not even layer.m_name.
  if (name.IsEmpty() || !db) return;
  layer.m_name = name;
  AcDbLayerTable* table = nullptr;
  Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForRead);
  if (es != Acad::eOk) {
    printArxError(es, _T("AcadDatabase"), 92);
    return;
  }
  AcDbLayerTableRecord* rec = nullptr;
  es = table->getAt(name, rec, AcDb::kForRead);
  // The table is closed as soon as the lookup ends; the record stays open until its three flags
  // are read.
  table->close();
  if (es != Acad::eOk) {
    printArxError(es, _T("AcadDatabase"), 92);
    return;
  }
  layer.m_frozen = rec->isFrozen() ? 1 : 0;
  layer.m_off = rec->isOff() ? 1 : 0;
  layer.m_locked = rec->isLocked() ? 1 : 0;
  rec->close();
}

// A linear scan that returns the first match, so with repeated tags only the earliest index is
// ever found.
INT_PTR AcadAttributeDefArray::FindByTag(const CString& tag) const {
  for (INT_PTR i = 0; i < GetSize(); ++i)
    if (GetAt(i).m_tag.CompareNoCase(tag) == 0) return i;
  return -1;
}

void AcadAttributeDefArray::ReadDefinitions(const AcDbBlockTableRecord* record) {
  AcDbBlockTableRecordIterator* it = nullptr;
  // A null record or a failed iterator leaves the array as it was.
  if (!record || record->newIterator(it) != Acad::eOk) return;
  for (; !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* attdef = AcDbAttributeDefinition::cast(entity)) {
      ACHAR* tag = attdef->tag();
      ACHAR* prompt = attdef->prompt();
      // The strings that tag() and prompt() hand back are copied into def's CStrings and then
      // freed below with acutDelString.
      AcadAttributeDef def(tag, prompt);
      def.m_constant = attdef->isConstant() ? 1 : 0;
      def.m_invisible = attdef->isInvisible() ? 1 : 0;
      def.m_preset = attdef->isPreset() ? 1 : 0;
      def.m_verifiable = attdef->isVerifiable() ? 1 : 0;
      acutDelString(tag);
      acutDelString(prompt);
      // A tag already present, including the eight reference properties, is not added again. For
      // example, a definition tagged "layer" is dropped because "Layer" already matches without
      // case.
      if (FindByTag(def.m_tag) < 0) Add(def);
    }
    // Every opened entity is closed, whether or not it was an attribute definition.
    entity->close();
  }
  delete it;
}

AcadBlock::AcadBlock() {
  AddReferenceProperties();
}

// m_name and m_nameCopy both start as the record's name. Only m_name may later be changed by
// readReference.
AcadBlock::AcadBlock(const AcDbBlockTableRecord* record, const CString& drawing) : m_drawing(drawing) {
  AddReferenceProperties();
  m_name = m_nameCopy = symbolName(record);
  m_hasAttributeDefinitions = record->hasAttributeDefinitions() ? 1 : 0;
  m_anonymous = record->isAnonymous() ? 1 : 0;
  m_fromExternalReference = record->isFromExternalReference() ? 1 : 0;
  m_fromOverlayReference = record->isFromOverlayReference() ? 1 : 0;
  m_layout = record->isLayout() ? 1 : 0;
  m_unloaded = record->isUnloaded() ? 1 : 0;
}

// Adds the eight tags in kReferenceProperties order, with empty prompts, marked as reference
// properties and as not real. This is why every block's m_definitions begins with them.
void AcadBlock::AddReferenceProperties() {
  for (const TCHAR* tag : kReferenceProperties) {
    AcadAttributeDef def(tag, CString());
    def.m_blockRefProperty = 1;
    def.m_real = 0;
    m_definitions.Add(def);
  }
}

Acad::ErrorStatus AcadBlockArray::ReadDrawing(const CString& path, int shareMode,
                                              bool allowCodePageConversion) {
  AcDbDatabase* db = nullptr;
  // An empty path means the working drawing, which this code does not own and never deletes. A
  // file path gets its own database, created without default objects and deleted on every exit.
  bool ownDb = !path.IsEmpty();
  if (ownDb) {
    db = new AcDbDatabase(false, true);
    Acad::ErrorStatus es = db->readDwgFile(path, shareMode, allowCodePageConversion, nullptr);
    if (es != Acad::eOk) {
      delete db;
      return es;
    }
  } else {
    db = acdbHostApplicationServices()->workingDatabase();
  }
  AcDbBlockTable* table = nullptr;
  // When the block table cannot be opened, the result is eOk with no blocks added.
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
    if (ownDb) delete db;
    return Acad::eOk;
  }
  AcDbBlockTableIterator* it = nullptr;
  table->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbBlockTableRecord* record = nullptr;
    if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
    // Skipped records: layouts, unloaded external references, overlays, and any name containing
    // "|", such as "plan|door". Loaded external references that are not overlays are read.
    if (record->isLayout() || (record->isFromExternalReference() && record->isUnloaded()) ||
        record->isFromOverlayReference() || symbolName(record).Find(_T('|')) >= 0) {
      record->close();
      continue;
    }
    AcadBlock block(record, path);
    block.m_definitions.ReadDefinitions(record);
    AcDbObjectIdArray refs;
    // Asks for direct references only (true); erased ids are filtered out in the loop.
    record->getBlockReferenceIds(refs, true);
    for (int i = 0; i < refs.length(); ++i) {
      const AcDbObjectId& id = refs[i];
      AcDbBlockReference* ref = nullptr;
      if (id.isErased() || acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      readReference(ref, block, db);
      ref->close();
    }
    // Anonymous records are read so their dynamic references can rename them, but only renamed
    // ones are kept. One dynamic block can thus appear several times, once for its own record and
    // once per representation; CollectBlockNames lists that name once.
    if (!block.m_anonymous) Add(block);
    record->close();
  }
  delete it;
  table->close();
  if (ownDb) delete db;
  return Acad::eOk;
}

void AcadBlockArray::CollectBlockNames(CStringArrayEx& names) const {
  for (INT_PTR i = 0; i < GetSize(); ++i) addOnce(names, GetAt(i).m_name);
}

void AcadBlockArray::CollectAttributeTags(CStringArrayEx& tags, bool includeBlockRefProperties) const {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const AcadAttributeDefArray& defs = GetAt(i).m_definitions;
    for (INT_PTR j = 0; j < defs.GetSize(); ++j)
      if (includeBlockRefProperties || !defs[j].m_blockRefProperty) addOnce(tags, defs[j].m_tag);
  }
}

void AcadBlockArray::CollectAttributeValues(const CString& tag, CStringArrayEx& values) const {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    // Values come only from references, so attribute texts and dynamic property values sharing a
    // tag merge into one list.
    const AcadBlockRefArray& refs = GetAt(i).m_references;
    for (INT_PTR j = 0; j < refs.GetSize(); ++j)
      for (INT_PTR k = 0; k < refs[j].m_attributes.GetSize(); ++k) {
        const AcadAttribute& attribute = refs[j].m_attributes[k];
        if (attribute.m_tag.CompareNoCase(tag) == 0) addOnce(values, attribute.m_value);
      }
  }
}
