// VARIANT conversions, BSTR and safe arrays of the stand-in automation layer.
#include <gtest/gtest.h>
#include "oleauto.h"
#include "standin_ole.h"
#include <cmath>
#include <string>

namespace {

// Builds a VT_BSTR variant that owns a fresh BSTR copy of s, so the caller must VariantClear it to
// free the string.
VARIANT fromText(const wchar_t* s) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(s);
  return v;
}

// Writes d into dblVal and sets vt to the requested type, so one helper serves both VT_R8 and
// VT_DATE rows, because a DATE is a double day count; bool and integer rows rewrite the union
// afterwards.
VARIANT fromDouble(double d, VARTYPE vt = VT_R8) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  v.dblVal = d;
  return v;
}

// Reads the BSTR by its stored length rather than up to the first null, so embedded nulls are
// kept; a null bstrVal gives an empty string.
std::wstring textOf(const VARIANT& v) {
  return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"";
}

struct TextRow {
  const char* label;
  VARTYPE from;
  double value;
  const wchar_t* text;
};
// Makes gtest print only the row's label for a failing case instead of the raw struct.
void PrintTo(const TextRow& r, std::ostream* os) {
  *os << r.label;
}

class VariantToText : public testing::TestWithParam<TextRow> {};

TEST_P(VariantToText, WritesTheEnglishForm) {
  const TextRow& row = GetParam();
  VARIANT v = fromDouble(row.value, row.from);
  // The table holds every value as a double, so bool and integer rows move it into the matching
  // union member: -42 becomes lVal -42, and any nonzero value becomes VARIANT_TRUE.
  if (row.from == VT_BOOL) {
    v.vt = VT_BOOL;
    v.boolVal = row.value ? VARIANT_TRUE : VARIANT_FALSE;
  }
  if (row.from == VT_I4) {
    v.vt = VT_I4;
    v.lVal = static_cast<LONG>(row.value);
  }
  // out starts as VT_EMPTY so the conversion has no earlier contents to free.
  VARIANT out;
  VariantInit(&out);
  ASSERT_EQ(VariantChangeType(&out, &v, 0, VT_BSTR), S_OK);
  EXPECT_EQ(textOf(out), row.text);
  VariantClear(&out);
}

// clang-format off
const TextRow kTextRows[] = {
    {"integer", VT_I4, -42, L"-42"},
    {"double", VT_R8, 1234.5, L"1234.5"},
    {"tiny", VT_R8, 1.5e-5, L"1.5E-05"},
    {"huge", VT_R8, 1e20, L"1E+20"},
    {"fifteen digits", VT_R8, 0.1 + 0.2, L"0.3"},
    {"true", VT_BOOL, 1, L"True"},
    {"false", VT_BOOL, 0, L"False"},
    {"date only", VT_DATE, 45291, L"12/31/2023"},
    {"date and time", VT_DATE, 45291.5451388889, L"12/31/2023 1:05:00 PM"},
    {"time only", VT_DATE, 0.25, L"6:00:00 AM"},
    {"before 1900", VT_DATE, -1.25, L"12/29/1899 6:00:00 AM"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Conversions, VariantToText, testing::ValuesIn(kTextRows),
                         [](const testing::TestParamInfo<TextRow>& i) {
                           // gtest test names allow only letters, digits and underscores, so each
                           // other character becomes '_', e.g. "date and time" becomes
                           // "date_and_time".
                           std::string n = i.param.label;
                           for (auto& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

struct NumberRow {
  const wchar_t* text;
  VARTYPE to;
  HRESULT status;
  double value;
};

TEST(VariantChangeType, ReadsNumbersRoundsAndRefuses) {
  // clang-format off
  const NumberRow rows[] = {
      {L" 1,234.5 ", VT_R8, S_OK, 1234.5},
      {L"2.5", VT_I4, S_OK, 2},                  // half to even
      {L"3.5", VT_I4, S_OK, 4},
      {L"-2.5", VT_I2, S_OK, -2},
      {L"40000", VT_I2, DISP_E_OVERFLOW, 0},
      {L"3000000000", VT_I4, DISP_E_OVERFLOW, 0},
      {L"abc", VT_R8, DISP_E_TYPEMISMATCH, 0},
      {L"", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {L"1e3", VT_R8, S_OK, 1000},
      {L"true", VT_BOOL, S_OK, -1},
      {L"0", VT_BOOL, S_OK, 0},
      {L"12/31/2023", VT_DATE, S_OK, 45291},
      {L"2023-12-31 13:05", VT_DATE, S_OK, 45291.545138888891},
      {L"2/30/2023", VT_DATE, DISP_E_TYPEMISMATCH, 0},
  };
  // clang-format on
  for (const NumberRow& row : rows) {
    // Labels each row's failures with its input and target type; each wchar_t is narrowed to a
    // char, which is enough for these ASCII inputs.
    SCOPED_TRACE(testing::Message() << std::string(row.text, row.text + wcslen(row.text)) << " -> "
                                    << row.to);
    VARIANT v = fromText(row.text);
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &v, 0, row.to), row.status);
    if (row.status == S_OK) {
      VARIANT r8;
      VariantInit(&r8);
      // Each successful result is converted once more to VT_R8 so one numeric check covers every
      // target type: "true" compares as -1 (VARIANT_TRUE) and "12/31/2023" compares as day 45291.
      ASSERT_EQ(VariantChangeType(&r8, &out, 0, VT_R8), S_OK);
      EXPECT_NEAR(r8.dblVal, row.value, 1e-9);
    } else {
      // A refused conversion must leave the destination empty.
      EXPECT_EQ(out.vt, VT_EMPTY);
    }
    // v owns the BSTR made by fromText, and out may own one too, so both are cleared on every
    // iteration.
    VariantClear(&v);
    VariantClear(&out);
  }
}

// VT_ERROR and VT_NULL have no text or number form and are refused, while VT_EMPTY converts to an
// empty string.
TEST(VariantChangeType, NullAndErrorsHaveNoOtherForm) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  VARIANT out;
  VariantInit(&out);
  EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
  v.vt = VT_NULL;
  EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_I4), DISP_E_TYPEMISMATCH);
  v.vt = VT_EMPTY;
  ASSERT_EQ(VariantChangeType(&out, &v, 0, VT_BSTR), S_OK);
  EXPECT_EQ(textOf(out), L"");
  VariantClear(&out);
}

TEST(VariantChangeType, ConvertsInPlaceAndThroughReferences) {
  VARIANT v = fromText(L"17");
  // Source and destination are the same variant, so the BSTR is replaced by the integer in place.
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 17);
  LONG target = 99;
  VARIANT ref;
  VariantInit(&ref);
  // A VT_BYREF variant points at target, and the conversion reads through that pointer to give
  // "99"; ref owns nothing, so it is not cleared.
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &target;
  VARIANT out;
  VariantInit(&out);
  ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(textOf(out), L"99");
  VariantClear(&out);
}

TEST(Bstr, KeepsItsLengthAndEmbeddedNulls) {
  const wchar_t text[] = L"a\0b";
  // Because the length is given explicitly, the embedded null counts: 3 characters and 3 *
  // sizeof(wchar_t) bytes, with a terminator still written at s[3].
  BSTR s = SysAllocStringLen(text, 3);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(SysStringByteLen(s), 3 * sizeof(wchar_t));
  EXPECT_EQ(s[2], L'b');
  EXPECT_EQ(s[3], L'\0');
  // copy aliases s, and SysReAllocString replaces the string through copy, so only copy is freed
  // afterwards and s is not used again.
  BSTR copy = s;
  EXPECT_TRUE(SysReAllocString(&copy, L"longer text"));
  EXPECT_EQ(SysStringLen(copy), 11u);
  SysFreeString(copy);
  // A null BSTR reports length 0, and freeing it is accepted.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(SafeArray, HoldsVariantsInTwoDimensionsWithTheirBounds) {
  // Records the live array count so the final check shows that clearing both the original and the
  // copy released every array this test made.
  size_t arrays = standin::liveSafeArrayCount();
  // Each SAFEARRAYBOUND is {element count, lower bound}, so {2, 1} gives indices 1..2 and an upper
  // bound of 1 + 2 - 1 = 2.
  SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 1}};  // rows 1..2, columns 1..3
  SAFEARRAY* a = SafeArrayCreate(VT_VARIANT, 2, bounds);
  ASSERT_NE(a, nullptr);
  LONG lo = 0, hi = 0;
  SafeArrayGetUBound(a, 1, &hi);
  EXPECT_EQ(hi, 2);
  SafeArrayGetUBound(a, 2, &hi);
  EXPECT_EQ(hi, 3);
  SafeArrayGetLBound(a, 2, &lo);
  EXPECT_EQ(lo, 1);
  VARIANT v = fromText(L"r2c3");
  LONG index[2] = {2, 3};
  // The put stores its own copy of the variant, so v can be cleared at once while the array keeps
  // "r2c3".
  ASSERT_EQ(SafeArrayPutElement(a, index, &v), S_OK);
  VariantClear(&v);
  // Row index 3 is past the upper bound of 2, so the put is refused with DISP_E_BADINDEX.
  LONG outside[2] = {3, 1};
  EXPECT_EQ(SafeArrayPutElement(a, outside, &v), DISP_E_BADINDEX);
  VARIANT wrapped;
  VariantInit(&wrapped);
  wrapped.vt = VT_ARRAY | VT_VARIANT;
  wrapped.parray = a;
  VARIANT copy;
  VariantInit(&copy);
  // VariantCopy duplicates the array together with its elements, so destroying the original
  // through wrapped leaves the copy still readable.
  ASSERT_EQ(VariantCopy(&copy, &wrapped), S_OK);
  VariantClear(&wrapped);  // the copy stands alone
  VARIANT got;
  VariantInit(&got);
  ASSERT_EQ(SafeArrayGetElement(copy.parray, index, &got), S_OK);
  EXPECT_EQ(textOf(got), L"r2c3");
  VariantClear(&got);
  VariantClear(&copy);
  EXPECT_EQ(standin::liveSafeArrayCount(), arrays);
}

TEST(VariantTime, RoundTripsThroughSystemTime) {
  SYSTEMTIME t{};
  // The fraction .5451388889 of a day is 13:05, because 785 of 1440 minutes is 0.54514; day 45291
  // is 12/31/2023, as in the text rows.
  ASSERT_TRUE(VariantTimeToSystemTime(45291.5451388889, &t));
  EXPECT_EQ(t.wYear, 2023);
  EXPECT_EQ(t.wMonth, 12);
  EXPECT_EQ(t.wDay, 31);
  EXPECT_EQ(t.wHour, 13);
  EXPECT_EQ(t.wMinute, 5);
  EXPECT_EQ(t.wDayOfWeek, 0);  // a Sunday
  double back = 0;
  ASSERT_TRUE(SystemTimeToVariantTime(&t, &back));
  // A tolerance of 1e-6 day is about 86 ms, which absorbs the rounding of the literal to whole
  // seconds.
  EXPECT_NEAR(back, 45291.5451388889, 1e-6);
}

}  // namespace
