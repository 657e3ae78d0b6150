// regexMatch against the recursive matcher it replaced: the same answer and captures on a table
// of patterns and texts and on generated ones, and long texts that once took seconds.
#include "tchar_test.h"
#include "RegexMatch.h"
#include "RegexMatchReference.h"
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Outcome {
  bool matched;
  std::vector<std::string> groups;
  bool operator==(const Outcome& o) const { return matched == o.matched && groups == o.groups; }
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << (o.matched ? "match" : "no match");
  for (const std::string& g : o.groups) *os << " [" << g << "]";
}

template <typename Match>
Outcome run(Match match, const std::string& text, const std::string& pattern) {
  CStringArray groups;
  groups.Add(_T("stale"));
  Outcome o{match(T(text.c_str()), T(pattern.c_str()), &groups) != FALSE, {}};
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) o.groups.push_back(U(groups[i]));
  return o;
}

void expectSameAsReference(const std::string& text, const std::string& pattern) {
  SCOPED_TRACE("pattern " + pattern + " on " + text);
  EXPECT_EQ(run(regexMatch, text, pattern), run(regexreference::regexMatch, text, pattern));
}

// Patterns with every element and repeat, the product's own among them, each on every text.
// clang-format off
const char* const kPatterns[] = {
  R"(TABLE\({.*}\)\.{.*})",
  R"(TABLE\([<]*{[A-Z0-9a-z]+}[>]*\)\.{.*})",
  R"(%<\\_ObjHandle {[0-9a-zA-Z]+}>%)",
  "%lu{[0-9]+}", R"(%ct8\[{.*}\])",
  "{a*}ab", "{a+}{a+}", "{.*}{.*}{.*}c", "{a*}{b*}{a*}", "{a*b}*", "{{ab}+}ab",
  "{ab}+c", "{x}*y", "{{a*}*}b", "{a*}+", "{{a}*{b}*}*c", "{{a|b}+}", "a{}b",
  "{.}+{.}", "[ab]*{[bc]+}[a-c]*", R"({\(.*\)}+)", "{.+}+.",
};
const char* const kTexts[] = {
  "TABLE(<2A5>).B3", "=TABLE(<<2A5>>).Sum(A1:A3)", "TABLE()TABLE().", "TABLE(2A5)B3",
  R"(x%<\_ObjHandle 1F3a>%)", "%lu2%pr3", "%lu2%ct8[2]%ps[A,B]",
  "", "a", "b", "ab", "aab", "abab", "ababc", "ababab", "aaaa", "abcabc", "bbbc", "(a)(b)c",
  "y", "a|b|a", "cba", "xxxxxxxxc",
};
// clang-format on

TEST(RegexMatchAgainstReference, TableOfPatternsAndTexts) {
  for (const char* pattern : kPatterns)
    for (const char* text : kTexts) expectSameAsReference(text, pattern);
}

// Small random patterns over a small alphabet reach the corners no table names: repeats of
// groups that may take nothing, groups inside repeats, classes beside literals.
class PatternGenerator {
 public:
  explicit PatternGenerator(uint32_t seed) : m_state(seed) {}
  std::string text(size_t maxLength) {
    std::string t;
    for (size_t n = next(maxLength + 1); n > 0; --n) t += "abc"[next(3)];
    return t;
  }
  std::string sequence(int depth) {
    std::string p;
    for (size_t n = 1 + next(3); n > 0; --n) {
      switch (next(depth > 0 ? 6 : 4)) {
        case 0:
          p += "abc"[next(3)];
          break;
        case 1:
          p += '.';
          break;
        case 2:
          p += next(2) ? "[ab]" : "[b-c]";
          break;
        case 3:
          p += "abc"[next(3)];
          break;
        default:
          p += "{" + sequence(depth - 1) + "}";
          break;
      }
      p += "  *+"[next(4)];
      if (p.back() == ' ') p.pop_back();
    }
    return p;
  }

 private:
  size_t next(size_t bound) {
    m_state = m_state * 1664525u + 1013904223u;
    return (m_state >> 8) % bound;
  }
  uint32_t m_state;
};

// The reference takes time exponential in the text for repeats of repeats, so generated texts
// stay short and groups nest one level.
TEST(RegexMatchAgainstReference, GeneratedPatternsAndTexts) {
  PatternGenerator gen(20240611u);
  for (int i = 0; i < 2000; ++i) {
    std::string pattern = gen.sequence(1);
    for (int j = 0; j < 4; ++j) expectSameAsReference(gen.text(7), pattern);
  }
}

// Texts that took the recursive matcher seconds: each must finish at once (no repeat may give
// back characters to the same state twice). The answers are known without the reference.
TEST(RegexMatchLongText, ReleaseSixteenTableCellOnRepeatedCode) {
  CString text;
  for (int i = 0; i < 2000; ++i) text += _T("TABLE()");
  CStringArray groups;
  EXPECT_FALSE(regexMatch(text, _T("TABLE\\({.*}\\)\\.{.*}"), &groups));
  CString withDot = text + _T(".A1");
  ASSERT_TRUE(regexMatch(withDot, _T("TABLE\\({.*}\\)\\.{.*}"), &groups));
  ASSERT_EQ(groups.GetSize(), 2);
  EXPECT_EQ(groups[0].GetLength(), text.GetLength() - 7);
  EXPECT_EQ(U(groups[1]), "A1");
}

TEST(RegexMatchLongText, ThreeRepeatsWithoutAnEnd) {
  CString text(_T('a'), 20000);
  CStringArray groups;
  EXPECT_FALSE(regexMatch(text, _T("{.*}{.*}{.*}c"), &groups));
  ASSERT_TRUE(regexMatch(text + _T("c"), _T("{a*}{a*}{a*}c"), &groups));
  ASSERT_EQ(groups.GetSize(), 3);
  EXPECT_EQ(groups[0].GetLength(), 20000);
  EXPECT_EQ(groups[1].GetLength(), 0);
}

}  // namespace
