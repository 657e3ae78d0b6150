// Result buffers: every buffer handed out is fresh, however many were made and released before,
// and chains longer than the host's allocation blocks release and rebuild whole.
#include "tchar_test.h"
#include "acutads.h"
#include "adscodes.h"
#include <set>
#include <vector>

TEST(Resbufs, BuffersAreFreshAfterReleaseAcrossManyBlocks) {
  for (int round = 0; round < 3; ++round) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    std::set<const resbuf*> seen;
    for (int i = 0; i < 500; ++i) {
      resbuf* rb = acutNewRb(i % 2 ? RTSTR : RTSHORT);
      ASSERT_NE(rb, nullptr);
      EXPECT_EQ(rb->rbnext, nullptr);
      EXPECT_EQ(rb->resval.rstring, nullptr) << "a reused buffer keeps a value";
      EXPECT_TRUE(seen.insert(rb).second) << "one buffer handed out twice";
      if (i % 2) {
        CString text;
        text.Format(_T("item %d"), i);
        rb->resval.rstring = static_cast<ACHAR*>(malloc((text.GetLength() + 1) * sizeof(ACHAR)));
        _tcscpy(rb->resval.rstring, text);
      } else {
        rb->resval.rint = static_cast<short>(i);
      }
      (tail ? tail->rbnext : head) = rb;
      tail = rb;
    }
    int count = 0;
    for (const resbuf* rb = head; rb; rb = rb->rbnext, ++count)
      if (count % 2) {
        CString expected;
        expected.Format(_T("item %d"), count);
        ASSERT_EQ(CString(rb->resval.rstring), expected);
      } else {
        ASSERT_EQ(rb->resval.rint, count);
      }
    EXPECT_EQ(count, 500);
    EXPECT_EQ(acutRelRb(head), RTNORM);
  }
}
