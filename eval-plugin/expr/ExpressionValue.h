// A value on the expression engine's evaluation stack, and a variable of the engine (the
// text of a cell, or the texts of a range of cells). Values point at texts that the engine
// owns for the whole evaluation, so pushing an operand copies no string.
#pragma once
#include "afx.h"
#include "CellTexts.h"

class CExprVariable;

class CExprValue {
 public:
  enum Kind {
    kText,          // literal name, cell text, function result: its form decides
    kString,        // a quoted string constant: never a number, boolean or reference
    kNumber,        // a number, kept at full precision
    kBoolean,       // the result of a comparison
    kRange,         // the cells of a range variable
    kReference,     // an operand naming a variable; replaced by its value when used
    kArgumentStart  // the marker before a function's arguments
  };

  CExprValue();
  static CExprValue Text(const CString* pText);
  static CExprValue OwnText(const CString& text);
  static CExprValue String(const CString* pText);
  static CExprValue Number(double value, const CString* pLiteral = nullptr);
  static CExprValue Boolean(bool value);
  static CExprValue Range(const CExprVariable* pVariable);
  static CExprValue Reference(const CExprVariable* pVariable, const CString* pName);
  static CExprValue ArgumentStart();

  Kind GetKind() const { return m_kind; }
  const CExprVariable* GetVariable() const { return m_pVariable; }
  // A reference's operand text as written, for the messages that name it.
  const CString& GetName() const { return TextRef(); }

  // The value a reference stands for; any other value is itself.
  CExprValue Resolved() const;
  // How functions and comparisons see a value: a string constant as its plain text.
  CExprValue Unquoted() const;
  void Unquote() {
    if (m_kind == kString) m_kind = kText;
  }

  // As the arithmetic operators see it: a numeric text, or a finite number.
  bool IsNumeric() const;
  bool IsBoolean() const;
  bool IsEmptyText() const;
  double GetNumber() const;
  bool GetBoolean() const;
  // Count arguments: the leading integer of the text, held within the int range.
  int GetInteger() const;
  // The value written as text; a range is its marker and its cells joined with ",".
  CString GetText() const;

 private:
  const CString& TextRef() const { return m_pText ? *m_pText : m_text; }

  Kind m_kind;
  double m_number;
  const CString* m_pText;  // borrowed text, or nullptr for m_text
  CString m_text;
  const CExprVariable* m_pVariable;
};

class CExprVariable {
 public:
  // The range's texts come from the resource given.
  explicit CExprVariable(std::pmr::memory_resource* pResource = std::pmr::get_default_resource())
      : m_bRange(false), m_cells(pResource), m_bExpanding(false), m_walk(0), m_walkSum(0), m_walkCount(0) {}

  CExprValue GetValue() const;
  // Its value text: a cell's text, or the range marker followed by the cells joined with ",".
  CString GetText() const;
  bool IsEmptyCell() const { return !m_bRange && m_text.IsEmpty(); }

  bool m_bRange;
  CString m_text;      // a single cell's text
  CCellTexts m_cells;  // a range's cell texts, row by row
  // Set while an aggregate walks this range, so that a cell naming it is not walked again.
  mutable bool m_bExpanding;
  // The aggregate that last walked this range, and what the range gave it (its cells and
  // the ranges they name, every path counted): a range met again in the same aggregate
  // adds these instead of being walked again.
  mutable unsigned long long m_walk;
  mutable double m_walkSum;
  mutable double m_walkCount;
};
