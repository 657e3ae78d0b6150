// A small backtracking matcher for the field-code patterns. The pattern is parsed into a tree
// of elements, compiled to a program and tried at each start position; repetitions are greedy
// and give back characters only as the rest of the pattern needs. Text and pattern are matched as wide
// characters in both releases, so "." and classes take whole characters of multi-byte text.
#include "RegexMatch.h"
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Element {
  enum Kind { Literal, Any, Class, Group } kind = Literal;
  enum Repeat { Once, Star, Plus } repeat = Once;
  wchar_t ch = 0;
  std::vector<std::pair<wchar_t, wchar_t>> ranges;  // Class: inclusive ranges
  std::vector<Element> children;                    // Group: the enclosed pattern
  int group = -1;                                   // Group: number by opening brace

  bool accepts(wchar_t c) const {
    switch (kind) {
      case Literal:
        return c == ch;
      case Any:
        return true;
      case Class:
        for (const auto& r : ranges)
          if (c >= r.first && c <= r.second) return true;
        return false;
      case Group:
        break;
    }
    return false;
  }
};

using Sequence = std::vector<Element>;

class PatternParser {
 public:
  explicit PatternParser(const std::wstring& pattern) : m_p(pattern) {}

  bool parse(Sequence* out, int* groupCount) {
    if (!sequence(out) || m_i != m_p.size()) return false;
    *groupCount = m_groups;
    return true;
  }

 private:
  // <sequence> = { <element> [ "*" | "+" ] }, ending at "}" or at the end of the pattern
  bool sequence(Sequence* out) {
    while (m_i < m_p.size() && m_p[m_i] != L'}') {
      Element e;
      if (!element(&e)) return false;
      if (m_i < m_p.size() && (m_p[m_i] == L'*' || m_p[m_i] == L'+')) {
        e.repeat = m_p[m_i] == L'*' ? Element::Star : Element::Plus;
        ++m_i;
      }
      out->push_back(std::move(e));
    }
    return true;
  }

  // <element> = "{" <sequence> "}" | "[" <class> "]" | "." | "\" <any> | <any but * + { } [>
  bool element(Element* e) {
    wchar_t c = m_p[m_i];
    switch (c) {
      case L'*':
      case L'+':
        return false;  // nothing to repeat
      case L'{': {
        ++m_i;
        e->kind = Element::Group;
        e->group = m_groups++;
        if (!sequence(&e->children) || m_i >= m_p.size()) return false;  // unclosed group
        ++m_i;
        return true;
      }
      case L'[':
        ++m_i;
        e->kind = Element::Class;
        return classBody(e);
      case L'.':
        ++m_i;
        e->kind = Element::Any;
        return true;
      default:
        e->kind = Element::Literal;
        return literal(&e->ch);
    }
  }

  // <class> = <item> { <item> }, <item> = <char> [ "-" <char> ]; a "-" first or last is itself
  bool classBody(Element* e) {
    while (m_i < m_p.size() && m_p[m_i] != L']') {
      wchar_t lo = 0, hi = 0;
      if (!literal(&lo)) return false;
      hi = lo;
      if (m_i + 1 < m_p.size() && m_p[m_i] == L'-' && m_p[m_i + 1] != L']') {
        ++m_i;
        if (!literal(&hi) || hi < lo) return false;
      }
      e->ranges.emplace_back(lo, hi);
    }
    if (m_i >= m_p.size() || e->ranges.empty()) return false;  // unclosed or empty class
    ++m_i;
    return true;
  }

  // A character, or a backslash and the character it escapes.
  bool literal(wchar_t* c) {
    if (m_p[m_i] == L'\\') {
      if (++m_i >= m_p.size()) return false;  // a lone backslash at the end
    }
    *c = m_p[m_i++];
    return true;
  }

  const std::wstring& m_p;
  size_t m_i = 0;
  int m_groups = 0;
};

// The pattern as a program for a backtracking machine. Its order of trying alternatives is the
// order of the recursive definition: a repeat takes one more first, then gives back.
struct Instruction {
  enum Op { Char, Split, Jump, Save, Mark, IfEmpty, Match } op;
  const Element* element = nullptr;  // Char: the element that tests the character
  size_t x = 0;                      // Split: tried first; Jump, IfEmpty: target; Save: slot
  size_t y = 0;                      // Split: tried second; Mark, IfEmpty: round register
};

// A repeated group keeps where its round began (a register), so that a round that takes nothing
// ends the repeat instead of looping.
class Compiler {
 public:
  std::vector<Instruction> compile(const Sequence& pattern, size_t* registers) {
    sequence(pattern);
    emit({Instruction::Match});
    *registers = m_registers;
    return std::move(m_program);
  }

 private:
  size_t emit(Instruction i) {
    m_program.push_back(i);
    return m_program.size() - 1;
  }
  void sequence(const Sequence& pattern) {
    for (const Element& e : pattern) element(e);
  }
  void element(const Element& e) {
    if (e.kind != Element::Group) {
      if (e.repeat != Element::Star) emit({Instruction::Char, &e});
      if (e.repeat == Element::Once) return;
      size_t loop = emit({Instruction::Split});
      m_program[loop].x = loop + 1;
      emit({Instruction::Char, &e});
      emit({Instruction::Jump, nullptr, loop});
      m_program[loop].y = m_program.size();
      return;
    }
    if (e.repeat == Element::Once) {
      round(e, nullptr);
      return;
    }
    size_t reg = m_registers++;
    std::vector<size_t> exits;
    // "+": the first round is not optional.
    if (e.repeat == Element::Plus) exits.push_back(round(e, &reg));
    size_t loop = emit({Instruction::Split});
    m_program[loop].x = loop + 1;
    exits.push_back(round(e, &reg));
    emit({Instruction::Jump, nullptr, loop});
    m_program[loop].y = m_program.size();
    for (size_t i : exits) m_program[i].x = m_program.size();
  }
  // One pass over a group; for a repeated one, the index of its IfEmpty to patch.
  size_t round(const Element& e, const size_t* reg) {
    if (reg) emit({Instruction::Mark, nullptr, 0, *reg});
    emit({Instruction::Save, nullptr, 2 * static_cast<size_t>(e.group)});
    sequence(e.children);
    emit({Instruction::Save, nullptr, 2 * static_cast<size_t>(e.group) + 1});
    return reg ? emit({Instruction::IfEmpty, nullptr, 0, *reg}) : 0;
  }

  std::vector<Instruction> m_program;
  size_t m_registers = 0;
};

// Runs the program depth first. Whether the rest of the pattern matches from a state depends
// only on the instruction, the position and the round registers, never on the captures: a
// state that failed once fails again, so it is tried once in the whole search. That keeps the
// patterns without repeated groups linear in the text, however many repeats they hold.
class Matcher {
 public:
  Matcher(const std::wstring& text, const Sequence& pattern, int groupCount)
      : m_t(text), m_captures(2 * static_cast<size_t>(groupCount), kUnset) {
    m_program = Compiler().compile(pattern, &m_registerCount);
    m_registers.assign(m_registerCount, kUnset);
    if (m_registerCount == 0) m_tried.assign(m_program.size() * (m_t.size() + 1), false);
  }

  bool matchAt(size_t start) {
    std::vector<Frame> stack{{Frame::Branch, 0, start}};
    while (!stack.empty()) {
      Frame f = stack.back();
      stack.pop_back();
      switch (f.kind) {
        case Frame::Capture:
          m_captures[f.a] = f.b;
          continue;
        case Frame::Register:
          m_registers[f.a] = f.b;
          continue;
        case Frame::Branch:
          if (run(f.a, f.b, stack)) return true;
          continue;
      }
    }
    return false;
  }

  std::wstring captured(int group) const {
    size_t from = m_captures[2 * static_cast<size_t>(group)];
    size_t to = m_captures[2 * static_cast<size_t>(group) + 1];
    return from == kUnset || to == kUnset ? std::wstring() : m_t.substr(from, to - from);
  }

 private:
  static constexpr size_t kUnset = std::wstring::npos;
  // What to undo or try when a path fails: a branch to try, or a capture or register to restore.
  struct Frame {
    enum Kind { Branch, Capture, Register } kind;
    size_t a, b;
  };

  // Follows one path from (pc, pos); alternatives and undo steps go on the stack.
  bool run(size_t pc, size_t pos, std::vector<Frame>& stack) {
    for (;;) {
      if (!firstVisit(pc, pos)) return false;
      const Instruction& in = m_program[pc];
      switch (in.op) {
        case Instruction::Char:
          if (pos >= m_t.size() || !in.element->accepts(m_t[pos])) return false;
          ++pc;
          ++pos;
          break;
        case Instruction::Split:
          stack.push_back({Frame::Branch, in.y, pos});
          pc = in.x;
          break;
        case Instruction::Jump:
          pc = in.x;
          break;
        case Instruction::Save:
          stack.push_back({Frame::Capture, in.x, m_captures[in.x]});
          m_captures[in.x] = pos;
          ++pc;
          break;
        case Instruction::Mark:
          stack.push_back({Frame::Register, in.y, m_registers[in.y]});
          m_registers[in.y] = pos;
          ++pc;
          break;
        case Instruction::IfEmpty: {
          size_t began = m_registers[in.y];
          stack.push_back({Frame::Register, in.y, began});
          m_registers[in.y] = kUnset;
          pc = began == pos ? in.x : pc + 1;
          break;
        }
        case Instruction::Match:
          return true;
      }
    }
  }

  bool firstVisit(size_t pc, size_t pos) {
    if (m_registerCount == 0) {
      size_t at = pc * (m_t.size() + 1) + pos;
      if (m_tried[at]) return false;
      m_tried[at] = true;
      return true;
    }
    std::vector<size_t> state{pc, pos};
    state.insert(state.end(), m_registers.begin(), m_registers.end());
    return m_triedWithRounds.insert(std::move(state)).second;
  }

  const std::wstring& m_t;
  std::vector<Instruction> m_program;
  size_t m_registerCount = 0;
  std::vector<size_t> m_captures;
  std::vector<size_t> m_registers;
  std::vector<bool> m_tried;
  std::set<std::vector<size_t>> m_triedWithRounds;
};

}  // namespace

BOOL regexMatch(CString text, CString pattern, CStringArray* groups) {
  if (text.IsEmpty() || pattern.IsEmpty()) return FALSE;
  if (groups) groups->RemoveAll();
  const CStringW textW(text), patternW(pattern);
  std::wstring wideText(textW.GetString(), static_cast<size_t>(textW.GetLength()));
  std::wstring widePattern(patternW.GetString(), static_cast<size_t>(patternW.GetLength()));
  Sequence parsed;
  int groupCount = 0;
  if (!PatternParser(widePattern).parse(&parsed, &groupCount)) return FALSE;
  Matcher matcher(wideText, parsed, groupCount);
  for (size_t start = 0; start <= wideText.size(); ++start) {
    if (!matcher.matchAt(start)) continue;
    if (groups)
      for (int g = 0; g < groupCount; ++g) groups->Add(CString(CStringW(matcher.captured(g).c_str())));
    return TRUE;
  }
  return FALSE;
}
