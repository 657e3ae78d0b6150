// Headless dialogs driven as a user would: controls built from the template, the notifications
// that Windows sends for user and program changes, data exchange with MFC's refusals, the
// driver's default, editor commands hiding the dialogs, and what the dialog shows.
#include "SampleResources.h"
#include "acui.h"
#include "afxcmn.h"
#include "standin_dialogs.h"
#include "standin_wintables.h"
#include "tchar_test.h"
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using namespace standin;

namespace {

// A private message that OnApply posts with wParam 3; the buttonThenPostedMessage row expects its
// handler to run after the click handler and before userClick returns.
const UINT WM_PING = WM_USER + 7;

// Each handler appends a line to log; the initial member values are what data exchange puts into
// the controls when the dialog opens, so m_flag 1 checks IDC_FLAG and m_radio 1 checks the second
// radio button, IDC_RADIO_B.
class SampleDialog : public CAcUiDialog {
 public:
  SampleDialog() : CAcUiDialog(IDD_SAMPLE, nullptr, sampleModule()) {}
  std::vector<std::string> log;
  CString m_name = _T("first");
  int m_flag = 1, m_radio = 1;
  CComboBox m_kind;
  CListBox m_items;
  CCheckListBox m_layers;
  CListCtrl m_rows;
  std::function<void(SampleDialog&)> afterInit;

 protected:
  // The DDX_Control calls bind the control members to their windows; DDX_Radio stores the index of
  // the checked button in the group that starts at IDC_RADIO_A, so IDC_RADIO_A gives 0.
  void DoDataExchange(CDataExchange* pDX) override {
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIND, m_kind);
    DDX_Control(pDX, IDC_ITEMS, m_items);
    DDX_Control(pDX, IDC_LAYERS, m_layers);
    DDX_Control(pDX, IDC_ROWS, m_rows);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Check(pDX, IDC_FLAG, m_flag);
    DDX_Radio(pDX, IDC_RADIO_A, m_radio);
  }
  BOOL OnInitDialog() override {
    // Must come first: it runs data exchange, which binds m_kind, m_items, m_layers and m_rows to
    // their windows before the calls below use them.
    CAcUiDialog::OnInitDialog();
    m_kind.AddString(_T("Alpha"));
    m_kind.AddString(_T("Beta"));
    m_kind.SetCurSel(0);
    m_items.AddString(_T("one"));
    m_items.AddString(_T("two"));
    m_layers.AddString(_T("Walls"));
    m_layers.AddString(_T("0"));
    // The check list sorts its items, as the "[ ] 0, [x] Walls" that describeDialog shows bears
    // out, so the index of Walls is looked up instead of assumed to be 0.
    m_layers.SetCheck(m_layers.FindStringExact(-1, _T("Walls")), BST_CHECKED);
    // Gives every row a check box: describeDialog shows them as [ ] and the listViewCheck row
    // ticks one, which sends LVN_ITEMCHANGED.
    m_rows.SetExtendedStyle(LVS_EX_CHECKBOXES);
    m_rows.InsertColumn(0, _T("Name"));
    m_rows.InsertColumn(1, _T("Value"));
    m_rows.InsertItem(0, _T("a"));
    m_rows.SetItemText(0, 1, _T("1"));
    m_rows.InsertItem(1, _T("b"));
    m_rows.SetItemText(1, 1, _T("2"));
    if (afterInit) afterInit(*this);
    return TRUE;
  }
  afx_msg void OnNameChange() { log.push_back("EN_CHANGE name"); }
  // Opening the list again does not add a second Gamma, because FindStringExact returns a negative
  // index only while it is missing; comboPick then selects it at index 2.
  afx_msg void OnKindDropDown() {
    log.push_back("CBN_DROPDOWN kind");
    // Filled when the list opens, as the pages refresh their lists.
    if (m_kind.FindStringExact(-1, _T("Gamma")) < 0) m_kind.AddString(_T("Gamma"));
  }
  afx_msg void OnKindChange() { log.push_back("CBN_SELCHANGE kind " + std::to_string(m_kind.GetCurSel())); }
  afx_msg void OnItemsChange() {
    log.push_back("LBN_SELCHANGE items " + std::to_string(m_items.GetCurSel()));
  }
  afx_msg void OnLayerCheck() { log.push_back("CLBN_CHKCHANGE layers"); }
  // IsDlgButtonChecked already reads the new state here, so a user clearing the box logs 0.
  afx_msg void OnFlag() { log.push_back("BN_CLICKED flag " + std::to_string(IsDlgButtonChecked(IDC_FLAG))); }
  afx_msg void OnApply() {
    log.push_back("BN_CLICKED apply");
    // Posted, not sent: the message runs once the click handler has returned, so the log shows it
    // second.
    PostMessage(WM_PING, 3);
  }
  afx_msg void OnRowChanged(NMHDR* hdr, LRESULT*) {
    // LVN_ITEMCHANGED carries an NMLISTVIEW whose first member is the NMHDR, so the cast reaches
    // iItem, the changed row.
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    log.push_back("LVN_ITEMCHANGED " + std::to_string(nm->iItem));
  }
  afx_msg LRESULT OnPing(WPARAM w, LPARAM) {
    log.push_back("WM_PING " + std::to_string(w));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleDialog, CAcUiDialog)
ON_EN_CHANGE(IDC_NAME, &SampleDialog::OnNameChange)
ON_CBN_DROPDOWN(IDC_KIND, &SampleDialog::OnKindDropDown)
ON_CBN_SELCHANGE(IDC_KIND, &SampleDialog::OnKindChange)
ON_LBN_SELCHANGE(IDC_ITEMS, &SampleDialog::OnItemsChange)
ON_CLBN_CHKCHANGE(IDC_LAYERS, &SampleDialog::OnLayerCheck)
ON_BN_CLICKED(IDC_FLAG, &SampleDialog::OnFlag)
ON_BN_CLICKED(IDC_APPLY, &SampleDialog::OnApply)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ROWS, &SampleDialog::OnRowChanged)
ON_MESSAGE(WM_PING, &SampleDialog::OnPing)
END_MESSAGE_MAP()

// Runs the dialog with the driver; the driver's own checks see the open dialog.
class DialogTest : public ::testing::Test {
 protected:
  // The driver and message box handler stay set after a test and their lambdas capture its locals,
  // so TearDown clears both; SetUp empties the record of earlier boxes.
  void SetUp() override { clearMessageBoxLog(); }
  void TearDown() override {
    setDialogDriver(nullptr);
    setMessageBoxHandler(nullptr);
  }
};

TEST_F(DialogTest, WithoutADriverTheDialogIsCancelled) {
  SampleDialog dlg;
  // With no driver nothing clicks OK, so DoModal returns IDCANCEL and nothing is saved back to
  // m_name.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_kind.m_hWnd, nullptr);  // the controls let go of the destroyed window
  EXPECT_EQ(U(dlg.m_name), "first");
}

TEST_F(DialogTest, OkSavesTheValues) {
  // The driver runs while the dialog is open; each user action returns an empty string when it
  // succeeds or the reason it was refused. Clicking IDOK saves the typed name, the cleared box and
  // radio index 0.
  setDialogDriver([](CDialog& d) {
    EXPECT_EQ(userSetText(&d, IDC_NAME, _T("typed")), "");
    EXPECT_EQ(userCheck(&d, IDC_FLAG, false), "");
    EXPECT_EQ(userClick(&d, IDC_RADIO_A), "");
    EXPECT_EQ(userClick(&d, IDOK), "");
  });
  SampleDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(U(dlg.m_name), "typed");
  EXPECT_EQ(dlg.m_flag, 0);
  EXPECT_EQ(dlg.m_radio, 0);
}

struct ActionRow {
  const char* name;
  std::function<std::string(CDialog&)> act;
  std::vector<std::string> log;  // the handlers that ran
};
void PrintTo(const ActionRow& r, std::ostream* os) {
  *os << r.name;
}
class Notifications : public DialogTest, public ::testing::WithParamInterface<ActionRow> {};

// The log is cleared when the driver starts so that only the row's action is recorded. Program
// changes send what Windows sends: SetWindowText raises EN_CHANGE, SetCurSel and SetCheck raise
// nothing, and a user action that leaves a check as it was raises nothing. userSelect matches
// without case: "gamma" picks Gamma, and "B|2" picks row b by its whole row, columns joined by a
// bar.
TEST_P(Notifications, AsWindowsSendsThem) {
  const ActionRow& row = GetParam();
  std::vector<std::string> log;
  setDialogDriver([&](CDialog& d) {
    auto& dlg = static_cast<SampleDialog&>(d);
    dlg.log.clear();
    EXPECT_EQ(row.act(d), "");
    log = dlg.log;
  });
  SampleDialog dlg;
  dlg.DoModal();
  EXPECT_EQ(log, row.log);
}

// The driver receives the dialog as a CDialog; the rows reach the sample's members through this
// cast, which holds because each Notifications run opens a SampleDialog.
SampleDialog& sampleOf(CDialog& d) {
  return static_cast<SampleDialog&>(d);
}

// clang-format off
const ActionRow kActions[] = {
    {"typing", [](CDialog& d) { return userSetText(&d, IDC_NAME, _T("x")); }, {"EN_CHANGE name"}},
    {"programSetWindowText", [](CDialog& d) { d.SetDlgItemText(IDC_NAME, _T("y")); return std::string(); },
     {"EN_CHANGE name"}},
    {"programSetCurSel", [](CDialog& d) { sampleOf(d).m_kind.SetCurSel(1); sampleOf(d).m_items.SetCurSel(1); return std::string(); }, {}},
    {"programSetCheck", [](CDialog& d) { static_cast<CButton*>(d.GetDlgItem(IDC_FLAG))->SetCheck(0); return std::string(); }, {}},
    {"comboPick", [](CDialog& d) { return userSelect(&d, IDC_KIND, _T("gamma")); },
     {"CBN_DROPDOWN kind", "CBN_SELCHANGE kind 2"}},  // the item appears on drop-down
    {"listPick", [](CDialog& d) { return userSelectIndex(&d, IDC_ITEMS, 1); }, {"LBN_SELCHANGE items 1"}},
    {"checkListItem", [](CDialog& d) { return userCheckItem(&d, IDC_LAYERS, _T("Walls"), false); },
     {"CLBN_CHKCHANGE layers"}},
    {"checkListItemUnchanged", [](CDialog& d) { return userCheckItem(&d, IDC_LAYERS, _T("Walls"), true); }, {}},
    {"checkBox", [](CDialog& d) { return userCheck(&d, IDC_FLAG, false); }, {"BN_CLICKED flag 0"}},
    {"checkBoxAlreadySo", [](CDialog& d) { return userCheck(&d, IDC_FLAG, true); }, {}},
    {"buttonThenPostedMessage", [](CDialog& d) { return userClick(&d, IDC_APPLY); },
     {"BN_CLICKED apply", "WM_PING 3"}},
    {"listViewRow", [](CDialog& d) { return userSelect(&d, IDC_ROWS, _T("b")); }, {"LVN_ITEMCHANGED 1"}},
    {"listViewWholeRow", [](CDialog& d) { return userSelect(&d, IDC_ROWS, _T("B|2")); }, {"LVN_ITEMCHANGED 1"}},
    {"listViewCheck", [](CDialog& d) { return userCheckItem(&d, IDC_ROWS, _T("a"), true); }, {"LVN_ITEMCHANGED 0"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sample, Notifications, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalRow {
  const char* name;
  std::function<std::string(CDialog&)> act;
  const char* why;
};
void PrintTo(const RefusalRow& r, std::ostream* os) {
  *os << r.name;
}
class Refusals : public DialogTest, public ::testing::WithParamInterface<RefusalRow> {};

// Apply is disabled before every row so the "disabled" row has a disabled control to click; the
// reason string is compared word for word.
TEST_P(Refusals, TellWhy) {
  std::string why;
  setDialogDriver([&](CDialog& d) {
    d.GetDlgItem(IDC_APPLY)->EnableWindow(FALSE);
    why = GetParam().act(d);
  });
  SampleDialog dlg;
  dlg.DoModal();
  EXPECT_EQ(why, GetParam().why);
}

// clang-format off
const RefusalRow kRefusals[] = {
    {"disabled", [](CDialog& d) { return userClick(&d, IDC_APPLY); }, "control IDC_APPLY is disabled"},
    {"hidden", [](CDialog& d) { return userSetText(&d, IDC_HIDDEN, _T("x")); }, "control IDC_HIDDEN is hidden"},
    {"missing", [](CDialog& d) { return userClick(&d, 4242); }, "no control 4242"},
    {"noItem", [](CDialog& d) { return userSelect(&d, IDC_KIND, _T("Delta")); }, "no item \"Delta\" in IDC_KIND"},
    {"notEditable", [](CDialog& d) { return userSetText(&d, IDC_KIND, _T("x")); }, "control IDC_KIND takes no typing"},
    {"radioOff", [](CDialog& d) { return userCheck(&d, IDC_RADIO_A, false); }, "a radio button is cleared by choosing another"},
    {"plainListChecks", [](CDialog& d) { return userCheckItem(&d, IDC_ITEMS, _T("one"), true); },
     "control IDC_ITEMS has no check boxes"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sample, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The wrapper GetDlgItem hands out may destroy its own window.
TEST_F(DialogTest, ControlDestroyedThroughItsTemporaryWrapperIsGone) {
  // After DestroyWindow through the temporary wrapper the id finds no window, so GetDlgItem must
  // return null rather than the old wrapper.
  BOOL destroyed = FALSE;
  CWnd* after = nullptr;
  setDialogDriver([&](CDialog& d) {
    destroyed = d.GetDlgItem(IDC_APPLY)->DestroyWindow();
    after = d.GetDlgItem(IDC_APPLY);
  });
  SampleDialog dlg;
  dlg.DoModal();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(after, nullptr);
}

// Opening checked IDC_RADIO_B from m_radio; a user click on A must clear B and leave A as the
// group's checked button.
TEST_F(DialogTest, RadioClickClearsTheOthersOfTheGroup) {
  setDialogDriver([](CDialog& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_RADIO_B), BST_CHECKED);  // m_radio = 1
    userClick(&d, IDC_RADIO_A);
    EXPECT_EQ(d.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_B), IDC_RADIO_A);
  });
  SampleDialog dlg;
  dlg.DoModal();
}

// A plain CDialog with no module argument, so each test points the resource handle at the sample
// module while DoModal runs and restores it after.
class NumbersDialog : public CDialog {
 public:
  NumbersDialog() : CDialog(IDD_NUMBERS) {}
  int m_count = 3;
  double m_factor = 0.09290304;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // The range check follows the DDX_Text of the same field, so a refused range leaves the value
    // already stored: 11 is read into m_count and then refused. A refused count stops the exchange
    // before the factor, which keeps 0.09290304.
    DDX_Text(pDX, IDC_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, 0, 10);
    DDX_Text(pDX, IDC_FACTOR, m_factor);
  }
};

// countAfter and factorAfter are the members once the dialog has closed, whether OK saved them or
// a refusal kept it open.
struct NumberRow {
  const char* count;
  const char* factor;
  const char* message;  // empty: OK closes the dialog
  int countAfter;
  double factorAfter;
};
void PrintTo(const NumberRow& r, std::ostream* os) {
  *os << r.count << " / " << r.factor;
}
class NumberExchange : public DialogTest, public ::testing::WithParamInterface<NumberRow> {};

// On a refusal one box is shown, the dialog stays open, and the driver returns without closing it,
// so DoModal reports IDCANCEL; the count is exchanged first, so "5" with "two" stores 5 and keeps
// the factor.
TEST_P(NumberExchange, RefusedValuesKeepTheDialogOpen) {
  const NumberRow& r = GetParam();
  std::vector<std::string> boxes;
  setMessageBoxHandler([&](const MessageBoxRecord& box) {
    boxes.push_back(box.text);
    return IDOK;
  });
  bool stillOpen = false;
  setDialogDriver([&](CDialog& d) {
    userSetText(&d, IDC_COUNT, T(r.count));
    userSetText(&d, IDC_FACTOR, T(r.factor));
    userClick(&d, IDOK);
    stillOpen = topDialog() == &d && d.m_hWnd != nullptr && !boxes.empty();
  });
  HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(sampleModule());
  NumbersDialog dlg;
  INT_PTR result = dlg.DoModal();
  AfxSetResourceHandle(saved);
  if (*r.message) {
    EXPECT_THAT(boxes, ElementsAre(r.message));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, IDCANCEL);
  } else {
    EXPECT_THAT(boxes, ElementsAre());
    EXPECT_EQ(result, IDOK);
  }
  EXPECT_EQ(dlg.m_count, r.countAfter);
  EXPECT_DOUBLE_EQ(dlg.m_factor, r.factorAfter);
}

// clang-format off
const NumberRow kNumbers[] = {
    {"7", "2.5", "", 7, 2.5},
    {" 8 ", "1e-3", "", 8, 0.001},
    {"x", "2", "Please enter an integer.", 3, 0.09290304},
    {"4.5", "2", "Please enter an integer.", 3, 0.09290304},
    {"11", "2", "Please enter an integer between 0 and 10.", 11, 0.09290304},  // read, then refused
    {"5", "two", "Please enter a number.", 5, 0.09290304},
    {"5", "", "Please enter a number.", 5, 0.09290304},
    {"5", "1e400", "Please enter a number.", 5, 0.09290304},  // beyond a double: infinite
    {"5", "-inf", "Please enter a number.", 5, 0.09290304},
    {"5", "nan", "Please enter a number.", 5, 0.09290304},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sample, NumberExchange, ::testing::ValuesIn(kNumbers));

// The factor is put into the edit box with all its digits; a six-significant-digit form such as
// printf's %g would show 0.092903.
TEST_F(DialogTest, NumbersAreWrittenWithTheirPrecision) {
  std::string factor;
  setDialogDriver([&](CDialog& d) {
    CString s;
    d.GetDlgItemText(IDC_FACTOR, s);
    factor = U(s);
  });
  HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(sampleModule());
  NumbersDialog dlg;
  dlg.DoModal();
  AfxSetResourceHandle(saved);
  EXPECT_EQ(factor, "0.09290304");
}

TEST_F(DialogTest, JapaneseRefusal) {
  // With language 1041 the refusal box shows its Japanese text; the count's initial 3 passes and
  // the factor "abc" is refused.
  ScopedLanguage ja(1041);
  std::vector<std::string> boxes;
  setMessageBoxHandler([&](const MessageBoxRecord& box) {
    boxes.push_back(box.text);
    return IDOK;
  });
  setDialogDriver([&](CDialog& d) {
    userSetText(&d, IDC_FACTOR, _T("abc"));
    userClick(&d, IDOK);
  });
  HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(sampleModule());
  NumbersDialog dlg;
  dlg.DoModal();
  AfxSetResourceHandle(saved);
  EXPECT_THAT(boxes, ElementsAre("数値を入力してください。"));
}

// The pick picture is drawn by the button itself: a plain push button cannot take it.
TEST_F(DialogTest, PickButtonPictureNeedsAnOwnerDrawnControl) {
  // Starts TRUE so the test fails if the driver never runs; AutoLoad fails while the button has no
  // window, and still fails once it is attached to Apply.
  BOOL loaded = TRUE;
  setDialogDriver([&](CDialog& d) {
    CAcUiPickButton button;
    loaded = button.AutoLoad();
    button.Attach(d.GetDlgItem(IDC_APPLY)->m_hWnd);
    loaded = loaded || button.AutoLoad() || button.IsPictureLoaded();
    // Detached before the button goes out of scope so the Apply window stays with the dialog.
    button.Detach();
  });
  SampleDialog dlg;
  dlg.DoModal();
  EXPECT_FALSE(loaded);
}

// BeginEditorCommand hides the dialog, and a user click on a hidden dialog is refused with "the
// dialog is hidden"; CompleteEditorCommand shows it again.
TEST_F(DialogTest, EditorCommandHidesTheDialogUntilComplete) {
  std::vector<std::string> seen;
  setDialogDriver([&](CDialog& d) {
    auto& dlg = static_cast<CAdUiBaseDialog&>(d);
    dlg.BeginEditorCommand();
    seen.push_back(std::to_string(dlg.IsWindowVisible()));
    seen.push_back(userClick(&d, IDC_APPLY));
    dlg.CompleteEditorCommand();
    seen.push_back(std::to_string(dlg.IsWindowVisible()));
    dlg.BeginEditorCommand();
    dlg.CancelEditorCommand();
  });
  SampleDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_THAT(seen, ElementsAre("0", "the dialog is hidden", "1"));
}

struct ShowRow {
  LANGID lang;
  const char* text;
};
void PrintTo(const ShowRow& r, std::ostream* os) {
  *os << r.lang;
}
class ShowDialog : public DialogTest, public ::testing::WithParamInterface<ShowRow> {};

// describeDialog gives one line per control, static texts without an id; * marks the selected
// item, [x] and (o) checked boxes and radio buttons, and a disabled control is tagged. Apply is
// disabled and row b picked first so both marks appear.
TEST_P(ShowDialog, WhatTheUserSees) {
  ScopedLanguage lang(GetParam().lang);
  std::string shown;
  setDialogDriver([&](CDialog& d) {
    d.GetDlgItem(IDC_APPLY)->EnableWindow(FALSE);
    userSelect(&d, IDC_ROWS, _T("b"));
    shown = describeDialog(&d);
  });
  SampleDialog dlg;
  dlg.DoModal();
  EXPECT_EQ(shown, GetParam().text);
}

const ShowRow kShows[] = {
    {1033,
     "Dialog \"Sample\"\n"
     "  Name:\n"
     "  IDC_NAME edit \"first\"\n"
     "  Kind:\n"
     "  IDC_KIND combo {*Alpha, Beta}\n"
     "  IDC_ITEMS list {one, two}\n"
     "  IDC_LAYERS checklist {[ ] 0, [x] Walls}\n"
     "  IDC_ROWS listview {Name|Value: [ ] a|1, [ ] *b|2}\n"
     "  IDC_FLAG check [x] Keep flag\n"
     "  IDC_RADIO_A radio ( ) Choice A\n"
     "  IDC_RADIO_B radio (o) Choice B\n"
     "  Group\n"
     "  IDC_APPLY button Apply (disabled)\n"
     "  IDOK button OK\n"
     "  IDCANCEL button Cancel\n"},
    {1041,
     "Dialog \"サンプル\"\n"
     "  名前(N):\n"
     "  IDC_NAME edit \"first\"\n"
     "  種類:\n"
     "  IDC_KIND combo {*Alpha, Beta}\n"
     "  IDC_ITEMS list {one, two}\n"
     "  IDC_LAYERS checklist {[ ] 0, [x] Walls}\n"
     "  IDC_ROWS listview {Name|Value: [ ] a|1, [ ] *b|2}\n"
     "  IDC_FLAG check [x] フラグを保持(F)\n"
     "  IDC_RADIO_A radio ( ) 選択 A\n"
     "  IDC_RADIO_B radio (o) 選択 B\n"
     "  グループ\n"
     "  IDC_APPLY button 適用 (disabled)\n"
     "  IDOK button OK\n"
     "  IDCANCEL button キャンセル\n"},
};
INSTANTIATE_TEST_SUITE_P(Sample, ShowDialog, ::testing::ValuesIn(kShows));

// A control bound by DDX_Control comes back as its member; an unbound one comes back as a wrapper
// of its own class, so dynamic_cast to CEdit succeeds and edit calls work. An id with no control
// gives null.
TEST_F(DialogTest, GetDlgItemHandsOutAWrapperOfTheControlsClass) {
  setDialogDriver([](CDialog& d) {
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(IDC_KIND));
    EXPECT_EQ(combo, &static_cast<SampleDialog&>(d).m_kind);  // bound: the member itself
    auto* edit = dynamic_cast<CEdit*>(d.GetDlgItem(IDC_NAME));
    ASSERT_NE(edit, nullptr);
    edit->SetSel(0, -1);
    edit->ReplaceSel(_T("new"));
    CString s;
    edit->GetWindowText(s);
    EXPECT_EQ(U(s), "new");
    EXPECT_EQ(d.GetDlgItem(9999), nullptr);
  });
  SampleDialog dlg;
  dlg.DoModal();
}

TEST_F(DialogTest, ModalTemplateMissingGivesMinusOne) {
  // No template has this id, so DoModal returns -1, distinct from IDCANCEL.
  CDialog dlg(31337);
  EXPECT_EQ(dlg.DoModal(), -1);
}

}  // namespace
