// AcDbField: a field's code, its evaluator, its stored data, its value and evaluation status.
#pragma once
#include "acarray.h"
#include "dbmain.h"
#include "AcValue.h"
#include "standin_smallvector.h"
HOST_API_BEGIN

class AcDbField;
typedef AcArray<AcDbField*> AcDbFieldArray;

class AcDbField : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbField);
  enum State {
    kInitialized = 0x1,
    kCompiled = 0x2,
    kModified = 0x4,
    kEvaluated = 0x8,
    kHasCache = 0x10,
    kHasFormattedString = 0x20
  };
  enum EvalOption {
    kDisable = 0,
    kOnOpen = 0x1,
    kOnSave = 0x2,
    kOnPlot = 0x4,
    kOnEtransmit = 0x8,
    kOnRegen = 0x10,
    kOnDemand = 0x20,
    kAutomatic = 0x3f
  };
  enum EvalContext {
    kOpen = 0x1,
    kSave = 0x2,
    kPlot = 0x4,
    kEtransmit = 0x8,
    kRegen = 0x10,
    kDemand = 0x20,
    kPreview = 0x40,
    kPlotPreview = 0x80
  };
  enum EvalStatus {
    kNotYetEvaluated = 0x1,
    kSuccess = 0x2,
    kEvaluatorNotFound = 0x4,
    kSyntaxError = 0x8,
    kInvalidCode = 0x10,
    kInvalidContext = 0x20,
    kOtherError = 0x40
  };
  enum FieldCodeFlag {
    kFieldCode = 0x1,
    kEvaluatedText = 0x2,
    kEvaluatedChildren = 0x4,
    kObjectReference = 0x8,
    kAddMarkers = 0x10,
    kEscapeBackslash = 0x20,
    kStripOptions = 0x40,
    kPreserveFields = 0x80,
    kTextField = 0x100,
    kPreserveOptions = 0x200,
    kDetachChildren = 0x400,
    kChildObjectReference = 0x800,
    kForExpression = 0x1000
  };

  AcDbField();
  // A text field holds text with field codes inside it; each code becomes a child field.
  AcDbField(const ACHAR* code, bool textField = false);
  ~AcDbField() override;

  const ACHAR* evaluatorId() const;
  Acad::ErrorStatus setEvaluatorId(const ACHAR* id);
  bool isTextField() const { return m_textField; }

  // The code text: with markers (kAddMarkers), the argument text only (kStripOptions), with
  // children as their evaluated text (kEvaluatedChildren). The caller frees it with acutDelString.
  ACHAR* getFieldCode(FieldCodeFlag flags, AcDbFieldArray* children = nullptr,
                      AcDb::OpenMode mode = AcDb::kForRead) const;
  Acad::ErrorStatus setFieldCode(const ACHAR* code, FieldCodeFlag flags = static_cast<FieldCodeFlag>(0),
                                 AcDbFieldArray* children = nullptr);

  // Each field code inside this one's code is a child field. Once the parent is in a database,
  // its children are objects of their own that it owns: getChild opens one, the caller closes it.
  int childCount() const;
  Acad::ErrorStatus getChild(int index, AcDbField*& child, AcDb::OpenMode mode);
  // A new field into a database on its own (no owner), or into an object under a property name.
  Acad::ErrorStatus postInDatabase(AcDbDatabase* db);
  Acad::ErrorStatus setInObject(AcDbObject* object, const ACHAR* propName);

  // A copy the caller frees with acutDelString.
  ACHAR* getFormat() const;
  Acad::ErrorStatus setFormat(const ACHAR* format);
  EvalOption evaluationOption() const { return m_evalOption; }
  Acad::ErrorStatus setEvaluationOption(EvalOption option) {
    if (option < kDisable || option > kAutomatic) return Acad::eInvalidInput;
    m_evalOption = option;
    return Acad::eOk;
  }
  State state() const { return static_cast<State>(m_state); }

  Acad::ErrorStatus evaluate(int context, AcDbDatabase* db = nullptr, int* numFound = nullptr,
                             int* numEvaluated = nullptr);
  EvalStatus evaluationStatus(int* errorCode = nullptr, ACHAR** errorMessage = nullptr) const;

  Acad::ErrorStatus getValue(AcValue& value) const;
  // The formatted value text; the caller frees it with acutDelString.
  ACHAR* getValue() const;
  Acad::ErrorStatus setData(const ACHAR* key, const AcValue* value, bool recursive = false);
  Acad::ErrorStatus getData(const ACHAR* key, AcValue* value) const;

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void ownedObjectAdded(const AcDbObjectId& id) override;
  void ownedObjects(AcDbObjectIdArray& ids) const override;

 protected:
  // Erasing a field erases its children; bringing it back brings them back.
  Acad::ErrorStatus subClose() override;

 private:
  friend struct standin::DbAccess;
  friend struct standin::FileFields<AcDbField>;
  // The evaluating engine's side of a result.
  void setResult(const AcValue* value, int status, int errorCode, const ACHAR* message);
  // The code and the value as text, and a child without opening it: the stand-in's own look
  // (internal/standin_field.h).
  CString fieldCode(int flags) const;
  CString valueText() const;
  AcDbField* childAt(int index) const;
  void clearChildren();
  // Splits the code into evaluator, format and (with makeChildren) new children.
  // Children made go into the field's database at once unless post is false (the reader posts
  // them once their nested records are read).
  void parseCode(const CString& code, bool textField, bool makeChildren = true, bool post = true);
  // Adds the children made for this field to its database, right after it.
  void postChildren();
  void copyStateFrom(const AcDbField& from);
  CString withChildValues(const CString& text) const;
  void followInParent(const CString& previous);
  void showInOwningEntity();
  void refreshChildSpans();
  void fileFields(AcDbDwgFiler* filer, bool reading);
  void childTextChanged();
  AcValue& dataAt(const ACHAR* key);

  // What every evaluation reads comes first, next to the object's own header, so that a batch
  // of many fields reads few memory lines of each.
  const ACHAR* m_evaluatorId = nullptr;  // interned; "_text" for a text field
  int m_state = kInitialized;
  int m_status = kNotYetEvaluated;
  int m_errorCode = 0;
  EvalOption m_evalOption = kAutomatic;
  bool m_textField = false;
  bool m_childrenErased = false;  // the state subClose last gave the children
  // While the field evaluates its children it shows their values itself, once, at the end.
  bool m_evaluatingChildren = false;
  // A text field's value was made from its children's present values; a child's new value or
  // format clears it. The evaluation that found a new value says so to the parent evaluating it.
  bool m_textCurrent = false;
  bool m_valueChanged = false;
  // The lists below nearly always hold one element (one child, one data key): kept inline, they
  // are read with the field instead of from blocks of their own.
  standin::SmallVector<AcDbObjectId, 1> m_childIds;  // children in the database, in code order
  std::vector<AcDbField*> m_children;                // owned until the field goes into a database
  // Stored data by key, in key order. Keys are few and the same in many fields ("<id> Data"):
  // each is kept once and the entries hold it with the value inline, so a lookup reads one
  // short list.
  standin::SmallVector<std::pair<const ACHAR*, AcValue>, 1> m_data;
  AcValue m_value;
  // The text value last written into the owning entity, and the entity's mark for that write.
  Adesk::UInt64 m_shownMark = 0;
  AcValue m_shownValue;
  CString m_errorMessage;
  CString m_code;  // whole code with markers; in a text field, the text with child codes
  CString m_format;
  // Where the child codes stand in the argument text (the whole text of a text field), found
  // once when the code is set: every evaluation puts the children's values in their place.
  standin::SmallVector<std::pair<int, int>, 1> m_childSpans;
};

// Field codes inside a text, as the host finds them.
bool acdbHasFields(const ACHAR* text);
// The first top-level field code at or after searchFrom: start is the index of its "%<", end the
// index of the "%" that closes it. eInvalidInput when there is none.
Acad::ErrorStatus acdbFindField(const ACHAR* text, int searchFrom, int& start, int& end);

HOST_API_END
