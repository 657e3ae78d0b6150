// Cell references: any text parses without harm, and a column written as letters reads back
// as the same column.
#include "FuzzSupport.h"
#include "CellReference.h"
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString text = fuzz::Text(fuzz::Bytes(data, size));
  int row = 0, column = 0;
  CCellReference::ParseCellAddress(text, row, column);
  CCellReference::ParseRangeStart(text, row, column);
  CCellReference::ParseRangeEnd(text, row, column);

  if (size >= sizeof(int)) {
    int number = 0;
    std::memcpy(&number, data, sizeof number);
    const CString letters = CCellReference::ColumnToLetters(number);
    FUZZ_CHECK(!letters.IsEmpty());
    // Two letters are as far as a reference reads (ZZ = 702).
    if (number >= 1 && number <= 702) {
      int r = 0, c = 0;
      FUZZ_CHECK(CCellReference::ParseCellAddress(_T("$") + letters + _T("$1"), r, c) != 0);
      FUZZ_CHECK(c == number && r == 1);
    }
  }
  return 0;
}
