// Values of the expression engine: how each kind reads as a number, a boolean and a text.
#include "ExpressionValue.h"
#include "ExpressionText.h"
#include "ExpressionTokens.h"
#include <cmath>

// Every factory below starts from this value and changes only what its kind needs. With no
// borrowed text and an empty m_text, a default value reads as the empty text.
CExprValue::CExprValue() : m_kind(kText), m_number(0), m_pText(nullptr), m_pVariable(nullptr) {}

// Only the pointer is kept, so the CString must outlive the value and every copy of it.
CExprValue CExprValue::Text(const CString* pText) {
  CExprValue value;
  value.m_pText = pText;
  return value;
}

// The text is copied into m_text and m_pText stays null, so TextRef reads this copy. A result
// built during evaluation has no owner to borrow from.
CExprValue CExprValue::OwnText(const CString& text) {
  CExprValue value;
  value.m_text = text;
  return value;
}

CExprValue CExprValue::String(const CString* pText) {
  CExprValue value;
  value.m_kind = kString;
  value.m_pText = pText;
  return value;
}

// The literal is kept so that GetText gives back the number as it was written (for example
// "1.50"), not m_number formatted again.
CExprValue CExprValue::Number(double number, const CString* pLiteral) {
  CExprValue value;
  value.m_kind = kNumber;
  value.m_number = number;
  value.m_pText = pLiteral;
  return value;
}

// The flag is stored as 1 or 0 in m_number, so GetNumber and GetInteger read a boolean as that
// number.
CExprValue CExprValue::Boolean(bool flag) {
  CExprValue value;
  value.m_kind = kBoolean;
  value.m_number = flag ? 1 : 0;
  return value;
}

CExprValue CExprValue::Range(const CExprVariable* pVariable) {
  CExprValue value;
  value.m_kind = kRange;
  value.m_pVariable = pVariable;
  return value;
}

CExprValue CExprValue::Reference(const CExprVariable* pVariable, const CString* pName) {
  CExprValue value;
  value.m_kind = kReference;
  value.m_pVariable = pVariable;
  value.m_pText = pName;
  return value;
}

CExprValue CExprValue::ArgumentStart() {
  CExprValue value;
  value.m_kind = kArgumentStart;
  return value;
}

// GetValue returns either a range or a text borrowing the variable's m_text, never a reference.
// The recursive Resolved calls in the readers below therefore stop after one step.
CExprValue CExprValue::Resolved() const {
  return m_kind == kReference ? m_pVariable->GetValue() : *this;
}

CExprValue CExprValue::Unquoted() const {
  if (m_kind != kString) return *this;
  CExprValue value(*this);
  value.m_kind = kText;
  return value;
}

// A quoted string such as "5" is never numeric: kString falls to the default case, as do kBoolean
// and kRange.
bool CExprValue::IsNumeric() const {
  switch (m_kind) {
    case kText:
      return isNumericText(TextRef());
    case kNumber:
      // INF and NAN are written as words, which are not numeric texts.
      return std::isfinite(m_number);
    case kReference:
      return Resolved().IsNumeric();
    default:
      return false;
  }
}

bool CExprValue::IsBoolean() const {
  switch (m_kind) {
    case kText:
      return isBooleanText(TextRef());
    case kBoolean:
      return true;
    case kReference:
      return Resolved().IsBoolean();
    default:
      return false;
  }
}

// A reference asks its variable, which counts only a single cell with empty text; a range is never
// empty text.
bool CExprValue::IsEmptyText() const {
  switch (m_kind) {
    case kText:
    case kString:
      return TextRef().IsEmpty();
    case kReference:
      return m_pVariable->IsEmptyCell();
    default:
      return false;
  }
}

double CExprValue::GetNumber() const {
  switch (m_kind) {
    case kNumber:
    case kBoolean:
      return m_number;
    case kReference:
      return Resolved().GetNumber();
    default:
      return parseNumericText(TextRef());
  }
}

// Text is read through GetText rather than TextRef, so a number is judged by its literal or
// formatted text, and a range by its marker and joined cells.
bool CExprValue::GetBoolean() const {
  if (m_kind == kBoolean) return m_number != 0;
  if (m_kind == kReference) return Resolved().GetBoolean();
  return parseBooleanText(GetText()) != 0;
}

int CExprValue::GetInteger() const {
  switch (m_kind) {
    case kNumber:
    case kBoolean:
      return truncateToInt(m_number);
    case kReference:
      return Resolved().GetInteger();
    default:
      return parseIntegerText(GetText());
  }
}

// Text and string constants come back as stored, without quotes; the string kind only stops them
// being read as numbers or booleans.
CString CExprValue::GetText() const {
  switch (m_kind) {
    case kNumber:
      return m_pText ? *m_pText : formatNumberText(m_number);
    case kBoolean:
      return formatBooleanText(m_number != 0);
    case kRange:
    case kReference:
      return m_pVariable->GetText();
    case kArgumentStart:
      return CString(kArgumentStartMark);
    default:
      return TextRef();
  }
}

// A cell's value borrows m_text, so it is valid only while this variable stays in place and keeps
// its text.
CExprValue CExprVariable::GetValue() const {
  return m_bRange ? CExprValue::Range(this) : CExprValue::Text(&m_text);
}

// For example, cells "1" and "2" give the range mark followed by "1,2", the form SetVariable
// splits again on ",".
CString CExprVariable::GetText() const {
  if (!m_bRange) return m_text;
  CString text(kRangeMark);
  for (size_t i = 0; i < m_cells.GetCount(); ++i) {
    if (i > 0) text += _T(',');
    text += m_cells.GetAt(i);
  }
  return text;
}
