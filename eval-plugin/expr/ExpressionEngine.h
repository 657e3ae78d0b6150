// CExpressionEngine: the formula engine of the evaluation plug-in. It splits a formula into
// tokens, converts them to a postfix program and evaluates that program over a value stack,
// reading table cells and nested fields through a CExpressionContext.
#pragma once
#include "afx.h"
#include "ExpressionContext.h"
#include "ExpressionError.h"
#include "ExpressionValue.h"
#include "InlineArena.h"
#include "StringStack.h"
#include <cstddef>
#include <map>
#include <memory_resource>
#include <string>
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
  int m_token;  // index of the token it came from
  // String or name: index of its text in the operand texts (-1: a name that is its own
  // upper-case text); call: function index.
  int m_operand;
  double m_number;  // kPushNumber: the literal's value
};

class CExpressionEngine {
 public:
  explicit CExpressionEngine(LPCTSTR expression = _T(""));
  ~CExpressionEngine();
  // Values and variables point into the engine: it stays where it was made.
  CExpressionEngine(const CExpressionEngine&) = delete;
  CExpressionEngine& operator=(const CExpressionEngine&) = delete;

  // Replaces the expression; the next evaluation parses it afresh.
  void SetExpression(LPCTSTR expression);
  void SetVariable(LPCTSTR name, LPCTSTR value);
  // Where tables and fields are read; nullptr reads none (every reference stays text).
  void SetContext(CExpressionContext* pContext);
  // Empties the variables, the program, the tokens and the expression, and gives back the
  // working memory they took.
  void Reset();

  // Tokenize and convert; the postfix tokens joined with ", ".
  bool Parse(CString& strPostfix);
  bool Tokenize();
  bool ToPostfix();
  // true with the result text, or false with the error message as the result text.
  bool Evaluate(CString& strResult);

  // Whether the operand names a defined variable, reading table cells when needed.
  bool ResolveVariable(const CString& operand);
  bool GetVariable(LPCTSTR name, CString& strValue);
  // Reads a cell or a range of the table (empty handle: the context table) under name.
  bool LoadCellRange(const CString& name, const CString& reference, const CString& tableHandle);
  // The value text of a field code, or "####".
  CString EvaluateAcadField(const CString& code);

  const CExprError& GetError() const { return m_error; }
  const CStringArray& GetTokens() const { return m_tokens; }
  const std::pmr::vector<int>& GetTokenPositions() const { return m_tokenPositions; }
  // The program's steps as texts: tokens, with marks for unary minus and argument starts.
  const CStringArray& GetPostfix() const;

 private:
  typedef std::pmr::vector<CExprValue> CValueStack;
  // A function's arguments in written order: the top of the value stack, read in place.
  struct CArguments {
    const CExprValue* m_pFirst;
    size_t m_count;
    size_t size() const { return m_count; }
    const CExprValue& operator[](size_t index) const { return m_pFirst[index]; }
  };

  // An operator waiting on the conversion's stack.
  struct CPendingOperator {
    int m_token;
    int m_class;
    int m_precedence;
    int m_function;  // a function name's index in the function table, or -1
  };
  typedef CStack<CPendingOperator, const CPendingOperator&> COperatorStack;
  struct CAggregate;
  struct CScan;

  bool Fail(ExprErrorCode code, int position, const CString& token);
  bool FailAt(ExprErrorCode code, const CExprInstruction& instruction, const CString& token);
  void ClearProgram();
  // Tokenize and convert, as Parse does, without the postfix text.
  bool Compile();
  void AddToken(const CString& token, int position);
  void AddToken(LPCTSTR text, int length, int position);
  // One function per class of a token's first character; each reads the whole token.
  bool ScanString(CScan& scan);
  void ScanParenthesis(CScan& scan);
  void ScanOperator(CScan& scan);
  void ScanSign(CScan& scan);
  void ScanWord(CScan& scan);
  void PushOperator(COperatorStack& operators, const CPendingOperator& pending);
  void EmitOperator(const CPendingOperator& pending);
  void EmitArgumentStart(int token);
  void EmitOperand(int token);
  // Keeps a text that a push instruction refers to; its index.
  int AddOperand(const CString& text);

  bool Execute(CExprValue& result);
  bool Negate(const CExprInstruction& instruction, CValueStack& stack);
  bool ApplyOperator(const CExprInstruction& instruction, CValueStack& stack);
  bool Compare(const CExprInstruction& instruction, const CExprValue& left, const CExprValue& right);

  bool EvaluateFunction(const CExprInstruction& instruction, CValueStack& stack);
  bool CheckArgumentCount(const CExprInstruction& instruction, const CArguments& args);
  bool CheckDefined(const CExprInstruction& instruction, const CArguments& args);
  // One per family of functions, once the argument count is checked: the result, or false.
  bool ApplyFunction(const CExprInstruction& instruction, const CArguments& args, CExprValue* pResult);
  bool Aggregate(const CExprInstruction& instruction, const CArguments& args, CExprValue* pResult);
  bool MathFunction(const CExprInstruction& instruction, const CArguments& args, CExprValue* pResult);
  bool RoundFunction(const CExprInstruction& instruction, const CArguments& args, CExprValue* pResult);
  bool TextFunction(const CExprInstruction& instruction, const CArguments& args, CExprValue* pResult);
  bool WalkRange(const CExprInstruction& instruction, const CExprVariable* pRange, CAggregate& aggregate);
  CExprValue EvaluateAcadFieldArgument(const CExprValue& argument);

  // The variable an operand names, loading its cells when needed; nullptr when none.
  const CExprVariable* LookUpVariable(const CString& operand);
  const CExprVariable* LookUpUpperName(const CString& upperName);
  // LoadCellRange for an upper-case name and reference: the variable it stored, or nullptr.
  const CExprVariable* LoadUpperCellRange(const CString& upperName, LPCTSTR upperReference,
                                          const CString& tableHandle);
  CExprVariable& StoreVariable(const CString& name);
  CExprVariable& StoreUpperVariable(const CString& upperName);

  // The engine's working memory (positions, program, variables and their cells): one
  // evaluation of most formulas fits the block, so it takes nothing from the heap and gives
  // everything back at once. Declared first: the containers below draw on it.
  CInlineArena<std::max_align_t, 2048 / sizeof(std::max_align_t)> m_arena;

  CString m_expression;
  // Upper-case name -> cell or range; the names too are kept in the working memory.
  typedef std::pmr::basic_string<TCHAR> CVariableName;
  std::pmr::map<CVariableName, CExprVariable, std::less<>> m_variables;
  CStringArray m_tokens;
  std::pmr::vector<int> m_tokenPositions;
  // Written from the program only when asked for: evaluation never reads it.
  mutable CStringArray m_postfix;
  std::pmr::vector<CExprInstruction> m_program;
  std::vector<CString> m_operands;  // texts of the string constants and names pushed
  CExpressionContext* m_pContext;
  CExprError m_error;
  unsigned long long m_walks;  // aggregates run by this engine: names the walk a range belongs to
};
