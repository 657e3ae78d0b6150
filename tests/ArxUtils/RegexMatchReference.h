// The pattern matcher as it was first written: a recursive backtracking matcher whose time grows
// with the product of the repeats. Kept only as the reference for the results of the one in
// ArxUtils, which must give the same answer and captures for every pattern and text.
#pragma once
#include "afx.h"
#include "standin_cstring.h"
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace regexreference {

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

class Matcher {
 public:
  using Next = std::function<bool(size_t)>;

  Matcher(const std::wstring& text, int groupCount)
      : m_t(text), m_captures(static_cast<size_t>(groupCount), Unset()) {}

  bool matchAt(const Sequence& pattern, size_t start) {
    std::fill(m_captures.begin(), m_captures.end(), Unset());
    return sequence(pattern, 0, start, [](size_t) { return true; });
  }

  std::wstring captured(int group) const {
    auto c = m_captures[static_cast<size_t>(group)];
    return c == Unset() ? std::wstring() : m_t.substr(c.first, c.second - c.first);
  }

 private:
  static std::pair<size_t, size_t> Unset() { return {std::wstring::npos, std::wstring::npos}; }

  // Matches pattern[i..] at pos, then whatever next requires of the rest of the text.
  bool sequence(const Sequence& pattern, size_t i, size_t pos, const Next& next) {
    if (i == pattern.size()) return next(pos);
    const Element& e = pattern[i];
    Next rest = [&, i](size_t p) { return sequence(pattern, i + 1, p, next); };
    if (e.kind == Element::Group) {
      if (e.repeat == Element::Once) return group(e, pos, rest);
      return repeatGroup(e, 0, pos, rest);
    }
    if (e.repeat == Element::Once) return pos < m_t.size() && e.accepts(m_t[pos]) && rest(pos + 1);
    // A repeated single character: take the longest run, then give back one at a time.
    size_t least = pos + (e.repeat == Element::Plus ? 1 : 0);
    size_t most = pos;
    while (most < m_t.size() && e.accepts(m_t[most])) ++most;
    if (most < least) return false;
    for (size_t end = most;; --end) {
      if (rest(end)) return true;
      if (end == least) return false;
    }
  }

  bool group(const Element& e, size_t pos, const Next& next) {
    return sequence(e.children, 0, pos, [&, pos](size_t end) {
      auto& slot = m_captures[static_cast<size_t>(e.group)];
      auto saved = slot;
      slot = {pos, end};
      if (next(end)) return true;
      slot = saved;
      return false;
    });
  }

  // Greedy repetition of a group: one more round first, stopping when a round takes nothing.
  bool repeatGroup(const Element& e, size_t rounds, size_t pos, const Next& next) {
    size_t least = e.repeat == Element::Plus ? 1 : 0;
    bool more = group(e, pos, [&, rounds, pos](size_t end) {
      if (end == pos) return rounds + 1 >= least && next(end);
      return repeatGroup(e, rounds + 1, end, next);
    });
    return more || (rounds >= least && next(pos));
  }

  const std::wstring& m_t;
  std::vector<std::pair<size_t, size_t>> m_captures;
};

// The matcher's results before it was made linear: the reference the table test compares with.
inline BOOL regexMatch(CString text, CString pattern, CStringArray* groups) {
  if (text.IsEmpty() || pattern.IsEmpty()) return FALSE;
  if (groups) groups->RemoveAll();
  std::wstring wideText = standin::str(CStringW(text));
  std::wstring widePattern = standin::str(CStringW(pattern));
  Sequence parsed;
  int groupCount = 0;
  if (!PatternParser(widePattern).parse(&parsed, &groupCount)) return FALSE;
  Matcher matcher(wideText, groupCount);
  for (size_t start = 0; start <= wideText.size(); ++start) {
    if (!matcher.matchAt(parsed, start)) continue;
    if (groups)
      for (int g = 0; g < groupCount; ++g) groups->Add(CString(CStringW(matcher.captured(g).c_str())));
    return TRUE;
  }
  return FALSE;
}

}  // namespace regexreference
