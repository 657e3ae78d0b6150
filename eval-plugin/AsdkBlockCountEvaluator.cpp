// The block count field: reads names and filters from the code text and counts the references
// of the named blocks (and of anonymous records, which dynamic blocks use) in the working
// drawing. Nested references are counted through one index per reference list, so the cost
// stays linear in the references.
#include "AsdkBlockCountEvaluator.h"
#include "HostText.h"
#include "AcadDatabase.h"
#include "FieldOptions.h"
#include "StringTokenizer.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbdynblk.h"
#include "dbobjiter.h"
#include "dbtable.h"
#include "gegbl.h"
#include <algorithm>

namespace {

bool inList(const CStringArray& list, const ACHAR* text) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == text) return true;
  return false;
}

// "x,y,z" with its brackets and blanks: false when fewer than three numbers are given.
bool readCorner(CString text, AcGePoint3d& point) {
  text.TrimLeft(_T('('));
  text.TrimLeft(_T(' '));
  text.TrimRight(_T(')'));
  text.TrimRight(_T(' '));
  CStringTokenizer items(text, _T(","));
  double c[3];
  CString item;
  for (double& v : c) {
    if (!items.NextToken(item)) return false;
    v = _tstof(item);
  }
  point.set(c[0], c[1], c[2]);
  return true;
}

bool dynamicPropertyMatches(const AcDbDynBlockReference& dyn, const CString& tag, const CString& op,
                            const CString& value) {
  AcDbDynBlockReferencePropertyArray properties;
  dyn.getBlockProperties(properties);
  for (int i = 0; i < properties.length(); ++i) {
    const AcDbDynBlockReferenceProperty& property = properties[i];
    CString text;
    if (property.propertyName().compareNoCase(tag) != 0 || !getDynPropertyText(property, text)) continue;
    if (compareAttributeValue(text, value, op)) return true;
  }
  return false;
}

bool attributeMatches(const AcDbBlockReference* ref, const CString& tag, const CString& op,
                      const CString& value) {
  bool match = false;
  AcDbObjectIterator* it = ref->attributeIterator();
  for (; !match && !it->done(); it->step()) {
    AcDbAttribute* attribute = nullptr;
    if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    match = tag.CompareNoCase(attribute->tagConst()) == 0 &&
            compareAttributeValue(attribute->textStringConst(), value, op);
    attribute->close();
  }
  delete it;
  return match;
}

// Whether the block record has one of the names; false when it cannot be opened.
bool namedRecord(AcDbObjectId record, const CStringArray& names) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, record, AcDb::kForRead) != Acad::eOk) return false;
  bool named = inList(names, symbolName(block));
  block->close();
  return named;
}

// How many references of one list each block record holds: read once, on the first nested
// reference met, instead of walking the list again for each outer reference. Only references
// the code names add: never a table, and in the list of an anonymous record (which no name
// chose) only references of a named dynamic block.
class CNestedIndex {
 public:
  CNestedIndex(const AcDbObjectIdArray& list, const CStringArray& names, bool anonymous)
      : m_list(list), m_names(names), m_anonymous(anonymous) {}
  int Count(AcDbObjectId record, const AcDbBlockReference* outer) {
    if (!m_built) Build();
    auto found = m_owners.find(record);
    if (found == m_owners.end()) return 0;
    // The outer reference is itself in the list; it does not count inside its own block.
    return found->second - (outer->ownerId() == record && Adds(outer) ? 1 : 0);
  }

 private:
  bool Adds(const AcDbBlockReference* ref) const {
    if (AcDbTable::cast(ref)) return false;
    if (!m_anonymous) return true;
    AcDbDynBlockReference dyn(ref->objectId());
    return dyn.isDynamicBlock() && namedRecord(dyn.dynamicBlockTableRecord(), m_names);
  }
  void Build() {
    m_built = true;
    for (int i = 0; i < m_list.length(); ++i) {
      const AcDbObjectId& id = m_list[i];
      AcDbBlockReference* ref = nullptr;
      if (id.isErased() || acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      if (Adds(ref)) ++m_owners[ref->ownerId()];
      ref->close();
    }
  }
  const AcDbObjectIdArray& m_list;
  const CStringArray& m_names;
  const bool m_anonymous;
  std::map<AcDbObjectId, int> m_owners;
  bool m_built = false;
};

// The handle text of each owner met, so that the space filter opens each space once.
class COwnerHandles {
 public:
  const CString& Text(AcDbObjectId owner) {
    auto found = m_texts.find(owner);
    if (found != m_texts.end()) return found->second;
    return m_texts[owner] = getObjectHandleText(owner);
  }

 private:
  std::map<AcDbObjectId, CString> m_texts;
};

struct Filters {
  const CStringArray& names;
  const CStringArray& layers;
  const CString &tag, &op, &value;
  const AcDbExtents* window;
  const ACHAR* space;
};

// Whether one reference of the list of record counts, or how many it adds through nesting.
int countReference(const Filters& f, const AcDbBlockReference* ref, AcDbObjectId record,
                   COwnerHandles& owners, CNestedIndex& nested) {
  if (f.space && owners.Text(ref->ownerId()).CompareNoCase(f.space) != 0) return 0;
  if (f.window) {
    AcDbExtents extents;
    if (ref->getGeomExtents(extents) != Acad::eOk) return 0;
    if (!isExtentsInsideWindow(extents.minPoint(), *f.window) ||
        !isExtentsInsideWindow(extents.maxPoint(), *f.window))
      return 0;
  }
  if (f.layers.GetSize() > 0 && !inList(f.layers, entityLayerName(ref))) return 0;
  AcDbDynBlockReference dyn(ref->objectId());
  bool dynamic = dyn.isDynamicBlock();
  if (dynamic && (dyn.dynamicBlockTableRecord() == record || dyn.anonymousBlockTableRecord() == record)) {
    // A dynamic block counts under its own name, whichever record shows it.
    if (!namedRecord(dyn.dynamicBlockTableRecord(), f.names)) return 0;
    return f.tag.IsEmpty() || dynamicPropertyMatches(dyn, f.tag, f.op, f.value) ? 1 : 0;
  }
  if (ref->blockTableRecord() == record) {
    if (!namedRecord(record, f.names)) return 0;
    return f.tag.IsEmpty() || attributeMatches(ref, f.tag, f.op, f.value) ? 1 : 0;
  }
  // A reference of a block that holds the record: its inner references count again.
  AcDbObjectId holder = ref->blockTableRecord();
  if (dynamic)
    holder = dyn.anonymousBlockTableRecord().isNull() ? dyn.dynamicBlockTableRecord()
                                                      : dyn.anonymousBlockTableRecord();
  return nested.Count(holder, ref);
}

}  // namespace

bool parseBlockCountCode(CString text, CBlockCountQuery& query) {
  CString options;
  if (!splitBlockCountCode(text, &query.names, &options)) return false;

  CString windowText, spaceText;
  getFieldOptionValue(options, kBlockCountWindowKey, windowText);
  getFieldOptionValue(options, kBlockCountSpaceKey, spaceText);
  windowText.Trim(_T(" ()"));
  spaceText.Trim(_T(" ()"));
  getFieldOptionList(options, kBlockCountLayerKey, &query.layers);
  getFieldOptionValue(options, kBlockCountTagKey, query.tag);
  getFieldOptionValue(options, kBlockCountOpKey, query.op);
  getFieldOptionValue(options, kBlockCountValueKey, query.value);
  query.nested = hasFieldOptionFlag(options, kBlockCountNestedFlag);

  int colon = windowText.Find(_T(':'));
  AcGePoint3d a, b;
  if (colon > 0 && !spaceText.IsEmpty() && readCorner(windowText.Left(colon), a) &&
      readCorner(windowText.Mid(colon + 1), b)) {
    query.hasWindow = true;
    query.window = AcDbExtents(AcGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                               AcGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
    query.space = spaceText;
  }
  return true;
}

int AsdkBlockCountEvaluator::ComputeValue(AcDbField* field, AcDbDatabase*, AcValue& value) {
  CString text;
  int status = ReadCodeText(field, text);
  if (status != kEvalSuccess) return status;
  CBlockCountQuery query;
  int count = 0;
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  if (parseBlockCountCode(text, query)) {
#ifdef TALLYVER_R16
    // Release 16 knows no window or space: it counts in the current space only.
    CString space = working ? getObjectHandleText(working->currentSpaceId()) : CString();
    count = countBlockReferences(query.names, query.layers, query.tag, query.op, query.value, nullptr, space,
                                 query.nested, working);
#else
    count = countBlockReferences(query.names, query.layers, query.tag, query.op, query.value,
                                 query.hasWindow ? &query.window : nullptr,
                                 query.hasWindow ? static_cast<const ACHAR*>(query.space) : nullptr,
                                 query.nested, working);
#endif
  }
  value = AcValue(static_cast<Adesk::Int32>(count));
  return kEvalSuccess;
}

int countBlockReferences(const CStringArray& names, const CStringArray& layers, const CString& tag,
                         const CString& op, const CString& value, const AcDbExtents* window,
                         const ACHAR* space, bool nested, AcDbDatabase* db) {
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableIterator* it = nullptr;
  table->newIterator(it);
  Filters filters{names, layers, tag, op, value, window, space};
  COwnerHandles owners;
  int count = 0;
  for (; !it->done(); it->step()) {
    AcDbBlockTableRecord* record = nullptr;
    if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
    const bool anonymous = record->isAnonymous();
    bool skipped = record->isLayout() || (record->isFromExternalReference() && record->isUnloaded()) ||
                   record->isFromOverlayReference() || !(inList(names, symbolName(record)) || anonymous);
    AcDbObjectIdArray refs;
    if (!skipped) record->getBlockReferenceIds(refs, !nested);
    AcDbObjectId recordId = record->objectId();
    record->close();
    CNestedIndex index(refs, names, anonymous);
    for (int i = 0; i < refs.length(); ++i) {
      const AcDbObjectId& id = refs[i];
      AcDbBlockReference* ref = nullptr;
      if (id.isErased() || acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      // A table inserts its own anonymous block; it is no block the user placed.
      if (!AcDbTable::cast(ref)) count += countReference(filters, ref, recordId, owners, index);
      ref->close();
    }
  }
  delete it;
  table->close();
  return count;
}

bool compareAttributeValue(const CString& text, const CString& value, const CString& op) {
  double t = _tstof(text), v = _tstof(value);
  double tol = AcGeContext::gTol.equalPoint();
  if (op.CompareNoCase(_T(">=")) == 0) return v - t < tol;
  if (op.CompareNoCase(_T("<=")) == 0) return t - v < tol;
  if (op.CompareNoCase(_T(">")) == 0) return t - v > tol;
  if (op.CompareNoCase(_T("<")) == 0) return v - t > tol;
  if (op.CompareNoCase(_T("!=")) == 0) return text.CompareNoCase(value) != 0;
  return text.CompareNoCase(value) == 0;
}

int countNestedReferences(AcDbObjectId record, AcDbObjectId outer, const AcDbObjectIdArray& list) {
  int count = 0;
  for (int i = 0; i < list.length(); ++i) {
    const AcDbObjectId& id = list[i];
    AcDbBlockReference* ref = nullptr;
    if (id == outer || id.isErased() || acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ref->ownerId() == record) ++count;
    ref->close();
  }
  return count;
}

bool isExtentsInsideWindow(const AcGePoint3d& p, const AcDbExtents& window) {
  const AcGePoint3d lo = window.minPoint(), hi = window.maxPoint();
  return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y;
}

CString getObjectHandleText(AcDbObjectId id) {
  CString text;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return text;
  ACHAR buffer[32] = {0};
  id.handle().getIntoAsciiBuffer(buffer);
  object->close();
  return buffer;
}
