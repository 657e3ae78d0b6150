// CExpressionEngine: the formula engine of the evaluation plug-in. It splits a formula into
// tokens, converts them to a postfix program and evaluates that program over a value stack,
// reading table cells and nested fields through a CExpressionContext.
#pragma once
#include "afx.h"
#include "ExpressionContext.h"
#include "ExpressionError.h"
#include "ExpressionValue.h"
#include "StringStack.h"
#include <map>
#include <vector>

// One step of the postfix program.
struct CExprInstruction {
  enum Op {
    kPushText,
    kPushString,
    kPushNumber,
    kPushName,
    kArgumentStart,
    kNegate,
    kPower,
    kMultiply,
    kDivide,
    kModulo,
    kAdd,
    kSubtract,
    kEqual,
    kNotEqual,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kAnd,
    kOr,
    kCallFunction
  };
  Op m_op;
  int m_token;      // index of the token it came from
  int m_operand;    // push: index of its text in the operand texts; call: function index
  double m_number;  // kPushNumber: the literal's value
};

class CExpressionEngine {
 public:
  explicit CExpressionEngine(LPCTSTR expression = _T(""));
  ~CExpressionEngine();

  // Replaces the expression; the next evaluation parses it afresh.
  void SetExpression(LPCTSTR expression);
  void SetVariable(LPCTSTR name, LPCTSTR value);
  // Where tables and fields are read; nullptr reads none (every reference stays text).
  void SetContext(CExpressionContext* pContext);
  // Empties the variables, the program, the tokens and the expression.
  void Reset();

  // Tokenize and convert; the postfix tokens joined with ", ".
  BOOL Parse(CString& strPostfix);
  BOOL Tokenize();
  BOOL ToPostfix();
  // TRUE with the result text, or FALSE with the error message as the result text.
  BOOL Evaluate(CString& strResult);

  // Whether the operand names a defined variable, reading table cells when needed.
  BOOL ResolveVariable(const CString& operand);
  BOOL GetVariable(LPCTSTR name, CString& strValue);
  // Reads a cell or a range of the table (empty handle: the context table) under name.
  BOOL LoadCellRange(const CString& name, const CString& reference, const CString& tableHandle);
  // The value text of a field code, or "####".
  CString EvaluateAcadField(const CString& code);

  const CExprError& GetError() const { return m_error; }
  const CStringArray& GetTokens() const { return m_tokens; }
  const std::vector<int>& GetTokenPositions() const { return m_tokenPositions; }
  const CStringArray& GetPostfix() const { return m_postfix; }

 private:
  typedef std::vector<CExprValue> CValueStack;

  // An operator waiting on the conversion's stack.
  struct CPendingOperator {
    int m_token;
    int m_class;
    int m_precedence;
    BOOL m_bFunction;
  };
  typedef CStack<CPendingOperator, const CPendingOperator&> COperatorStack;
  struct CAggregate;

  BOOL Fail(ExprErrorCode code, int position, const CString& token);
  BOOL FailAt(ExprErrorCode code, const CExprInstruction& instruction, const CString& token);
  void ClearProgram();
  void AddToken(const CString& token, int position);
  void PushOperator(COperatorStack& operators, const CPendingOperator& pending);
  void EmitOperator(const CPendingOperator& pending);
  void EmitArgumentStart(int token);
  void EmitOperand(int token);

  BOOL Execute(CExprValue& result);
  BOOL Negate(const CExprInstruction& instruction, CValueStack& stack);
  BOOL ApplyOperator(const CExprInstruction& instruction, CValueStack& stack);
  BOOL Compare(const CExprInstruction& instruction, const CExprValue& left, const CExprValue& right);

  BOOL EvaluateFunction(const CExprInstruction& instruction, CValueStack& stack);
  BOOL CheckCount(const CExprInstruction& instruction, int count, int wanted);
  BOOL CheckDefined(const CExprInstruction& instruction, const CValueStack& args);
  BOOL Aggregate(const CExprInstruction& instruction, const CValueStack& args, CExprValue* pResult);
  BOOL WalkRange(const CExprInstruction& instruction, const CExprVariable* pRange, CAggregate& aggregate);
  CExprValue EvaluateAcadFieldArgument(const CExprValue& argument);

  // The variable an operand names, loading its cells when needed; nullptr when none.
  const CExprVariable* LookUpVariable(const CString& operand);
  const CExprVariable* LookUpUpperName(const CString& upperName);
  CExprVariable& StoreVariable(const CString& name);

  CString m_expression;
  std::map<CString, CExprVariable> m_variables;  // upper-case name -> cell or range
  CStringArray m_tokens;
  std::vector<int> m_tokenPositions;
  CStringArray m_postfix;
  std::vector<CExprInstruction> m_program;
  std::vector<CString> m_operands;  // texts the push instructions refer to
  CExpressionContext* m_pContext;
  CExprError m_error;
};
