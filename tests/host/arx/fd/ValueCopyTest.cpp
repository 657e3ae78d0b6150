// Values share their text between copies: a copy or a change of one value must never show in
// another, and values equal by content compare equal however they were made.
#include "AcValue.h"
#include "dbstring_impl.h"
#include <gtest/gtest.h>
#include <utility>

namespace {

CString text(const AcValue& v) {
  const ACHAR* s = static_cast<const ACHAR*>(v);
  return s ? CString(s) : CString(_T("<none>"));
}

TEST(ValueCopy, ChangingOneCopyLeavesTheOthers) {
  AcValue original(_T("a text longer than any short-string buffer of the library"));
  original.setFormat(_T("%tc1"));
  AcValue copy(original);
  AcValue assigned;
  assigned = original;
  AcValue moved(std::move(AcValue(original)));

  copy.set(_T("changed"));
  assigned.set(2.5);
  moved.setFormat(_T("%tc2"));

  EXPECT_EQ(text(original), CString(_T("a text longer than any short-string buffer of the library")));
  EXPECT_EQ(CString(original.getFormat()), CString(_T("%tc1")));
  EXPECT_EQ(text(copy), CString(_T("changed")));
  EXPECT_EQ(CString(copy.getFormat()), CString(_T("%tc1")));
  EXPECT_EQ(assigned.dataType(), AcValue::kDouble);
  EXPECT_EQ(text(assigned), CString(_T("<none>")));
  EXPECT_EQ(text(moved), text(original));
  EXPECT_EQ(CString(moved.getFormat()), CString(_T("%tc2")));

  // A copy handed out as a caller's own string outlives the value it came from.
  ACHAR* own = nullptr;
  {
    AcValue shortLived(original);
    ASSERT_TRUE(shortLived.get(own));
    original.reset();
  }
  EXPECT_EQ(CString(own), CString(_T("a text longer than any short-string buffer of the library")));
  acutDelString(own);
}

// Equality is by type and content: the same text built twice, a number kept after a point, an
// empty text and no text.
TEST(ValueCopy, EqualByContent) {
  struct Row {
    const char* what;
    AcValue a, b;
    bool equal;
  };
  AcValue pointThenNumber;
  pointThenNumber.set(AcGePoint3d(1, 2, 3));
  pointThenNumber.set(4.0);
  AcValue emptyText(_T(""));
  AcValue date;
  date.setDate(4.0);
  const Row rows[] = {
      {"same text made twice", AcValue(_T("same text")), AcValue(_T("same text")), true},
      {"texts that differ at the end", AcValue(_T("same text")), AcValue(_T("same texT")), false},
      {"a shorter text", AcValue(_T("same text")), AcValue(_T("same")), false},
      {"a number after a point", pointThenNumber, AcValue(4.0), true},
      {"a date is no number", date, AcValue(4.0), false},
      {"an empty text is a text", emptyText, AcValue(), false},
      {"integer and real", AcValue(static_cast<Adesk::Int32>(4)), AcValue(4.0), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.a == r.b, r.equal);
    EXPECT_EQ(r.b == r.a, r.equal);
  }
  double d = 0;
  EXPECT_TRUE(pointThenNumber.get(d));
  EXPECT_EQ(d, 4.0);
  AcGePoint3d p;
  EXPECT_FALSE(pointThenNumber.get(p));
  EXPECT_EQ(static_cast<double>(AcValue(_T("7"))), 0.0);
}

}  // namespace
