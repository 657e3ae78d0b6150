// CExpressionEngine, functions: the 27 built-ins with their argument rules, the aggregates
// over cells and ranges, and ACAD_FIELD's nested field code.
#include "ExpressionEngine.h"
#include "ExpressionText.h"
#include "ExpressionTokens.h"
#include <algorithm>
#include <cmath>

// Running sum, count and extremes of an aggregate. The count is a double: ranges that name
// ranges count every path, and paths can outnumber any integer.
struct CExpressionEngine::CAggregate {
  double m_sum = 0;
  double m_min = 0;
  double m_max = 0;
  double m_count = 0;

  // The empty text counts as 0; any other value must be numeric.
  bool Take(const CExprValue& value, double* pNumber) {
    double number = 0;
    if (!value.IsEmptyText()) {
      if (!value.IsNumeric()) return false;
      number = value.GetNumber();
    }
    TakeNumber(number);
    *pNumber = number;
    return true;
  }

  void TakeNumber(double number) {
    if (m_count == 0)
      m_min = m_max = number;
    else if (numberGreater(number, m_max))
      m_max = number;
    else if (numberLess(number, m_min))
      m_min = number;
    m_sum += number;
    ++m_count;
  }

  // The values of a range taken once already by this aggregate, taken again. After a value
  // is taken the maximum is never more than the tolerance below it (and the minimum never
  // more than the tolerance above), so taking it again leaves both as they are.
  void Repeat(double sum, double count) {
    m_sum += sum;
    m_count += count;
  }
};

// The counts of the function's row in the table, checked before it runs; the table is
// refused at compile time when a bound has no message here.
bool CExpressionEngine::CheckArgumentCount(const CExprInstruction& step, const CArguments& args) {
  static const ExprErrorCode kAtLeast[] = {kExprOk, kExprErrAtLeastOneArgument, kExprErrAtLeastTwoArguments,
                                           kExprErrAtLeastThreeArguments};
  static const ExprErrorCode kOnly[] = {kExprOk, kExprErrOnlyOneArgument, kExprErrOnlyTwoArguments,
                                        kExprErrOnlyThreeArguments};
  const CExprFunction& function = ExpressionFunctionTable[step.m_operand];
  const CString& name = m_tokens[step.m_token];
  const int count = static_cast<int>(args.size());
  if (count < function.m_minArguments) {
    // An aggregate's one argument may be a cell or a range that holds its operands.
    const bool loneVariable =
        function.m_bLoneVariable && count == 1 && args[0].GetKind() == CExprValue::kReference;
    if (!loneVariable)
      return FailAt(function.m_bLoneVariable ? kExprErrAtLeastTwoOperands : kAtLeast[function.m_minArguments],
                    step, name);
  }
  if (function.m_maxArguments != kNoArgumentLimit && count > function.m_maxArguments)
    return FailAt(kOnly[function.m_maxArguments], step, name);
  return true;
}

// A cell reference whose cell is empty is an undefined variable for the text and number
// functions; the last written argument is looked at first.
bool CExpressionEngine::CheckDefined(const CExprInstruction& step, const CArguments& args) {
  for (size_t i = args.size(); i-- > 0;) {
    if (args[i].GetKind() == CExprValue::kReference && args[i].IsEmptyText())
      return FailAt(kExprErrVariableNotDefined, step, args[i].GetName());
  }
  return true;
}

// The cells of a range, and of every range a cell of it names in turn. A range already
// being walked is not walked again: a cell naming it counts as its text. A range this
// aggregate has walked before adds what it gave then, so that ranges naming the same range
// (at every link of a chain) cost their cells once, not once per path.
bool CExpressionEngine::WalkRange(const CExprInstruction& step, const CExprVariable* pRange,
                                  CAggregate& aggregate) {
  if (pRange->m_walk == m_walks) {
    aggregate.Repeat(pRange->m_walkSum, pRange->m_walkCount);
    return true;
  }
  struct CFrame {
    const CExprVariable* m_pRange;
    size_t m_next;
    double m_sum;  // what the range has given so far, for a later meeting
    double m_count;
  };
  // Ranges seldom name ranges many deep: the frames fit a block on the machine stack.
  CInlineArena<CFrame, 16> arena;
  std::pmr::vector<CFrame> frames(&arena);
  frames.reserve(8);
  auto enter = [this, &frames](const CExprVariable* pEntered) {
    pEntered->m_bExpanding = true;
    pEntered->m_walk = m_walks;
    frames.push_back(CFrame{pEntered, 0, 0, 0});
  };
  auto unwind = [&frames]() {
    for (const CFrame& frame : frames) frame.m_pRange->m_bExpanding = false;
    frames.clear();
  };
  enter(pRange);
  while (!frames.empty()) {
    CFrame& frame = frames.back();
    if (frame.m_next == frame.m_pRange->m_cells.GetCount()) {
      const CExprVariable* pDone = frame.m_pRange;
      pDone->m_bExpanding = false;
      pDone->m_walkSum = frame.m_sum;
      pDone->m_walkCount = frame.m_count;
      frames.pop_back();
      if (!frames.empty()) {
        frames.back().m_sum += pDone->m_walkSum;
        frames.back().m_count += pDone->m_walkCount;
      }
      continue;
    }
    LPCTSTR text = frame.m_pRange->m_cells.GetAt(frame.m_next++);
    if (!*text) continue;
    double number = 0;
    // Most cells hold numbers: those are read in place, without a string of their own.
    bool numeric = readShortNumericText(text, &number);
    if (!numeric && isNumericText(text)) {
      number = parseNumericText(text);
      numeric = true;
    }
    if (numeric) {
      aggregate.TakeNumber(number);
      frame.m_sum += number;
      ++frame.m_count;
      continue;
    }
    // Any other text may name a cell or a range.
    const CString cell(text);
    CExprValue value = CExprValue::Text(&cell);
    const CExprVariable* pNamed = LookUpVariable(cell);
    if (pNamed != nullptr && pNamed->m_bRange && pNamed->m_walk != m_walks) {
      enter(pNamed);
      continue;
    }
    if (pNamed != nullptr && pNamed->m_bRange && !pNamed->m_bExpanding) {
      frame.m_sum += pNamed->m_walkSum;
      frame.m_count += pNamed->m_walkCount;
      aggregate.Repeat(pNamed->m_walkSum, pNamed->m_walkCount);
      continue;
    }
    if (pNamed != nullptr && !pNamed->m_bRange) value = pNamed->GetValue();
    if (!aggregate.Take(value, &number)) {
      unwind();
      return FailAt(kExprErrNumericOperandsOnly, step, m_tokens[step.m_token]);
    }
    frame.m_sum += number;
    ++frame.m_count;
  }
  return true;
}

bool CExpressionEngine::Aggregate(const CExprInstruction& step, const CArguments& args, CExprValue* pResult) {
  const CString& name = m_tokens[step.m_token];
  CAggregate aggregate;
  ++m_walks;
  for (size_t i = args.size(); i-- > 0;) {
    const CExprValue& arg = args[i];
    if (arg.GetKind() == CExprValue::kReference && arg.GetVariable()->m_bRange) {
      if (!WalkRange(step, arg.GetVariable(), aggregate)) return false;
    } else if (double number = 0; !aggregate.Take(arg.Resolved(), &number))
      return FailAt(kExprErrNumericOperandsOnly, step, name);
  }
  // A range outside its table has no cells: nothing to add, average or compare.
  if (aggregate.m_count == 0) return FailAt(kExprErrNoValues, step, name);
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
  return true;
}

CExprValue CExpressionEngine::EvaluateAcadFieldArgument(const CExprValue& argument) {
  // The formula page writes the nested code with U+001F between its characters, so that
  // the host does not take it for a child field of the formula.
  CString code = argument.GetText();
  if (code.Find(kFieldSeparator) > 0) {
    code.Remove(kFieldSeparator);
    return CExprValue::OwnText(EvaluateAcadField(code));
  }
  return CExprValue::OwnText(code);
}

namespace {

// The first character's UTF-16 code unit (wide text is UTF-16).
int firstUtf16Unit(const CString& text) {
  CStringW wide = CStringW(text);
  return wide.IsEmpty() ? 0 : static_cast<int>(static_cast<unsigned short>(wide[0]));
}

// The arguments down to the marker, in written order on the stack: the index of the first. String
// constants lose their mark but stay texts, never names of cells.
size_t takeArguments(std::pmr::vector<CExprValue>& stack) {
  size_t first = stack.size();
  while (first > 0 && stack[first - 1].GetKind() != CExprValue::kArgumentStart) --first;
  for (size_t i = first; i < stack.size(); ++i) stack[i].Unquote();
  return first;
}

}  // namespace

bool CExpressionEngine::EvaluateFunction(const CExprInstruction& step, CValueStack& stack) {
  if (step.m_operand < 0 || step.m_operand >= kFunctionCount)
    return FailAt(kExprErrUnsupportedFunction, step, m_tokens[step.m_token]);
  const size_t first = takeArguments(stack);
  const CArguments args = {stack.data() + first, stack.size() - first};
  CExprValue result;
  if (!CheckArgumentCount(step, args) || !ApplyFunction(step, args, &result)) return false;
  // The arguments and their marker give way to the result.
  stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(first > 0 ? first - 1 : 0), stack.end());
  stack.push_back(result);
  return true;
}

bool CExpressionEngine::ApplyFunction(const CExprInstruction& step, const CArguments& args,
                                      CExprValue* pResult) {
  const CString& name = m_tokens[step.m_token];
  switch (step.m_operand) {
    case kFnAvg:
    case kFnMax:
    case kFnMin:
    case kFnSum:
      return Aggregate(step, args, pResult);
    case kFnAcos:
    case kFnAsin:
    case kFnAtan:
      return FailAt(kExprErrNotImplemented, step, name);
    default:
      break;
  }
  // The others refuse an empty cell among their arguments, also in the branch IF does not choose.
  if (!CheckDefined(step, args)) return false;
  switch (step.m_operand) {
    case kFnAbs:
    case kFnCos:
    case kFnFixed:
    case kFnHex:
    case kFnLog:
    case kFnSin:
    case kFnSqrt:
    case kFnTan:
      return MathFunction(step, args, pResult);
    case kFnRound:
    case kFnRoundUp:
    case kFnRoundDown:
      return RoundFunction(step, args, pResult);
    case kFnAsc:
    case kFnLcase:
    case kFnUcase:
    case kFnAcadField:
    case kFnLeft:
    case kFnRight:
    case kFnMid:
    case kFnSubstitute:
      return TextFunction(step, args, pResult);
    case kFnIf: {
      CExprValue condition = args[0].Resolved();
      if (!condition.IsBoolean()) return FailAt(kExprErrBooleanCondition, step, name);
      *pResult = condition.GetBoolean() ? args[1].Resolved() : args[2].Resolved();
      return true;
    }
    default:
      return FailAt(kExprErrUnsupportedFunction, step, name);
  }
}

// HEX takes a number like the others here, and answers "not implemented".
bool CExpressionEngine::MathFunction(const CExprInstruction& step, const CArguments& args,
                                     CExprValue* pResult) {
  CExprValue value = args[0].Resolved();
  if (!value.IsNumeric()) return FailAt(kExprErrOperatesOnNumeric, step, m_tokens[step.m_token]);
  double x = value.GetNumber(), y = 0;
  switch (step.m_operand) {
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
      return FailAt(kExprErrNotImplemented, step, m_tokens[step.m_token]);
  }
  *pResult = CExprValue::Number(y);
  return true;
}

bool CExpressionEngine::RoundFunction(const CExprInstruction& step, const CArguments& args,
                                      CExprValue* pResult) {
  CExprValue digits = args[1].Resolved();
  if (!digits.IsNumeric()) return FailAt(kExprErrNumericLength, step, m_tokens[step.m_token]);
  // The number itself is not checked: whatever the C runtime reads from it counts.
  CExprValue number = args[0].Resolved();
  double x =
      number.GetKind() == CExprValue::kNumber ? number.GetNumber() : _tcstod(number.GetText(), nullptr);
  int d = digits.GetInteger();
  double y = step.m_operand == kFnRound
                 ? roundToDigits(x, d)
                 : (step.m_operand == kFnRoundUp ? roundUpToDigits(x, d) : roundDownToDigits(x, d));
  *pResult = CExprValue::Number(y);
  return true;
}

bool CExpressionEngine::TextFunction(const CExprInstruction& step, const CArguments& args,
                                     CExprValue* pResult) {
  const int index = step.m_operand;
  const CString& name = m_tokens[step.m_token];
  switch (index) {
    case kFnAsc: {
      CString text = args[0].Resolved().GetText();
      if (text.IsEmpty()) return FailAt(kExprErrCharOperand, step, name);
      *pResult = CExprValue::Number(firstUtf16Unit(text));
      return true;
    }
    case kFnLcase:
    case kFnUcase: {
      CString text = args[0].Resolved().GetText();
      *pResult = CExprValue::OwnText(index == kFnLcase ? text.MakeLower() : text.MakeUpper());
      return true;
    }
    case kFnAcadField:
      *pResult = EvaluateAcadFieldArgument(args[0].Resolved());
      return true;
    case kFnLeft:
    case kFnRight: {
      CExprValue length = args[1].Resolved();
      if (!length.IsNumeric()) return FailAt(kExprErrNumericLength, step, name);
      int n = length.GetInteger();
      CString text = args[0].Resolved().GetText();
      *pResult = CExprValue::OwnText(n < 0 ? CString() : (index == kFnLeft ? text.Left(n) : text.Right(n)));
      return true;
    }
    case kFnMid: {
      CExprValue start = args[1].Resolved(), length = args[2].Resolved();
      if (!start.IsNumeric() || !length.IsNumeric()) return FailAt(kExprErrNumericLengths, step, name);
      int from = std::max(start.GetInteger(), 1);
      *pResult = CExprValue::OwnText(args[0].Resolved().GetText().Mid(from - 1, length.GetInteger()));
      return true;
    }
    case kFnSubstitute: {
      CString text = args[0].Resolved().GetText();
      text.Replace(args[1].Resolved().GetText(), args[2].Resolved().GetText());
      *pResult = CExprValue::OwnText(text);
      return true;
    }
    default:
      return FailAt(kExprErrUnsupportedFunction, step, name);
  }
}
