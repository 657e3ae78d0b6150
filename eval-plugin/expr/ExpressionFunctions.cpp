// CExpressionEngine, functions: the 27 built-ins with their argument rules, the aggregates
// over cells and ranges, and ACAD_FIELD's nested field code.
#include "ExpressionEngine.h"
#include "ExpressionText.h"
#include "ExpressionTokens.h"
#include <algorithm>
#include <cmath>

// Running sum, count and extremes of an aggregate.
struct CExpressionEngine::CAggregate {
  double m_sum = 0;
  double m_min = 0;
  double m_max = 0;
  int m_count = 0;

  // The empty text counts as 0; any other value must be numeric.
  BOOL Take(const CExprValue& value) {
    double number = 0;
    if (!value.IsEmptyText()) {
      if (!value.IsNumeric()) return FALSE;
      number = value.GetNumber();
    }
    if (m_count == 0)
      m_min = m_max = number;
    else if (numberGreater(number, m_max))
      m_max = number;
    else if (numberLess(number, m_min))
      m_min = number;
    m_sum += number;
    ++m_count;
    return TRUE;
  }
};

BOOL CExpressionEngine::CheckCount(const CExprInstruction& step, int count, int wanted) {
  const CString& name = m_tokens[step.m_token];
  static const ExprErrorCode tooFew[] = {EXPR_OK, EXPR_ERR_AT_LEAST_ONE_ARGUMENT,
                                         EXPR_ERR_AT_LEAST_TWO_ARGUMENTS, EXPR_ERR_AT_LEAST_THREE_ARGUMENTS};
  static const ExprErrorCode tooMany[] = {EXPR_OK, EXPR_ERR_ONLY_ONE_ARGUMENT, EXPR_ERR_ONLY_TWO_ARGUMENTS,
                                          EXPR_ERR_ONLY_THREE_ARGUMENTS};
  if (count < wanted) return FailAt(tooFew[wanted], step, name);
  if (count > wanted) return FailAt(tooMany[wanted], step, name);
  return TRUE;
}

// A cell reference whose cell is empty is an undefined variable for the text and number
// functions; the last written argument is looked at first.
BOOL CExpressionEngine::CheckDefined(const CExprInstruction& step, const CValueStack& args) {
  for (size_t i = args.size(); i-- > 0;) {
    if (args[i].GetKind() == CExprValue::kReference && args[i].IsEmptyText())
      return FailAt(EXPR_ERR_VARIABLE_NOT_DEFINED, step, args[i].GetName());
  }
  return TRUE;
}

// The cells of a range, and of every range a cell of it names in turn. A range already
// being walked is not walked again: a cell naming it counts as its text.
BOOL CExpressionEngine::WalkRange(const CExprInstruction& step, const CExprVariable* pRange,
                                  CAggregate& aggregate) {
  struct CFrame {
    const CExprVariable* m_pRange;
    size_t m_next;
  };
  std::vector<CFrame> frames;
  auto unwind = [&frames]() {
    for (const CFrame& frame : frames) frame.m_pRange->m_bExpanding = FALSE;
    frames.clear();
  };
  pRange->m_bExpanding = TRUE;
  frames.push_back(CFrame{pRange, 0});
  while (!frames.empty()) {
    CFrame& frame = frames.back();
    if (frame.m_next == frame.m_pRange->m_cells.size()) {
      frame.m_pRange->m_bExpanding = FALSE;
      frames.pop_back();
      continue;
    }
    const CString& cell = frame.m_pRange->m_cells[frame.m_next++];
    if (cell.IsEmpty()) continue;
    CExprValue value = CExprValue::Text(&cell);
    if (!isNumericText(cell)) {
      const CExprVariable* pNamed = LookUpVariable(cell);
      if (pNamed != nullptr && pNamed->m_bRange && !pNamed->m_bExpanding) {
        pNamed->m_bExpanding = TRUE;
        frames.push_back(CFrame{pNamed, 0});
        continue;
      }
      if (pNamed != nullptr && !pNamed->m_bRange) value = pNamed->GetValue();
    }
    if (!aggregate.Take(value)) {
      unwind();
      return FailAt(EXPR_ERR_NUMERIC_OPERANDS_ONLY, step, m_tokens[step.m_token]);
    }
  }
  return TRUE;
}

BOOL CExpressionEngine::Aggregate(const CExprInstruction& step, const CValueStack& args,
                                  CExprValue* pResult) {
  const CString& name = m_tokens[step.m_token];
  if (args.empty() || (args.size() == 1 && args[0].GetKind() != CExprValue::kReference))
    return FailAt(EXPR_ERR_AT_LEAST_TWO_OPERANDS, step, name);
  CAggregate aggregate;
  for (size_t i = args.size(); i-- > 0;) {
    const CExprValue& arg = args[i];
    if (arg.GetKind() == CExprValue::kReference && arg.GetVariable()->m_bRange) {
      if (!WalkRange(step, arg.GetVariable(), aggregate)) return FALSE;
    } else if (!aggregate.Take(arg.Resolved()))
      return FailAt(EXPR_ERR_NUMERIC_OPERANDS_ONLY, step, name);
  }
  // A range outside its table has no cells: nothing to add, average or compare.
  if (aggregate.m_count == 0) return FailAt(EXPR_ERR_NO_VALUES, step, name);
  switch (step.m_operand) {
    case kFnSum:
      *pResult = CExprValue::Number(aggregate.m_sum);
      break;
    case kFnAvg:
      *pResult = CExprValue::Number(aggregate.m_sum / aggregate.m_count);
      break;
    case kFnMax:
      *pResult = CExprValue::Number(aggregate.m_max);
      break;
    default:
      *pResult = CExprValue::Number(aggregate.m_min);
      break;
  }
  return TRUE;
}

CExprValue CExpressionEngine::EvaluateAcadFieldArgument(const CExprValue& argument) {
  // The formula page writes the nested code with U+001F between its characters, so that
  // the host does not take it for a child field of the formula.
  CString code = argument.GetText();
  if (code.Find(EXPR_FIELD_SEPARATOR) > 0) {
    code.Remove(EXPR_FIELD_SEPARATOR);
    return CExprValue::OwnText(EvaluateAcadField(code));
  }
  return CExprValue::OwnText(code);
}

namespace {

// The first character's UTF-16 code unit.
int firstUtf16Unit(const CString& text) {
  CStringW wide = CStringW(text);
  unsigned long code = wide.IsEmpty() ? 0 : static_cast<unsigned long>(wide[0]);
  if (code > 0xFFFF) code = 0xD800 + ((code - 0x10000) >> 10);
  return static_cast<int>(code);
}

}  // namespace

BOOL CExpressionEngine::EvaluateFunction(const CExprInstruction& step, CValueStack& stack) {
  const CString& name = m_tokens[step.m_token];
  const int index = step.m_operand;
  if (index < 0 || index >= EXPR_FUNCTION_COUNT) return FailAt(EXPR_ERR_UNSUPPORTED_FUNCTION, step, name);

  // Arguments down to the marker, put back in written order; string constants lose their
  // mark but stay texts, never names of cells.
  CValueStack args;
  while (!stack.empty()) {
    CExprValue value = stack.back();
    stack.pop_back();
    if (value.GetKind() == CExprValue::kArgumentStart) break;
    args.push_back(value.Unquoted());
  }
  std::reverse(args.begin(), args.end());
  const int count = static_cast<int>(args.size());

  CExprValue result;
  switch (index) {
    case kFnAvg:
    case kFnMax:
    case kFnMin:
    case kFnSum:
      if (!Aggregate(step, args, &result)) return FALSE;
      break;
    case kFnAcos:
    case kFnAsin:
    case kFnAtan:
      return FailAt(EXPR_ERR_NOT_IMPLEMENTED, step, name);
    case kFnAbs:
    case kFnCos:
    case kFnFixed:
    case kFnHex:
    case kFnLog:
    case kFnSin:
    case kFnSqrt:
    case kFnTan: {
      if (!CheckCount(step, count, 1) || !CheckDefined(step, args)) return FALSE;
      CExprValue value = args[0].Resolved();
      if (!value.IsNumeric()) return FailAt(EXPR_ERR_OPERATES_ON_NUMERIC, step, name);
      double x = value.GetNumber(), y = 0;
      switch (index) {
        case kFnAbs:
          y = std::fabs(x);
          break;
        case kFnCos:
          y = std::cos(x);
          break;
        case kFnFixed:
          y = std::floor(x);
          break;
        case kFnLog:
          y = std::log10(x);
          break;
        case kFnSin:
          y = std::sin(x);
          break;
        case kFnSqrt:
          y = std::sqrt(x);
          break;
        case kFnTan:
          y = std::tan(x);
          break;
        default:
          return FailAt(EXPR_ERR_NOT_IMPLEMENTED, step, name);
      }
      result = CExprValue::Number(y);
      break;
    }
    case kFnAsc: {
      if (!CheckCount(step, count, 1) || !CheckDefined(step, args)) return FALSE;
      CString text = args[0].Resolved().GetText();
      if (text.IsEmpty()) return FailAt(EXPR_ERR_CHAR_OPERAND, step, name);
      result = CExprValue::Number(firstUtf16Unit(text));
      break;
    }
    case kFnLcase:
    case kFnUcase:
    case kFnAcadField: {
      if (!CheckCount(step, count, 1) || !CheckDefined(step, args)) return FALSE;
      CExprValue value = args[0].Resolved();
      if (index == kFnAcadField)
        result = EvaluateAcadFieldArgument(value);
      else {
        CString text = value.GetText();
        result = CExprValue::OwnText(index == kFnLcase ? text.MakeLower() : text.MakeUpper());
      }
      break;
    }
    case kFnLeft:
    case kFnRight: {
      if (!CheckCount(step, count, 2) || !CheckDefined(step, args)) return FALSE;
      CExprValue length = args[1].Resolved();
      if (!length.IsNumeric()) return FailAt(EXPR_ERR_NUMERIC_LENGTH, step, name);
      int n = length.GetInteger();
      CString text = args[0].Resolved().GetText();
      result = CExprValue::OwnText(n < 0 ? CString() : (index == kFnLeft ? text.Left(n) : text.Right(n)));
      break;
    }
    case kFnRound:
    case kFnRoundUp:
    case kFnRoundDown: {
      if (!CheckCount(step, count, 2) || !CheckDefined(step, args)) return FALSE;
      CExprValue digits = args[1].Resolved();
      if (!digits.IsNumeric()) return FailAt(EXPR_ERR_NUMERIC_LENGTH, step, name);
      // The number itself is not checked: whatever the C runtime reads from it counts.
      CExprValue number = args[0].Resolved();
      double x =
          number.GetKind() == CExprValue::kNumber ? number.GetNumber() : _tcstod(number.GetText(), nullptr);
      int d = digits.GetInteger();
      double y = index == kFnRound ? roundToDigits(x, d)
                                   : (index == kFnRoundUp ? roundUpToDigits(x, d) : roundDownToDigits(x, d));
      result = CExprValue::Number(y);
      break;
    }
    case kFnMid: {
      if (!CheckCount(step, count, 3) || !CheckDefined(step, args)) return FALSE;
      CExprValue start = args[1].Resolved(), length = args[2].Resolved();
      if (!start.IsNumeric() || !length.IsNumeric()) return FailAt(EXPR_ERR_NUMERIC_LENGTHS, step, name);
      int first = std::max(start.GetInteger(), 1);
      result = CExprValue::OwnText(args[0].Resolved().GetText().Mid(first - 1, length.GetInteger()));
      break;
    }
    case kFnIf: {
      // Every argument is resolved before the choice: an empty cell in either branch fails.
      if (!CheckCount(step, count, 3) || !CheckDefined(step, args)) return FALSE;
      CExprValue condition = args[0].Resolved();
      if (!condition.IsBoolean()) return FailAt(EXPR_ERR_BOOLEAN_CONDITION, step, name);
      result = condition.GetBoolean() ? args[1].Resolved() : args[2].Resolved();
      break;
    }
    case kFnSubstitute: {
      if (!CheckCount(step, count, 3) || !CheckDefined(step, args)) return FALSE;
      CString text = args[0].Resolved().GetText();
      text.Replace(args[1].Resolved().GetText(), args[2].Resolved().GetText());
      result = CExprValue::OwnText(text);
      break;
    }
    default:
      return FailAt(EXPR_ERR_UNSUPPORTED_FUNCTION, step, name);
  }
  stack.push_back(result);
  return TRUE;
}
