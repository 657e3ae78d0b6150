// CExpressionEngine, evaluation: the postfix program runs over a value stack, one switch per
// step; operators by operand kind, comparisons with the engine's tolerance.
#include "ExpressionEngine.h"
#include "ExpressionText.h"
#include "ExpressionTokens.h"
#include <cmath>
#include <limits>

// Compilation happens only when no program exists. SetExpression and a failed Compile both empty
// the program, so repeated evaluations of one expression, for example with changed variables,
// reuse the same steps.
bool CExpressionEngine::Evaluate(CString& strResult) {
  m_error.Clear();
  if (m_program.empty()) {
    if (!Compile()) {
      strResult = m_error.GetMessage();
      return false;
    }
    if (m_program.empty()) {
      Fail(kExprErrCannotParse, -1, CString());
      strResult = m_error.GetMessage();
      return false;
    }
  }
  CExprValue result;
  if (!Execute(result)) {
    strResult = m_error.GetMessage();
    return false;
  }
  // Resolved turns a reference left as the sole result into its value first, so a formula that is
  // just a cell name gives the cell's text.
  strResult = result.Resolved().GetText();
  return true;
}

bool CExpressionEngine::Execute(CExprValue& result) {
  // The values of most programs fit a block on the machine stack; longer ones take the heap.
  CInlineArena<CExprValue, 16> arena;
  CValueStack stack(&arena);
  // Reserving one slot per step takes the stack's block once, before the run.
  stack.reserve(m_program.size());
  for (const CExprInstruction& step : m_program) {
    switch (step.m_op) {
      case CExprInstruction::kPushText:
        stack.push_back(CExprValue::Text(&m_tokens[step.m_token]));
        break;
      case CExprInstruction::kPushString:
        stack.push_back(CExprValue::String(&m_operands[static_cast<size_t>(step.m_operand)]));
        break;
      case CExprInstruction::kPushNumber:
        stack.push_back(CExprValue::Number(step.m_number, &m_tokens[step.m_token]));
        break;
      case CExprInstruction::kPushName: {
        // The cells a name stands for are read now; the reference is pushed, and its
        // value taken where it is used.
        const CString& written = m_tokens[step.m_token];
        // A negative m_operand means EmitOperand found the written token already in upper case, so
        // it serves as its own key. For example, "A1" is looked up as written, while "a1" uses the
        // stored operand "A1".
        const CExprVariable* pVariable =
            LookUpUpperName(step.m_operand < 0 ? written : m_operands[static_cast<size_t>(step.m_operand)]);
        // A word that names no variable stays plain text; it is not an error at this point.
        stack.push_back(pVariable ? CExprValue::Reference(pVariable, &written) : CExprValue::Text(&written));
        break;
      }
      case CExprInstruction::kArgumentStart:
        stack.push_back(CExprValue::ArgumentStart());
        break;
      case CExprInstruction::kNegate:
        if (!Negate(step, stack)) return false;
        break;
      case CExprInstruction::kCallFunction:
        if (!EvaluateFunction(step, stack)) return false;
        break;
      default:
        if (!ApplyOperator(step, stack)) return false;
        break;
    }
  }
  // The program must leave exactly one value. Leftover operands, such as in "1 2", or stray
  // argument marks end in kExprErrCannotEvaluate.
  if (stack.size() != 1) return Fail(kExprErrCannotEvaluate, -1, CString());
  result = stack.back();
  return true;
}

bool CExpressionEngine::Negate(const CExprInstruction& step, CValueStack& stack) {
  if (stack.empty()) return FailAt(kExprErrNoOperandToNegate, step, CString());
  // The reference is resolved before popping, so a cell holding a number can be negated.
  CExprValue operand = stack.back().Resolved();
  stack.pop_back();
  if (!operand.IsNumeric()) return FailAt(kExprErrNotNumeric, step, CString());
  if (operand.GetKind() == CExprValue::kNumber) {
    // A kNumber value is negated arithmetically, and the result carries no token text.
    stack.push_back(CExprValue::Number(-operand.GetNumber()));
    return true;
  }
  // A numeric text changes its sign as text, so "-" and "" stay numeric texts.
  CString text = operand.GetText();
  // For numeric text the sign is swapped in the text itself: "-3" becomes "3", "+5" becomes "-5",
  // and "7" becomes "-7".
  if (!text.IsEmpty() && text[0] == '-')
    text.Delete(0);
  else if (!text.IsEmpty() && text[0] == '+')
    text.SetAt(0, '-');
  else
    text.Insert(0, '-');
  stack.push_back(CExprValue::OwnText(text));
  return true;
}

// The order of tests is numbers, then booleans (equality only), then case-insensitive text.
// ApplyOperator sends only comparison steps here, so each default branch stands for kLessEqual.
bool CExpressionEngine::Compare(const CExprInstruction& step, const CExprValue& leftValue,
                                const CExprValue& rightValue) {
  // Comparisons see a string constant's text: 'abc' equals a cell holding abc.
  const CExprValue left = leftValue.Unquoted();
  const CExprValue right = rightValue.Unquoted();
  // When both sides are numeric the numbers decide, so 10 is greater than "9" even though "10"
  // sorts before "9" as text.
  if (left.IsNumeric() && right.IsNumeric()) {
    double l = left.GetNumber(), r = right.GetNumber();
    switch (step.m_op) {
      case CExprInstruction::kEqual:
        return numbersEqual(l, r);
      case CExprInstruction::kNotEqual:
        return !numbersEqual(l, r);
      case CExprInstruction::kGreater:
        return numberGreater(l, r);
      case CExprInstruction::kLess:
        return numberLess(l, r);
      case CExprInstruction::kGreaterEqual:
        return numberGreaterOrEqual(l, r);
      default:
        return numberLessOrEqual(l, r);
    }
  }
  if ((step.m_op == CExprInstruction::kEqual || step.m_op == CExprInstruction::kNotEqual) &&
      left.IsBoolean() && right.IsBoolean()) {
    bool same = left.GetBoolean() == right.GetBoolean();
    return step.m_op == CExprInstruction::kEqual ? same : !same;
  }
  // Anything else, including booleans under < or >, is ordered as text without regard to case. For
  // example, "abc" equals "ABC", and "10" is less than "9a".
  int order = _tcsicmp(left.GetText(), right.GetText());
  switch (step.m_op) {
    case CExprInstruction::kEqual:
      return order == 0;
    case CExprInstruction::kNotEqual:
      return order != 0;
    case CExprInstruction::kGreater:
      return order > 0;
    case CExprInstruction::kLess:
      return order < 0;
    case CExprInstruction::kGreaterEqual:
      return order >= 0;
    default:
      return order <= 0;
  }
}

bool CExpressionEngine::ApplyOperator(const CExprInstruction& step, CValueStack& stack) {
  const CString& token = m_tokens[step.m_token];
  // The failure names the operator's token. Both operands stay on the stack until they have been
  // read.
  if (stack.size() < 2) return FailAt(kExprErrStackEmpty, step, token);
  // The right-hand operand is on top; a reference is replaced by its value, left first.
  CExprValue left = stack[stack.size() - 2].Resolved();
  CExprValue right = stack.back().Resolved();
  stack.pop_back();
  stack.pop_back();

  switch (step.m_op) {
    case CExprInstruction::kPower:
    case CExprInstruction::kMultiply:
    case CExprInstruction::kDivide:
    case CExprInstruction::kModulo: {
      // All four of these operators need numeric operands on both sides; there is no text or
      // boolean form.
      if (!left.IsNumeric() || !right.IsNumeric()) return FailAt(kExprErrOperandNotNumber, step, token);
      double l = left.GetNumber(), r = right.GetNumber(), value;
      if (step.m_op == CExprInstruction::kPower)
        value = std::pow(l, r);
      else if (step.m_op == CExprInstruction::kMultiply)
        value = l * r;
      else if (step.m_op == CExprInstruction::kDivide)
        value = l / r;
      else {
        // Whole-number remainder with the sign of the left operand. Kept in doubles, so
        // no operand is too large; a divisor that cuts to 0 gives NAN, as 0/0 does.
        double divisor = std::trunc(r);
        // The remainder works on truncated operands. For example, 7.9 % 2.5 becomes fmod(7, 2) =
        // 1, -7 % 2 gives -1, and 5 % 0.4 has divisor 0 and gives NAN.
        value = divisor == 0 ? std::numeric_limits<double>::quiet_NaN() : std::fmod(std::trunc(l), divisor);
      }
      stack.push_back(CExprValue::Number(value));
      return true;
    }
    case CExprInstruction::kAdd:
    case CExprInstruction::kSubtract: {
      // The message names the operation by word, not by its token, with the spelling the existing
      // messages use.
      CString name(step.m_op == CExprInstruction::kAdd ? _T("Addition") : _T("Substraction"));
      // Booleans are tested before the numeric check, so TRUE+1 reports the boolean error, not the
      // string one.
      if (left.IsBoolean() || right.IsBoolean()) return FailAt(kExprErrBooleanArithmetic, step, name);
      if (!left.IsNumeric() || !right.IsNumeric()) return FailAt(kExprErrStringArithmetic, step, name);
      double l = left.GetNumber(), r = right.GetNumber();
      stack.push_back(CExprValue::Number(step.m_op == CExprInstruction::kAdd ? l + r : l - r));
      return true;
    }
    case CExprInstruction::kAnd:
    case CExprInstruction::kOr: {
      // Both operands were evaluated before this step, so AND and OR do not short-circuit, and
      // each side must be boolean.
      if (!left.IsBoolean() || !right.IsBoolean()) return FailAt(kExprErrLogicalOperands, step, token);
      bool l = left.GetBoolean(), r = right.GetBoolean();
      stack.push_back(CExprValue::Boolean(step.m_op == CExprInstruction::kAnd ? (l && r) : (l || r)));
      return true;
    }
    default:
      // The remaining operations are comparisons, and each pushes a boolean result.
      stack.push_back(CExprValue::Boolean(Compare(step, left, right)));
      return true;
  }
}
