// The field option reader: the first line is the key, the rest the option text.
#include "FuzzSupport.h"
#include "FieldOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [key, text] = fuzz::SplitLine(fuzz::Bytes(data, size));
  const CString k = fuzz::Text(key), t = fuzz::Text(text);
  CString value = _T("unchanged");
  getFieldOptionValue(t, k, value);
  CStringArray items;
  getFieldOptionList(t, k, &items);
  // Neither reader makes text up: what it answers comes from the option text.
  if (value != _T("unchanged")) FUZZ_CHECK(value.GetLength() <= t.GetLength());
  for (INT_PTR i = 0; i < items.GetSize(); ++i) FUZZ_CHECK(items[i].GetLength() <= t.GetLength());
  return 0;
}
