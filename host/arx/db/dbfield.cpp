// AcDbField: code, children, stored data, value and evaluation through the field engine.
#include "dbfield.h"
#include "standin_fieldcode.h"
#include "dbents.h"
#include "AcFdEval.h"
#include "dbstring_impl.h"
#include "acutads.h"
#include "standin_rxclass.h"
#include "standin_dbaccess.h"
#include "standin_dbtext.h"
#include "standin_fieldtable.h"
#include "standin_interned.h"
#include <algorithm>
#include <string>
#include <string_view>
#include "standin_array.h"
#include "standin_cstring.h"
#include "standin_hot.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbField, AcDbObject)

namespace {
const ACHAR* const kTextEvaluator = _T("_text");

class FieldResult : public AcFdFieldResult {
 public:
  FieldResult(AcDbField* f, const AcValue& current) : m_field(f), m_current(current) {}
  // A value like the one the field holds (a source found unchanged) is not copied again.
  STANDIN_HOT Acad::ErrorStatus setFieldValue(const AcValue* value) override {
    if (value) {
      m_unchanged = *value == m_current && _tcscmp(value->getFormat(), m_current.getFormat()) == 0;
      if (!m_unchanged) m_value = *value;
      m_hasValue = true;
    }
    return Acad::eOk;
  }
  STANDIN_HOT Acad::ErrorStatus setEvaluationStatus(int status, int errorCode,
                                                    const ACHAR* message) override {
    m_status = status;
    m_errorCode = errorCode;
    m_message = message;
    return Acad::eOk;
  }
  AcDbField* m_field;
  const AcValue& m_current;
  AcValue m_value;
  bool m_hasValue = false;
  bool m_unchanged = false;
  int m_status = 0;
  int m_errorCode = 0;
  CString m_message;
};

// The codes of a text that become its children. A whole text that looks like a code but does not
// split ("%<y>%") stays literal: as its own child it would nest without end.
template <typename Spans>
void findChildSpans(const CString& text, Spans& out) {
  auto spans = acdbFindFieldCodes(text);
  AcDbFieldCodeParts parts;
  if (spans.size() == 1 && spans[0].first == 0 && spans[0].second == text.GetLength() &&
      !acdbSplitFieldCode(text, parts))
    spans.clear();
  out.assign(spans.begin(), spans.end());
}

const ACHAR* internedEvaluatorId(const ACHAR* id) {
  return id && *id ? standin::internedName(id) : nullptr;
}

bool keyBefore(const std::pair<const ACHAR*, AcValue>& entry, const ACHAR* key) {
  return std::basic_string_view<ACHAR>(entry.first) < std::basic_string_view<ACHAR>(key);
}

// Folded as CString::CompareNoCase folds.
bool sameKeyNoCase(const ACHAR* a, const ACHAR* b) {
  for (; *a && *b; ++a, ++b)
    if (cstr::fold(*a) != cstr::fold(*b)) return false;
  return !*a && !*b;
}

// Codes nested deeper than this stay literal text in the deepest child made, so that no text
// can nest the reader past its stack.
constexpr int kMaxFieldNesting = 32;
thread_local int t_fieldNesting = 0;

}  // namespace

AcDbField::AcDbField() {}
AcDbField::AcDbField(const ACHAR* code, bool textField) {
  setFieldCode(code, textField ? kTextField : static_cast<FieldCodeFlag>(0));
}
AcDbField::~AcDbField() {
  for (AcDbField* c : m_children) delete c;
}

// Children not in a database yet are deleted; those in one are erased.
void AcDbField::clearChildren() {
  for (AcDbField* c : m_children) delete c;
  m_children.clear();
  for (const AcDbObjectId& id : m_childIds) {
    AcDbObject* c = nullptr;
    if (acdbOpenObject(c, id, AcDb::kForWrite) == Acad::eOk) {
      c->erase();
      c->close();
    }
  }
  m_childIds.clear();
}

ACHAR* AcDbField::getFormat() const {
  return standin::newString(m_format);
}

Acad::ErrorStatus AcDbField::setFormat(const ACHAR* format) {
  m_format = format ? format : _T("");
  childTextChanged();
  return Acad::eOk;
}

// The parent text field shows this field's value: it is made again at its next evaluation.
void AcDbField::childTextChanged() {
  const AcDbObjectId owner = ownerId();
  if (AcDbField* parent = owner.isValid() ? AcDbField::cast(owner.stub()->object) : nullptr)
    parent->m_textCurrent = false;
}

const ACHAR* AcDbField::evaluatorId() const {
  return m_evaluatorId;
}
Acad::ErrorStatus AcDbField::setEvaluatorId(const ACHAR* id) {
  m_evaluatorId = internedEvaluatorId(id);
  return Acad::eOk;
}

void AcDbField::parseCode(const CString& code, bool textField, bool makeChildren, bool post) {
  clearChildren();
  m_code = code;
  m_state = kInitialized;
  m_textCurrent = false;
  AcDbFieldCodeParts parts;
  CString inner = code;
  if (!textField && acdbSplitFieldCode(code, parts)) {
    m_textField = false;
    m_evaluatorId = internedEvaluatorId(parts.evaluatorId);
    m_format = parts.format;
    inner = parts.arguments;
  } else {
    m_textField = true;
    m_evaluatorId = internedEvaluatorId(kTextEvaluator);
  }
  findChildSpans(inner, m_childSpans);
  if (!makeChildren || t_fieldNesting >= kMaxFieldNesting) return;
  ++t_fieldNesting;
  for (auto& s : m_childSpans)
    m_children.push_back(new AcDbField(inner.Mid(s.first, s.second - s.first), false));
  --t_fieldNesting;
  if (post && !objectId().isNull()) postChildren();
}

void AcDbField::postChildren() {
  AcDbDatabase* db = database();
  if (!db) return;
  std::vector<AcDbField*> children;
  children.swap(m_children);
  for (AcDbField* c : children) {
    c->setOwnerId(objectId());
    AcDbObjectId id;
    // ownedObjectAdded takes the new id into the list.
    if (db->addAcDbObject(id, c) != Acad::eOk) {
      delete c;
      continue;
    }
    c->close();
  }
}

Acad::ErrorStatus AcDbField::postInDatabase(AcDbDatabase* db) {
  if (!db) return Acad::eNoDatabase;
  AcDbObjectId id;
  return db->addAcDbObject(id, this);
}

Acad::ErrorStatus AcDbField::setInObject(AcDbObject* object, const ACHAR* propName) {
  if (!object) return Acad::eNullObjectPointer;
  AcDbObjectId id;
  return object->setField(propName, this, id);
}

void AcDbField::ownedObjectAdded(const AcDbObjectId& id) {
  if (id.isValid() && AcDbField::cast(id.stub()->object)) m_childIds.push_back(id);
}

Acad::ErrorStatus AcDbField::setFieldCode(const ACHAR* code, FieldCodeFlag flags, AcDbFieldArray*) {
  if (!code) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  const CString previous = m_code;
  parseCode(code, (flags & kTextField) != 0);
  m_status = kNotYetEvaluated;
  recordModified();
  if (previous != m_code) followInParent(previous);
  return Acad::eOk;
}

STANDIN_HOT void AcDbField::showInOwningEntity() {
  AcDbObjectId owner = ownerId();
  for (int hops = 0; hops < 3 && owner.isValid(); ++hops) {
    AcDbObject* o = owner.stub()->object;
    if (AcDbEntity* e = AcDbEntity::cast(o)) {
      if (m_value.dataType() == AcValue::kString) {
        // An entity whose text nothing has changed since this value went in needs no write:
        // equal values share their text, so the check reads neither text.
        if (m_shownMark && m_shownMark == standin::DbAccess::fieldTextMark(e) && m_shownValue == m_value)
          break;
        // A text value shows as it is, without a copy.
        m_shownMark = standin::DbAccess::fieldTextChanged(e, static_cast<const ACHAR*>(m_value));
        m_shownValue = m_value;
      } else {
        standin::DbAccess::fieldTextChanged(e, valueText());
        m_shownMark = 0;
      }
      break;
    }
    owner = o->ownerId();
  }
}

// A parent's code holds its children's codes as text: a child given a new code changes its
// place in the parent's text, and so on up, so that codes listed or saved stay whole.
void AcDbField::followInParent(const CString& previous) {
  const AcDbObjectId owner = ownerId();
  AcDbField* parent = owner.isValid() ? AcDbField::cast(owner.stub()->object) : nullptr;
  if (!parent) return;
  int at = -1, from = 0;
  for (const AcDbObjectId& id : parent->m_childIds) {
    const bool self = id == objectId();
    const AcDbField* sibling = id.isValid() ? AcDbField::cast(id.stub()->object) : nullptr;
    const CString text = self ? previous : sibling ? sibling->m_code : CString();
    if (text.IsEmpty()) continue;
    at = parent->m_code.Find(text, from);
    if (at < 0) return;
    if (self) break;
    from = at + text.GetLength();
    at = -1;
  }
  if (at < 0) return;
  const CString parentPrevious = parent->m_code;
  parent->m_code = parentPrevious.Left(at) + m_code + parentPrevious.Mid(at + previous.GetLength());
  parent->refreshChildSpans();
  parent->followInParent(parentPrevious);
}

// The children's places in the code, found again after the code text changed in place.
void AcDbField::refreshChildSpans() {
  m_textCurrent = false;
  AcDbFieldCodeParts parts;
  findChildSpans(!m_textField && acdbSplitFieldCode(m_code, parts) ? parts.arguments : m_code, m_childSpans);
}

// The argument text with each child's code replaced by the child's value, in order.
CString AcDbField::withChildValues(const CString& text) const {
  const std::basic_string<ACHAR>& in = standin::str(text);
  std::basic_string<ACHAR> out;
  // Room for the text and short values at once, so that the result is seldom moved as it grows.
  out.reserve(in.size() + 64 * m_childSpans.size());
  size_t at = 0;
  int i = 0;
  for (auto& span : m_childSpans) {
    out.append(in, at, static_cast<size_t>(span.first) - at);
    if (AcDbField* child = childAt(i++)) {
      // A text value shows as it is: append it without a copy.
      if (child->m_value.dataType() == AcValue::kString)
        out += static_cast<const ACHAR*>(child->m_value);
      else
        out += standin::str(child->valueText());
    }
    at = static_cast<size_t>(span.second);
  }
  out.append(in, at, in.npos);
  return standin::cstring(std::move(out));
}

CString AcDbField::fieldCode(int flags) const {
  if (m_textField) return (flags & kEvaluatedChildren) ? withChildValues(m_code) : m_code;
  AcDbFieldCodeParts parts;
  if (!acdbSplitFieldCode(m_code, parts)) return m_code;
  CString args = (flags & kEvaluatedChildren) ? withChildValues(parts.arguments) : parts.arguments;
  if (flags & kStripOptions) return args;
  CString body =
      CString(_T("\\")) + parts.evaluatorId + (args.IsEmpty() ? CString() : CString(_T(" ")) + args);
  if (!m_format.IsEmpty()) body += CString(_T(" \\f \"")) + m_format + _T("\"");
  return (flags & kAddMarkers) ? CString(_T("%<")) + body + _T(">%") : body;
}

// Children handed out are opened in the mode asked for; the caller closes them.
ACHAR* AcDbField::getFieldCode(FieldCodeFlag flags, AcDbFieldArray* children, AcDb::OpenMode mode) const {
  if (children) {
    children->removeAll();
    for (int i = 0; i < childCount(); ++i) {
      AcDbField* c = nullptr;
      if (const_cast<AcDbField*>(this)->getChild(i, c, mode) == Acad::eOk) children->append(c);
    }
  }
  return standin::newString(fieldCode(flags));
}

int AcDbField::childCount() const {
  return static_cast<int>(m_children.empty() ? m_childIds.size() : m_children.size());
}

STANDIN_HOT Acad::ErrorStatus AcDbField::getChild(int index, AcDbField*& child, AcDb::OpenMode mode) {
  child = nullptr;
  if (index < 0 || index >= childCount()) return Acad::eInvalidIndex;
  if (!m_children.empty()) {
    child = m_children[static_cast<size_t>(index)];
    return Acad::eOk;
  }
  return acdbOpenObject(child, m_childIds[static_cast<size_t>(index)], mode);
}

AcDbField* AcDbField::childAt(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  if (!m_children.empty()) return m_children[static_cast<size_t>(index)];
  const AcDbObjectId& id = m_childIds[static_cast<size_t>(index)];
  return id.isValid() ? AcDbField::cast(id.stub()->object) : nullptr;
}

STANDIN_HOT Acad::ErrorStatus AcDbField::evaluate(int context, AcDbDatabase* db, int* numFound,
                                                  int* numEvaluated) {
  if (!db) db = database();
  int found = 0, evaluated = 0;
  // A child may look up through its owners (a formula finds its table), so while the children
  // evaluate, a parent open for write reads as open for read.
  const bool lent = standin::DbAccess::lendForRead(this);
  m_evaluatingChildren = true;
  for (int i = 0; i < childCount(); ++i) {
    AcDbField* c = nullptr;
    const bool opened = !m_childIds.empty() && getChild(i, c, AcDb::kForWrite) == Acad::eOk;
    if (!opened) c = m_childIds.empty() ? childAt(i) : nullptr;
    if (!c) continue;
    int f = 0, e = 0;
    c->evaluate(context, db, &f, &e);
    if (c->m_valueChanged) m_textCurrent = false;
    found += f;
    evaluated += e;
    if (opened) c->close();
  }
  m_evaluatingChildren = false;
  if (lent) standin::DbAccess::takeBack(this);
  m_valueChanged = false;
  if (m_textField) {
    // Children whose values all stand as they were leave the text as it was made.
    if (!m_textCurrent || m_value.dataType() != AcValue::kString) {
      m_value.set(fieldCode(kEvaluatedChildren));
      m_textCurrent = true;
      m_valueChanged = true;
    }
    m_status = kSuccess;
  } else {
    ++found;
    const ACHAR* id = evaluatorId();
    AcFdFieldEvaluator* evaluator = acdbGetFieldEngine()->findEvaluator(this, id);
    if (!evaluator) {
      m_status = kEvaluatorNotFound;
    } else {
      FieldResult result(this, m_value);
      Acad::ErrorStatus es = Acad::eOk;
      if (!(m_state & kCompiled)) {
        es = evaluator->compile(this, db, &result);
        if (es == Acad::eOk) m_state |= kCompiled;
      }
      if (es == Acad::eOk) {
        result.m_status = 0;
        evaluator->evaluate(this, context, db, &result);
        if (result.m_hasValue && !result.m_unchanged) {
          m_value = std::move(result.m_value);
          m_valueChanged = true;
        }
        ++evaluated;
      }
      m_status = result.m_status ? result.m_status : (result.m_hasValue ? kSuccess : kOtherError);
      m_errorCode = result.m_errorCode;
      m_errorMessage = result.m_message;
      m_state |= kEvaluated;
    }
  }
  if (numFound) *numFound = found;
  if (numEvaluated) *numEvaluated = evaluated;
  // The owning text shows the new value; a child shows through its parent, and a text field
  // shows its children's values, so a child evaluated on its own changes its parent's text.
  AcDbField* parent = AcDbField::cast(ownerId().isValid() ? ownerId().stub()->object : nullptr);
  if (!objectId().isNull() && !parent) showInOwningEntity();
  if (!objectId().isNull() && parent && parent->m_textField && !parent->m_evaluatingChildren) {
    parent->m_value.set(parent->fieldCode(kEvaluatedChildren));
    parent->m_textCurrent = true;
    if (!AcDbField::cast(parent->ownerId().isValid() ? parent->ownerId().stub()->object : nullptr))
      parent->showInOwningEntity();
  }
  recordModified();
  return Acad::eOk;
}

AcDbField::EvalStatus AcDbField::evaluationStatus(int* errorCode, ACHAR** errorMessage) const {
  if (errorCode) *errorCode = m_errorCode;
  if (errorMessage) *errorMessage = standin::newString(m_errorMessage);
  return static_cast<EvalStatus>(m_status);
}

STANDIN_HOT Acad::ErrorStatus AcDbField::getValue(AcValue& value) const {
  value = m_value;
  return Acad::eOk;
}

// A field that never produced a value shows as "####", as the host shows a failed field.
CString AcDbField::valueText() const {
  if (!m_value.isValid()) return _T("####");
  return standin::formatValue(m_value, m_format);
}

ACHAR* AcDbField::getValue() const {
  return standin::newString(valueText());
}

Acad::ErrorStatus AcDbField::setData(const ACHAR* key, const AcValue* value, bool) {
  if (!key || !*key) return Acad::eInvalidInput;
  if (!value) {
    auto at = std::lower_bound(m_data.begin(), m_data.end(), key, keyBefore);
    if (at != m_data.end() && _tcscmp(at->first, key) == 0) m_data.erase(at);
  } else {
    dataAt(key) = *value;
  }
  recordModified();
  return Acad::eOk;
}

AcValue& AcDbField::dataAt(const ACHAR* key) {
  auto at = std::lower_bound(m_data.begin(), m_data.end(), key, keyBefore);
  if (at == m_data.end() || _tcscmp(at->first, key) != 0)
    at = m_data.emplace(at, standin::internedName(key), AcValue());
  return at->second;
}

STANDIN_HOT Acad::ErrorStatus AcDbField::getData(const ACHAR* key, AcValue* value) const {
  if (!key || !value) return Acad::eInvalidInput;
  // Keys are nearly always asked for as they were stored: the exact test settles most.
  for (auto& [k, v] : m_data)
    if (_tcscmp(k, key) == 0 || sameKeyNoCase(k, key)) {
      *value = v;
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

void AcDbField::setResult(const AcValue* value, int status, int errorCode, const ACHAR* message) {
  if (value) {
    m_value = *value;
    childTextChanged();
  }
  m_status = status;
  m_errorCode = errorCode;
  m_errorMessage = message;
}

// A copy holds copies of the children (their data, value and extended data) that go into the
// copy's database with it, so they are not among the objects a deep clone copies on its own.
AcDbObject* AcDbField::cloneData() const {
  auto* f = new AcDbField();
  f->copyStateFrom(*this);
  return f;
}

void AcDbField::copyStateFrom(const AcDbField& from) {
  parseCode(from.m_code, from.m_textField);
  childTextChanged();
  m_format = from.m_format;
  m_data = from.m_data;
  m_value = from.m_value;
  m_status = from.m_status;
  m_evalOption = from.m_evalOption;
  if (resbuf* xdata = from.xData()) {
    setXData(xdata);
    acutRelRb(xdata);
  }
  for (int i = 0; i < childCount() && i < from.childCount(); ++i)
    if (const AcDbField* c = from.childAt(i)) m_children[static_cast<size_t>(i)]->copyStateFrom(*c);
}

void AcDbField::ownedObjects(AcDbObjectIdArray& ids) const {
  AcDbObject::ownedObjects(ids);
}

// Only a change of the parent's state reaches the children, so a child erased on its own stays so.
Acad::ErrorStatus AcDbField::subClose() {
  if (!isWriteEnabled() || objectId().isNull() || isErased() == m_childrenErased) return Acad::eOk;
  m_childrenErased = isErased();
  for (const AcDbObjectId& id : m_childIds) {
    if (!id.isValid() || id.isErased() == isErased()) continue;
    AcDbObject* c = nullptr;
    if (acdbOpenObject(c, id, AcDb::kForWrite, true) == Acad::eOk) {
      c->erase(isErased());
      c->close();
    }
  }
  return Acad::eOk;
}

// A value goes as its type under "<key>Type" and its data under the key (a point's coordinates
// under "<key>X", "<key>Y" and "<key>Z").
namespace standin {
namespace {
void writePoint(AcDbDwgFiler* f, const std::string& p, const AcValue& v) {
  AcGePoint3d point;
  v.get(point);
  f->writeDouble((p + "X").c_str(), point.x);
  f->writeDouble((p + "Y").c_str(), point.y);
  f->writeDouble((p + "Z").c_str(), point.z);
}
}  // namespace
void writeValue(AcDbDwgFiler* f, const char* prefix, const AcValue& v) {
  std::string p(prefix);
  f->writeInt64((p + "Type").c_str(), v.dataType());
  double d = 0;
  Adesk::Int32 l = 0;
  const ACHAR* s = nullptr;
  if (v.dataType() == AcValue::kString && v.get(s))
    f->writeString(p.c_str(), s);
  else if (v.dataType() == AcValue::kLong && v.get(l))
    f->writeInt64(p.c_str(), l);
  else if (v.dataType() == AcValue::k3dPoint)
    writePoint(f, p, v);
  else if (v.get(d))
    f->writeDouble(p.c_str(), d);
}
void readValue(AcDbDwgFiler* f, const char* prefix, AcValue& v) {
  std::string p(prefix);
  int64_t type = 0;
  f->readInt64((p + "Type").c_str(), type);
  CString s;
  double d = 0;
  int64_t l = 0;
  switch (type) {
    case AcValue::kString:
      f->readString(p.c_str(), s);
      v.set(s);
      break;
    case AcValue::kLong:
      f->readInt64(p.c_str(), l);
      if (l < std::numeric_limits<Adesk::Int32>::min() || l > std::numeric_limits<Adesk::Int32>::max())
        throw std::runtime_error("bad " + p + " " + std::to_string(l));
      v.set(static_cast<Adesk::Int32>(l));
      break;
    case AcValue::kDouble:
      f->readDouble(p.c_str(), d);
      v.set(d);
      break;
    case AcValue::kDate:
      f->readDouble(p.c_str(), d);
      v.setDate(d);
      break;
    case AcValue::k3dPoint: {
      AcGePoint3d point;
      f->readDouble((p + "X").c_str(), point.x);
      f->readDouble((p + "Y").c_str(), point.y);
      f->readDouble((p + "Z").c_str(), point.z);
      v.set(point);
      break;
    }
    default:
      v.reset();
      break;
  }
}

}  // namespace standin

Acad::ErrorStatus AcDbField::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbObject::dwgOutFields(f);
  const_cast<AcDbField*>(this)->fileFields(f, false);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbField::dwgInFields(AcDbDwgFiler* f) {
  AcDbObject::dwgInFields(f);
  fileFields(f, true);
  return Acad::eOk;
}

namespace standin {
template <>
struct FiledEnumRange<AcDbField::EvalOption> {
  static constexpr int64_t first = AcDbField::kDisable, last = AcDbField::kAutomatic;
};
template <>
struct FileFields<AcDbField> {
  // The code comes first: parsing it makes the children the rest of the record fills.
  static constexpr FileField<AcDbField> kCodeTable[] = {
      field<&AcDbField::m_code>("code"),
      field<&AcDbField::m_textField>("textField"),
  };
  static constexpr FileField<AcDbField> kTable[] = {
      field<&AcDbField::m_format>("format"),
      field<&AcDbField::m_status>("status"),
      field<&AcDbField::m_evalOption>("evalOption"),
      field<&AcDbField::m_value>("value"),
  };
};
}  // namespace standin

// Children in a database are records of their own, listed by handle under "childIds". Older
// drawings nest each child's record in the parent's "children" list: such children are read
// into the parent and then given handles of their own.
void AcDbField::fileFields(AcDbDwgFiler* f, bool reading) {
  using Fields = standin::FileFields<AcDbField>;
  if (reading) {
    childTextChanged();
    standin::readFields(f, Fields::kCodeTable, *this);
    AcDbObjectIdArray childIds;
    const bool resident = f->readIdList("childIds", childIds);
    parseCode(CString(m_code), m_textField, !resident, false);
    if (resident) m_childIds.assign(standin::items(childIds).begin(), standin::items(childIds).end());
    standin::readFields(f, Fields::kTable, *this);
  } else {
    standin::writeFields(f, Fields::kCodeTable, *this);
    standin::writeFields(f, Fields::kTable, *this);
  }
  int n = f->beginList("data", static_cast<int>(m_data.size()));
  if (reading) {
    for (int i = 0; i < n; ++i) {
      f->beginItem(i);
      CString key;
      AcValue v;
      f->readString("key", key);
      standin::readValue(f, "value", v);
      dataAt(key) = v;
      f->endItem();
    }
  } else {
    int i = 0;
    for (auto& [k, v] : m_data) {
      f->beginItem(i++);
      f->writeString("key", k);
      standin::writeValue(f, "value", v);
      f->endItem();
    }
  }
  f->endList();
  if (!reading && m_children.empty()) {
    AcDbObjectIdArray childIds;
    standin::items(childIds).assign(m_childIds.begin(), m_childIds.end());
    f->writeIdList("childIds", childIds);
    return;
  }
  n = f->beginList("children", static_cast<int>(m_children.size()));
  for (int i = 0; i < n && i < static_cast<int>(m_children.size()); ++i) {
    f->beginItem(i);
    m_children[static_cast<size_t>(i)]->fileFields(f, reading);
    f->endItem();
  }
  f->endList();
  if (reading && !objectId().isNull()) postChildren();
}

CString standin::fieldCode(const AcDbField* field, int flags) {
  return DbAccess::fieldCode(field, flags);
}
CString standin::fieldValueText(const AcDbField* field) {
  return DbAccess::fieldValueText(field);
}
CString standin::fieldFormat(const AcDbField* field) {
  return DbAccess::fieldFormat(field);
}
CString standin::fieldMessage(const AcDbField* field) {
  return DbAccess::fieldMessage(field);
}
AcDbField* standin::fieldChild(const AcDbField* field, int index) {
  return DbAccess::fieldChild(field, index);
}
CString standin::valueString(const AcValue& value) {
  const ACHAR* text = nullptr;
  return value.get(text) && text ? CString(text) : CString();
}
