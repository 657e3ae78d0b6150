// An address as text: MFC's "%p", every digit of a 64-bit address in upper case, also for none.
#include "tchar_test.h"
#include "r16/ValueText.h"
#include <cstdint>

namespace {

struct PointerRow {
  std::uintptr_t address;
  const char* text;
};
void PrintTo(const PointerRow& row, std::ostream* os) {
  *os << row.text;
}
class PointerText : public ::testing::TestWithParam<PointerRow> {};

TEST_P(PointerText, AllDigitsInUpperCase) {
  CString text = _T("earlier");
  const TCHAR* returned = pointerToText(reinterpret_cast<const void*>(GetParam().address), text);
  EXPECT_EQ(U(text), GetParam().text);
  EXPECT_EQ(returned, text.GetString()) << "the caller's own string";
}

// clang-format off
const PointerRow kPointers[] = {
    {0, "0000000000000000"},
    {0xabc, "0000000000000ABC"},
    {0x7ffe12345678, "00007FFE12345678"},
    {UINTPTR_MAX, "FFFFFFFFFFFFFFFF"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Addresses, PointerText, ::testing::ValuesIn(kPointers));

}  // namespace
