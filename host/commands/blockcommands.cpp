// cadhost's block commands: -BLOCK defines a block from selected objects (which leave the
// drawing for the definition), -ATTDEF places an attribute definition, -BPROPERTY gives a block
// a dynamic property, -INSERT inserts a block and asks for its attribute and property values.
#include "standin_cmdinput.h"
#include "standin_dbaccess.h"
#include "standin_copy.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "dbapserv.h"
#include "dbattdef.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbdynblk.h"
#include "standin_dynblock.h"
#include "dbsymtb.h"
#include "standin_array.h"
#include "standin_dbtext.h"
#include <unordered_set>
#include <vector>

namespace {
using namespace standin::cmd;
using standin::hostPrint;

// Every command works on the database that is current when it calls, looked up fresh each time.
AcDbDatabase* working() {
  return acdbHostApplicationServices()->workingDatabase();
}

// Rejects an empty name or one holding any of the listed characters. For example, "DOOR" passes
// and "A:B" fails. Surrounding blanks were already trimmed by askBlockName.
bool validBlockName(const CString& name) {
  return !name.IsEmpty() && name.FindOneOf(_T("<>/\\\":;?*|,=`")) < 0;
}

// id starts null and getAt's status is not checked, so callers test isNull() to learn whether the
// block exists.
AcDbObjectId findBlock(const CString& name) {
  AcDbBlockTable* table = nullptr;
  AcDbObjectId id;
  if (working()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(name, id);
  table->close();
  return id;
}

// Shows only named user blocks: layouts and anonymous records are skipped, and so is any record
// that cannot be opened.
void listBlocks() {
  AcDbBlockTable* table = nullptr;
  if (working()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  hostPrint(_T("\nDefined blocks."));
  for (const AcDbObjectId& id : standin::items(standin::DbAccess::records(table))) {
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    if (!rec->isLayout() && !rec->isAnonymous())
      hostPrint(CString(_T("\n  \"")) + standin::recordName(rec) + _T("\""));
    rec->close();
  }
  table->close();
}

// Asks for a block name ("?" lists them); false when the command is to end.
bool askBlockName(CString& name) {
  // Each "?" lists the blocks and asks again. A cancelled or empty answer ends the command.
  for (;;) {
    if (getText(_T("Enter block name or [?]: "), name) != kValue) return false;
    name.Trim();
    if (name.IsEmpty()) return false;
    if (name != _T("?")) return true;
    listBlocks();
  }
}

// Whether the entity is a reference that shows the block, directly or inside the blocks it shows.
bool showsBlock(const AcDbObjectId& entity, const AcDbObjectId& block) {
  // A depth-first walk with its own stack, following references into the blocks they show. For
  // example, an entity that shows B, where B holds a reference to C and C holds one to the block,
  // gives true.
  std::vector<AcDbObjectId> pending(1, entity);
  std::unordered_set<AcDbStub*> looked;
  while (!pending.empty()) {
    const AcDbObjectId id = pending.back();
    pending.pop_back();
    // Ids that are invalid or are not block references are dropped from the walk.
    auto* ref = id.isValid() ? AcDbBlockReference::cast(id.stub()->object) : nullptr;
    if (!ref) continue;
    const AcDbObjectId shown = ref->blockTableRecord();
    if (shown == block) return true;
    // This runs after the comparison with the target, so reaching the block again is still caught.
    // A block met a second time, as in a nested cycle, is not expanded again.
    if (!looked.insert(shown.stub()).second) continue;
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, shown, AcDb::kForRead) != Acad::eOk) continue;
    for (const AcDbObjectId& inner : standin::items(standin::DbAccess::entities(rec)))
      pending.push_back(inner);
    rec->close();
  }
  return false;
}

// Asks for a name, confirms any redefinition, then takes a base point and a selection. It fills a
// new or emptied block record with clones of the selected objects and then erases the originals.
void blockCommand() {
  CString name, kw;
  if (!askBlockName(name)) return;
  if (!validBlockName(name)) {
    hostPrint(_T("\nInvalid block name."));
    return;
  }
  AcDbObjectId existing = findBlock(name);
  if (!existing.isNull()) {
    CString yes;
    if (getText(CString(_T("Block \"")) + name + _T("\" already exists. Redefine it? [Yes/No] <No>: "),
                yes) != kValue)
      return;
    // The default is No: only an answer that matches Yes goes on to redefine.
    if (matchKeyword(yes, _T("Yes No")) != _T("Yes")) return;
  }
  AcGePoint3d base;
  if (getPoint(_T("Specify insertion base point: "), _T(""), base, kw) != kValue) return;
  ads_name ss;
  std::vector<AcDbObjectId> ids;
  // With no selection, ids stays empty and the block is defined with no entities.
  if (selectObjects(ss)) {
    ids = members(ss);
    acedSSFree(ss);
  }
  // A block that held itself would have no end to draw, measure or pick.
  for (const AcDbObjectId& id : ids)
    if (!existing.isNull() && showsBlock(id, existing)) {
      hostPrint(CString(_T("\nBlock \"")) + name + _T("\" references itself."));
      return;
    }
  AcDbObjectId blockId = existing;
  if (blockId.isNull()) {
    AcDbBlockTable* table = nullptr;
    if (working()->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return;
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(name);
    // The table takes the record only when add succeeds. Otherwise the record is still this code's
    // to delete.
    if (table->add(blockId, rec) == Acad::eOk)
      rec->close();
    else {
      delete rec;
      table->close();
      return;
    }
    table->close();
  }
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, blockId, AcDb::kForWrite) != Acad::eOk) return;
  rec->setOrigin(base);
  // A redefinition replaces the block's entities.
  for (const AcDbObjectId& old : standin::items(standin::DbAccess::entities(rec))) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, old, AcDb::kForWrite) == Acad::eOk) {
      e->erase();
      e->close();
    }
  }
  rec->close();
  AcDbObjectIdArray sources;
  for (const AcDbObjectId& id : ids) sources.append(id);
  AcDbIdMapping mapping;
  // The selected objects are cloned into the block before they are erased from the drawing.
  standin::deepCloneObjects(sources, blockId, mapping);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
      e->erase();
      e->close();
    }
  }
}

// The mode prompt repeats, toggling one flag per keyword, until an empty answer. Then it asks for
// the tag, the value (and prompt unless Constant), the start point and the height.
void attdefCommand() {
  bool invisible = false, constant = false, verify = false, preset = false;
  for (;;) {
    CString modes;
    modes.Format(_T("\nCurrent attribute modes: Invisible=%c Constant=%c Verify=%c Preset=%c"),
                 invisible ? 'Y' : 'N', constant ? 'Y' : 'N', verify ? 'Y' : 'N', preset ? 'Y' : 'N');
    hostPrint(modes);
    CString answer;
    if (getText(_T("Enter an option to change [Invisible/Constant/Verify/Preset] <done>: "), answer) !=
        kValue)
      return;
    // Trim changes answer in place, so matchKeyword receives the trimmed text.
    if (answer.Trim().IsEmpty()) break;
    CString kw = matchKeyword(answer, _T("Invisible Constant Verify Preset"));
    if (kw == _T("Invisible"))
      invisible = !invisible;
    else if (kw == _T("Constant"))
      constant = !constant;
    else if (kw == _T("Verify"))
      verify = !verify;
    else if (kw == _T("Preset"))
      preset = !preset;
    else
      hostPrint(_T("\nInvalid option keyword."));
  }
  CString tag, prompt, value, kw;
  for (;;) {
    if (getText(_T("Enter attribute tag name: "), tag) != kValue) return;
    tag.Trim();
    // For example, "PART NO" is refused and asked again, while "PART_NO" is accepted.
    if (!tag.IsEmpty() && tag.FindOneOf(_T(" \t")) < 0) break;
    hostPrint(_T("\nTag names may not be empty or hold blanks."));
  }
  // A constant definition is never prompted for, so its prompt stays empty and the tag is used in
  // its place.
  if (constant) {
    if (getText(_T("Enter attribute value: "), value) != kValue) return;
  } else {
    if (getText(_T("Enter attribute prompt: "), prompt) != kValue) return;
    if (getText(_T("Enter default attribute value: "), value) != kValue) return;
  }
  AcGePoint3d at;
  if (getPoint(_T("Specify start point of text: "), _T(""), at, kw) != kValue) return;
  double height = 2.5;
  Reply r = getDistance(_T("Specify height of text <") + number(height) + _T(">: "), _T(""), &at, height, kw);
  if (r == kCancel) return;
  // Enter keeps the 2.5 default. A zero or negative height is also replaced with 2.5 below.
  if (r == kNone) height = 2.5;
  auto* def = new AcDbAttributeDefinition(at, value, tag, prompt.IsEmpty() ? tag : prompt);
  def->setHeight(height > 0 ? height : 2.5);
  def->setInvisible(invisible);
  def->setConstant(constant);
  def->setVerifiable(verify);
  def->setPreset(preset);
  append(def);
}

// The non-constant attribute definitions of the block, in the block's order.
std::vector<AcDbObjectId> attributeDefinitions(const AcDbObjectId& blockId) {
  // Constant definitions are left out, so -INSERT neither prompts for them nor makes attributes
  // for them.
  std::vector<AcDbObjectId> defs;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, blockId, AcDb::kForRead) != Acad::eOk) return defs;
  for (const AcDbObjectId& id : standin::items(standin::DbAccess::entities(rec))) {
    // Invalid or erased ids, and entities that are not attribute definitions, are skipped.
    auto* def = id.isValid() && !id.isErased() ? AcDbAttributeDefinition::cast(id.stub()->object) : nullptr;
    if (def && !def->isConstant()) defs.push_back(id);
  }
  rec->close();
  return defs;
}

// The block's dynamic properties that a user may set, in the block's order.
std::vector<standin::DynProperty> settableProperties(const AcDbObjectId& blockId) {
  // Read-only properties are left out, so -INSERT prompts only for those a user may change.
  std::vector<standin::DynProperty> list;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, blockId, AcDb::kForRead) != Acad::eOk) return list;
  for (const standin::DynProperty& p : standin::DbAccess::dynProperties(rec))
    if (!p.readOnly) list.push_back(p);
  rec->close();
  return list;
}

// Asks for the block, then the property's name, type, default value and read-only flag, and passes
// it to defineDynProperty.
void bpropertyCommand() {
  CString name;
  if (!askBlockName(name)) return;
  AcDbObjectId blockId = findBlock(name);
  if (blockId.isNull()) {
    hostPrint(CString(_T("\nBlock \"")) + name + _T("\" not found."));
    return;
  }
  standin::DynProperty p;
  if (getText(_T("Enter property name: "), p.name) != kValue) return;
  p.name.Trim();
  if (p.name.IsEmpty()) return;
  CString answer;
  if (getText(_T("Enter property type [Text/Real/Short/Long/Point] <Real>: "), answer) != kValue) return;
  // An empty answer means Real. Text that matches no keyword ends the command after the message.
  CString kw =
      answer.Trim().IsEmpty() ? CString(_T("Real")) : matchKeyword(answer, _T("Text Real Short Long Point"));
  if (kw == _T("Text"))
    p.type = AcDb::kDwgText;
  else if (kw == _T("Real"))
    p.type = AcDb::kDwgReal;
  else if (kw == _T("Short"))
    p.type = AcDb::kDwgInt16;
  else if (kw == _T("Long"))
    p.type = AcDb::kDwgInt32;
  else if (kw == _T("Point"))
    p.type = AcDb::kDwg3Real;
  else {
    hostPrint(_T("\nInvalid option keyword."));
    return;
  }
  if (getText(_T("Enter default value: "), p.value) != kValue) return;
  if (getText(_T("Read-only? [Yes/No] <No>: "), answer) != kValue) return;
  // Read-only only on an explicit Yes. Empty or other answers give a settable property.
  p.readOnly = !answer.Trim().IsEmpty() && matchKeyword(answer, _T("Yes No")) == _T("Yes");
  if (standin::defineDynProperty(blockId, p) != Acad::eOk)
    hostPrint(_T("\nThe property could not be added."));
}

// Gathers the placement and all answers before adding anything. It then appends the reference,
// attaches one attribute per collected value, and finally applies the property values.
void insertCommand() {
  CString name, kw;
  if (!askBlockName(name)) return;
  AcDbObjectId blockId = findBlock(name);
  AcDbBlockTableRecord* check = nullptr;
  // A layout record is treated as not found, just like a missing name.
  bool usable = !blockId.isNull() && acdbOpenObject(check, blockId, AcDb::kForRead) == Acad::eOk;
  if (usable) {
    usable = !check->isLayout();
    check->close();
  }
  if (!usable) {
    hostPrint(CString(_T("\nBlock \"")) + name + _T("\" not found."));
    return;
  }
  AcGePoint3d at;
  if (getPoint(_T("Specify insertion point: "), _T(""), at, kw) != kValue) return;
  double sx = 1, sy = 1, rotation = 0;
  Reply r = getDistance(_T("Enter X scale factor <1>: "), _T(""), nullptr, sx, kw);
  if (r == kCancel) return;
  if (r == kNone) sx = 1;
  // The Y factor defaults to the X factor. For example, typing 2 and then Enter gives a scale of 2
  // by 2.
  r = getDistance(_T("Enter Y scale factor <use X scale factor>: "), _T(""), nullptr, sy, kw);
  if (r == kCancel) return;
  if (r == kNone) sy = sx;
  r = getAngle(_T("Specify rotation angle <0>: "), _T(""), &at, rotation, kw);
  if (r == kCancel) return;
  // With no answer, the rotation follows the UCS rotation instead of 0.
  if (r == kNone) rotation = ucsRotation();
  // This is checked only after all three prompts, so a zero factor is reported last.
  if (sx == 0 || sy == 0) {
    hostPrint(_T("\nValue must be nonzero."));
    return;
  }

  // Values first, so a cancelled answer leaves the drawing as it was.
  std::vector<AcDbObjectId> defs = attributeDefinitions(blockId);
  std::vector<CString> values;
  if (!defs.empty()) hostPrint(_T("\nEnter attribute values"));
  for (const AcDbObjectId& id : defs) {
    AcDbAttributeDefinition* def = nullptr;
    if (acdbOpenObject(def, id, AcDb::kForRead) != Acad::eOk) {
      // An empty value keeps values aligned with defs index for index, which the attribute loop
      // relies on.
      values.push_back(CString());
      continue;
    }
    CString value = def->textStringConst();
    // A preset definition takes its default silently.
    if (!def->isPreset()) {
      CString typed;
      Reply a = getText(CString(def->promptConst()) + _T(" <") + value + _T(">: "), typed);
      if (a == kCancel) {
        def->close();
        return;
      }
      if (!typed.IsEmpty()) value = typed;
    }
    def->close();
    values.push_back(value);
  }
  std::vector<standin::DynProperty> properties = settableProperties(blockId);
  if (!properties.empty()) hostPrint(_T("\nEnter property values"));
  for (standin::DynProperty& p : properties) {
    CString typed;
    // A cancel here also returns before the reference is appended.
    if (getText(p.name + _T(" <") + p.value + _T(">: "), typed) == kCancel) return;
    if (!typed.IsEmpty()) p.value = typed;
  }
  auto* ref = new AcDbBlockReference(at, blockId);
  // The Z scale copies X, as no Z factor is asked for.
  ref->setScaleFactors(AcGeScale3d(sx, sy, sx));
  ref->setRotation(rotation);
  AcDbObjectId refId = append(ref);
  AcDbBlockReference* open = nullptr;
  // If the reference could not be added or reopened, no attributes are made.
  if (refId.isNull() || acdbOpenObject(open, refId, AcDb::kForWrite) != Acad::eOk) return;
  // Each attribute is placed through the reference's block transform, so it sits where its
  // definition sits in the inserted block.
  AcGeMatrix3d xform = open->blockTransform();
  for (size_t i = 0; i < defs.size(); ++i) {
    AcDbAttributeDefinition* def = nullptr;
    if (acdbOpenObject(def, defs[i], AcDb::kForRead) != Acad::eOk) continue;
    auto* attribute = new AcDbAttribute();
    attribute->setAttributeFromBlock(def, xform);
    def->close();
    attribute->setTextString(values[i]);
    // Once appended, the reference owns the attribute and it is closed. Otherwise it is deleted
    // here.
    if (open->appendAttribute(attribute) == Acad::eOk)
      attribute->close();
    else
      delete attribute;
  }
  open->close();
  // The dynamic values are applied after the reference is closed, using its id.
  if (!properties.empty()) standin::setDynValues(refId, properties);
}

// The comma expression registers the four commands while static variables are initialized. The
// stored true itself is never read.
const bool registered = (standin::registerHostDrawingCommand(_T("-BLOCK"), blockCommand),
                         standin::registerHostDrawingCommand(_T("-ATTDEF"), attdefCommand),
                         standin::registerHostDrawingCommand(_T("-BPROPERTY"), bpropertyCommand),
                         standin::registerHostDrawingCommand(_T("-INSERT"), insertCommand), true);
}  // namespace
