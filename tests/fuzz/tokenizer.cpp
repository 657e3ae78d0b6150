// The string tokenizer: the first line holds the delimiters, the rest is the text. Every token
// is non-empty and holds no delimiter, and the tokens appear in the text in order.
#include "FuzzSupport.h"
#include "StringTokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [delimiters, text] = fuzz::SplitLine(fuzz::Bytes(data, size));
  const CString d = fuzz::Text(delimiters), t = fuzz::Text(text);
  CStringTokenizer tokenizer(t, d);
  CString token;
  int from = 0;
  while (tokenizer.NextToken(token)) {
    FUZZ_CHECK(!token.IsEmpty());
    for (int i = 0; i < token.GetLength(); ++i) FUZZ_CHECK(d.Find(token[i]) < 0);
    int at = t.Find(token, from);
    FUZZ_CHECK(at >= from);
    from = at + token.GetLength();
  }
  FUZZ_CHECK(token.IsEmpty());
  return 0;
}
