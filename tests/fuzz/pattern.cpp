// The pattern matcher: the first line is the pattern, the rest the text. Every group it
// answers is a piece of the text.
#include "FuzzSupport.h"
#include "RegexMatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [pattern, text] = fuzz::SplitLine(fuzz::Bytes(data, size));
  // A repeated group ("{...}+") is in none of the product's patterns, and matching one is not
  // linear in the text: such patterns are tried on short texts only.
  const bool repeatedGroup =
      pattern.find("}+") != std::string::npos || pattern.find("}*") != std::string::npos;
  if (repeatedGroup && text.size() > 64) text.resize(64);
  const CString p = fuzz::Text(pattern), t = fuzz::Text(text);
  CStringArray groups;
  if (regexMatch(t, p, &groups))
    for (INT_PTR i = 0; i < groups.GetSize(); ++i) FUZZ_CHECK(groups[i].IsEmpty() || t.Find(groups[i]) >= 0);
  return 0;
}
