// Headless list box and GDI: item and selection bookkeeping, font widths and font selection.
#include "tchar_test.h"
#include "afxwin.h"
#include "standin_gdi.h"

namespace {

// Reads each item's text in index order, so a whole list can be compared in one expectation.
std::vector<std::string> itemsOf(const CListBox& box) {
  std::vector<std::string> v;
  CString s;
  for (int i = 0; i < box.GetCount(); ++i) {
    box.GetText(i, s);
    v.push_back(U(s));
  }
  return v;
}

TEST(HeadlessListBox, SelectionFollowsInsertAndDelete) {
  CListBox box;
  box.AddString(_T("a"));
  box.AddString(_T("c"));
  EXPECT_EQ(box.SetCurSel(1), 1);
  // Inserting at index 1 lands before the selected "c", so the selection moves from 1 to 2 and
  // still marks the same item.
  EXPECT_EQ(box.InsertString(1, _T("b")), 1);
  EXPECT_EQ(box.GetCurSel(), 2);  // still "c"
  // Index 5 is past the end of three items and is refused; -1 appends, and the new last index 3 is
  // returned.
  EXPECT_EQ(box.InsertString(5, _T("x")), LB_ERR);
  EXPECT_EQ(box.InsertString(-1, _T("d")), 3);
  EXPECT_EQ(itemsOf(box), (std::vector<std::string>{"a", "b", "c", "d"}));
  // DeleteString returns the count left: four items less one gives 3, and the selection on "c"
  // moves down from 2 to 1.
  EXPECT_EQ(box.DeleteString(0), 3);
  EXPECT_EQ(box.GetCurSel(), 1);
  EXPECT_EQ(box.DeleteString(1), 2);
  EXPECT_EQ(box.GetCurSel(), LB_ERR);  // the selected item went
  EXPECT_EQ(box.DeleteString(7), LB_ERR);
  EXPECT_EQ(box.GetTextLen(9), LB_ERR);
  EXPECT_EQ(box.SetCurSel(2), LB_ERR);
  box.ResetContent();
  EXPECT_EQ(box.GetCount(), 0);
}

TEST(HeadlessComboBox, SelectionAndDataFollowInsertAndDelete) {
  CComboBox combo;
  combo.AddString(_T("a"));
  combo.AddString(_T("c"));
  // Item data moves with its item: 42 set on "c" at index 1 is read at index 2 after the
  // insertion, while the new "b" starts with 0.
  EXPECT_EQ(combo.SetItemData(1, 42), CB_OKAY);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  EXPECT_EQ(combo.InsertString(1, _T("b")), 1);
  EXPECT_EQ(combo.GetCurSel(), 2);  // still "c"
  EXPECT_EQ(combo.GetItemData(2), 42u);
  EXPECT_EQ(combo.GetItemData(1), 0u);
  // The match ignores case, so "C" finds "c"; a start of -1 searches the whole list.
  EXPECT_EQ(combo.FindStringExact(-1, _T("C")), 2);
  EXPECT_EQ(combo.DeleteString(2), 2);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);  // the selected item went
  EXPECT_EQ(combo.GetItemData(2), static_cast<DWORD_PTR>(CB_ERR));
  EXPECT_EQ(combo.SetItemData(2, 1), CB_ERR);
  EXPECT_EQ(combo.GetLBTextLen(2), CB_ERR);
  CString text = _T("kept?");
  // A bad index empties the output string instead of leaving "kept?" in it.
  combo.GetLBText(5, text);
  EXPECT_TRUE(text.IsEmpty());
}

TEST(HeadlessGdi, SelectReturnsPreviousAndMeasuresWithSelected) {
  // Clears the standin GDI counters so dcsReleasedHoldingFont at the end counts only the device
  // contexts of this test.
  standin::resetGdiChecks();
  CFont dialogFont;
  ASSERT_TRUE(dialogFont.CreatePointFont(80, _T("MS Shell Dlg")));
  CWnd wnd;
  EXPECT_EQ(wnd.GetFont(), nullptr);
  wnd.SetFont(&dialogFont);
  EXPECT_EQ(wnd.GetFont(), &dialogFont);
  {
    CClientDC dc(&wnd);
    // With nothing selected yet, the DC measures with its system font at 8 per character, so "abc"
    // is 24 wide.
    EXPECT_EQ(dc.GetTextExtent(_T("abc")).cx, 24);  // system font
    CFont* previous = dc.SelectObject(&dialogFont);
    ASSERT_NE(previous, nullptr);
    // The 8-point dialog font measures 7 per character and 13 high, so "abc" is 21 by 13; the
    // count argument limits measuring to the first 2 characters of "abcdef", giving 14.
    EXPECT_EQ(dc.GetTextExtent(_T("abc")), CSize(21, 13));
    EXPECT_EQ(dc.GetTextExtent(_T("abcdef"), 2).cx, 14);
    // Selecting null returns null and leaves the dialog font current.
    EXPECT_EQ(dc.SelectObject(nullptr), nullptr);  // nothing changes
    EXPECT_EQ(dc.GetCurrentFont(), &dialogFont);
    // Released with the dialog font still selected.
  }
  // Leaving the block released the DC while the dialog font was still selected; the standin counts
  // that one release.
  EXPECT_EQ(standin::dcsReleasedHoldingFont(), 1u);
}

}  // namespace
