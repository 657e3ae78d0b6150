// The update check against the tests' loopback web server, as a user runs it from the dialog:
// what the status line says, whether the download link shows, the error box of a network
// failure; and the link's colours as the pointer moves over it and away.
#include "tchar_test.h"
#include "ScopedState.h"
#include "AboutDlg.h"
#include "LiveUpdateDlg.h"
#include "LoopbackHttpServer.h"
#include "TallyverGlobals.h"
#include "resource.h"
#include "standin_dialogs.h"
#include "standin_internet.h"
#include "standin_shell.h"
#include "standin_window.h"
#include "standin_win.h"
#include "standin_wintables.h"
#include <functional>
#include "PluginResources.h"

namespace {
const char* const kListPath = "/updatelist/checkforupdate.txt";

#ifdef TALLYVER_R16
const char* const kKey = "acad*tallyver:";
const char* const kCurrent = "2.5.0.0";
const char* const kNewer = "2.5.0.1";
#else
const char* const kKey = "acad*19*tallyver:";
const char* const kCurrent = "4.5";
const char* const kNewer = "4.5.1";
#endif

// The plug-in's resources, the web host mapped to the loopback server, and the dialog driven
// by a function of the test.
class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    HMODULE module = pluginResourceModule();
    m_savedModule = g_moduleInstance;
    g_moduleInstance = module;
    g_hostKind = _T("ACAD");
    standin::mapWebHost("tallyver.example.com", "127.0.0.1", server.port());
    standin::clearMessageBoxLog();
    standin::clearShellOpenLog();
  }
  void TearDown() override {
    standin::setDialogDriver(nullptr);
    standin::clearWebHostMaps();
    g_moduleInstance = m_savedModule;
  }

  // Runs the command; the driver acts on the open dialog.
  void run(std::function<void(CLiveUpdateDlg&)> driver) {
    standin::setDialogDriver([&](CDialog& dlg) { driver(static_cast<CLiveUpdateDlg&>(dlg)); });
    showLiveUpdate();
  }
  static std::string status(CDialog& dlg) {
    CString text;
    dlg.GetDlgItemText(IDC_UPDATE_STATUS, text);
    return U(text);
  }
  static bool shown(CDialog& dlg, int id) {
    CWnd* w = dlg.GetDlgItem(id);
    return w && w->IsWindowVisible();
  }
  static std::string check(CDialog& dlg) {
    EXPECT_EQ(standin::userClick(&dlg, IDC_CHECK_UP), "");
    return status(dlg);
  }

  LoopbackHttpServer server;

 private:
  HMODULE m_savedModule = nullptr;
};

struct CheckRow {
  const char* name;
  int status;
  std::string body;
  std::string expected;  // the status line after the check
  bool linkShown;
};
void PrintTo(const CheckRow& r, std::ostream* out) {
  *out << r.name;
}

// clang-format off
const CheckRow kCheckRows[] = {
    {"NewerVersion", 200, std::string("acadlt*x:9\n") + kKey + " " + kNewer + "\r\n",
     std::string("The new version ") + kNewer + " is available.\nPlease download the new version by visiting", true},
    {"SameVersion", 200, std::string(kKey) + kCurrent + "\n", "Tallyver version is current and up-to-date.", false},
    {"OlderVersion", 200, std::string(kKey) + "1.0\n", "Tallyver version is current and up-to-date.", false},
    {"NoLineForThisHost", 200, "acadlt*19*tallyver: 9.9\nacadlt*tallyver: 9.9\n",
     "Tallyver version is current and up-to-date.", false},
    {"NotFound", 404, "Not Found\n", "Network connection failed: 404.", false},
    {"ServerError", 500, std::string(kKey) + "9.9\n", "Network connection failed: 500.", false},
    // A page that is not the list (a portal's welcome page) is a failed check.
    {"NotAList", 200, "<html><body>Welcome</body></html>\n", "The update list could not be read.", false},
};
// clang-format on

class UpdateCheckRows : public UpdateCheck, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(UpdateCheckRows, SaysWhatTheServerAnswered) {
  const CheckRow& r = GetParam();
  server.serve(kListPath, {r.status, r.body, false});
  run([&](CLiveUpdateDlg& dlg) {
    EXPECT_EQ(status(dlg), "Click Check up to see if a new version is available.");
    EXPECT_FALSE(shown(dlg, IDC_UPDATE_LINK));
    EXPECT_EQ(check(dlg), r.expected);
    EXPECT_EQ(shown(dlg, IDC_UPDATE_LINK), r.linkShown);
    EXPECT_FALSE(shown(dlg, IDC_UPDATE_DOWNLOAD));
    EXPECT_TRUE(dlg.GetDlgItem(IDC_CHECK_UP)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
  });
  EXPECT_TRUE(standin::messageBoxLog().empty());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0], "GET /updatelist/checkforupdate.txt HTTP/1.1");
}
INSTANTIATE_TEST_SUITE_P(Answers, UpdateCheckRows, ::testing::ValuesIn(kCheckRows),
                         [](const ::testing::TestParamInfo<CheckRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UpdateCheck, EachCheckStartsByHidingTheLink) {
  server.serve(kListPath, {200, std::string(kKey) + kNewer + "\n", false});
  run([&](CLiveUpdateDlg& dlg) {
    check(dlg);
    EXPECT_TRUE(shown(dlg, IDC_UPDATE_LINK));
    server.serve(kListPath, {200, std::string(kKey) + kCurrent + "\n", false});
    EXPECT_EQ(check(dlg), "Tallyver version is current and up-to-date.");
    EXPECT_FALSE(shown(dlg, IDC_UPDATE_LINK));
  });
}

TEST_F(UpdateCheck, NoServerIsAFailedCheckWithTheErrorBox) {
  standin::mapWebHost("tallyver.example.com", "127.0.0.1", 9);  // the discard port: nothing listens
  run([&](CLiveUpdateDlg& dlg) {
    EXPECT_EQ(check(dlg), "Network connection failed.");
    EXPECT_TRUE(dlg.GetDlgItem(IDC_CHECK_UP)->IsWindowEnabled());
  });
  ASSERT_EQ(standin::messageBoxLog().size(), 1u);
  EXPECT_EQ(standin::messageBoxLog()[0].text, "A connection with the server could not be established.");
}

// Servers that misbehave, or redirect the list elsewhere: the check still ends, by its time
// limit or by the size no list reaches, and says what happened.
struct BoundRow {
  const char* name;
  std::vector<std::pair<std::string, LoopbackHttpServer::Response>> routes;
  DWORD timeoutMs;
  std::string expected;  // the status line after the check
  const char* box;       // the error box, "" for none
};
void PrintTo(const BoundRow& r, std::ostream* out) {
  *out << r.name;
}

using Response = LoopbackHttpServer::Response;
const uint64_t kEndless = LoopbackHttpServer::kEndless;
// Short, so that the rows that run into it keep the suite quick.
const DWORD kShortMs = 300;
const std::string kNewerText =
    std::string("The new version ") + kNewer + " is available.\nPlease download the new version by visiting";
const std::string kFiller = std::string(200, '-') + "\n";
const char* const kFailed = "Network connection failed.";
const char* const kNotAList = "The update list could not be read.";
const char* const kTimedOut = "The operation timed out.";

// clang-format off
const BoundRow kBoundRows[] = {
    {"Silent", {{kListPath, Response{200, "", true}}}, kShortMs, kFailed, kTimedOut},
    // One byte every 20 ms, without end: in the head, in a line, or a line feed each time.
    {"DripHead", {{kListPath, Response{200, std::string(kKey) + kNewer + "\n", false, "", kEndless, 20, true}}},
     kShortMs, kFailed, kTimedOut},
    {"DripLine", {{kListPath, Response{200, "x", false, "", kEndless, 20}}}, kShortMs, kFailed, kTimedOut},
    {"DripLineFeeds", {{kListPath, Response{200, "\n", false, "", kEndless, 20}}}, kShortMs, kFailed, kTimedOut},
    {"Endless", {{kListPath, Response{200, kFiller, false, "", kEndless}}}, kUpdateCheckTimeoutMs, kNotAList, ""},
    {"Huge", {{kListPath, Response{200, kFiller, false, "", 200u << 20}}}, kUpdateCheckTimeoutMs, kNotAList, ""},
#ifdef TALLYVER_R16
    // Release 16 reads on after its line, and so meets the size no list reaches.
    {"EndlessAfterTheKey", {{kListPath, Response{200, std::string(kKey) + kNewer + "\n" + kFiller, false, "", kEndless}}},
     kUpdateCheckTimeoutMs, kNotAList, ""},
#else
    {"EndlessAfterTheKey", {{kListPath, Response{200, std::string(kKey) + kNewer + "\n" + kFiller, false, "", kEndless}}},
     kUpdateCheckTimeoutMs, kNewerText, ""},
#endif
    {"Redirected", {{kListPath, Response{301, "", false, "/updatelist/moved.txt"}},
                    {"/updatelist/moved.txt", Response{302, "", false, "http://tallyver.example.com/updatelist/v2.txt"}},
                    {"/updatelist/v2.txt", Response{200, std::string(kKey) + kNewer + "\n"}}},
     kShortMs, kNewerText, ""},
    {"RedirectLoop", {{kListPath, Response{307, "", false, kListPath}}}, kShortMs, kFailed,
     "The server's redirection could not be followed."},
};
// clang-format on

class BoundedCheck : public UpdateCheck, public ::testing::WithParamInterface<BoundRow> {};

TEST_P(BoundedCheck, EndsAndSaysWhy) {
  const BoundRow& r = GetParam();
  for (const auto& [path, response] : r.routes) server.serve(path, response);
  run([&](CLiveUpdateDlg& dlg) {
    dlg.SetCheckTimeout(r.timeoutMs);
    EXPECT_EQ(check(dlg), r.expected);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_CHECK_UP)->IsWindowEnabled());
  });
  if (*r.box) {
    ASSERT_EQ(standin::messageBoxLog().size(), 1u);
    EXPECT_EQ(standin::messageBoxLog()[0].text, r.box);
  } else {
    EXPECT_TRUE(standin::messageBoxLog().empty());
  }
  // Reading stops near the size no list reaches (the rest is what the sockets hold meanwhile).
  EXPECT_LT(server.bytesSent(), 64u << 20);
}
INSTANTIATE_TEST_SUITE_P(Servers, BoundedCheck, ::testing::ValuesIn(kBoundRows),
                         [](const ::testing::TestParamInfo<BoundRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UpdateCheck, TheLinkShowsTheDownloadPageUnderlinedInBlue) {
  server.serve(kListPath, {200, std::string(kKey) + kNewer + "\n", false});
  run([&](CLiveUpdateDlg& dlg) {
    check(dlg);
    std::string view = standin::describeDialog(&dlg);
    EXPECT_NE(view.find("IDC_UPDATE_LINK HyperlinkWnd \"http://tallyver.example.com/download\" (#0000FF on "
                        "#F0F0F0, underlined)"),
              std::string::npos)
        << view;
  });
}

// The pointer's moves, one a step: onto a control by id, onto the dialog's face (0), or another
// window taking the capture (-1); then the link's colour.
struct MouseRow {
  const char* name;
  std::vector<int> steps;
  COLORREF colour;
};
void PrintTo(const MouseRow& r, std::ostream* out) {
  *out << r.name;
}

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
// clang-format off
const MouseRow kMouseRows[] = {
    {"Untouched", {}, kBlue},
    {"Over", {IDC_UPDATE_LINK}, kRed},
    {"OverThenFace", {IDC_UPDATE_LINK, 0}, kBlue},
    {"OverThenButton", {IDC_UPDATE_LINK, IDOK}, kBlue},
    {"OverAgain", {IDC_UPDATE_LINK, 0, IDC_UPDATE_LINK}, kRed},
    {"CaptureTaken", {IDC_UPDATE_LINK, -1}, kBlue},
    {"FaceOnly", {0}, kBlue},
};
// clang-format on

class LinkColours : public UpdateCheck, public ::testing::WithParamInterface<MouseRow> {};

TEST_P(LinkColours, FollowThePointer) {
  const MouseRow& r = GetParam();
  server.serve(kListPath, {200, std::string(kKey) + kNewer + "\n", false});
  run([&](CLiveUpdateDlg& dlg) {
    check(dlg);
    for (int step : r.steps) {
      if (step < 0)
        dlg.GetDlgItem(IDC_UPDATE_STATUS)->SetCapture();
      else
        EXPECT_EQ(standin::userHover(&dlg, step), "");
    }
    EXPECT_EQ(dlg.Link().GetCurrentColor(), r.colour);
    ReleaseCapture();
  });
}
INSTANTIATE_TEST_SUITE_P(Moves, LinkColours, ::testing::ValuesIn(kMouseRows),
                         [](const ::testing::TestParamInfo<MouseRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UpdateCheck, OverTheLinkThePointerIsTheHand) {
  server.serve(kListPath, {200, std::string(kKey) + kNewer + "\n", false});
  run([&](CLiveUpdateDlg& dlg) {
    check(dlg);
    ReleaseCapture();
    SetCursor(nullptr);
    standin::userHover(&dlg, IDC_UPDATE_LINK);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    ReleaseCapture();
  });
}

TEST_F(UpdateCheck, ClickingTheLinkOpensTheDownloadPage) {
  server.serve(kListPath, {200, std::string(kKey) + kNewer + "\n", false});
  run([&](CLiveUpdateDlg& dlg) {
    check(dlg);
    EXPECT_EQ(standin::userClick(&dlg, IDC_UPDATE_LINK), "");
    ReleaseCapture();
  });
  ASSERT_EQ(standin::shellOpenLog().size(), 1u);
  EXPECT_EQ(standin::shellOpenLog()[0].file, "http://tallyver.example.com/download");
  EXPECT_EQ(standin::shellOpenLog()[0].verb, "open");
  EXPECT_EQ(standin::shellOpenLog()[0].showCmd, SW_SHOW);
}

// The status lines are built in code and read in English on a Japanese system too.
TEST_F(UpdateCheck, AJapaneseSystemReadsTheStatusInEnglish) {
  standin::setSystemLanguage(1041);
  ScopeExit english([] { standin::setSystemLanguage(1033); });
  run([&](CLiveUpdateDlg& dlg) { EXPECT_EQ(check(dlg), "Network connection failed: 404."); });
}

TEST_F(UpdateCheck, TheAboutBoxNamesProductAndVersion) {
  standin::setDialogDriver([](CDialog& dlg) {
    CString caption, version;
    dlg.GetWindowText(caption);
    dlg.GetDlgItemText(IDC_ABOUT_VERSION, version);
    EXPECT_EQ(U(caption), "About Tallyver");
    EXPECT_EQ(U(version).substr(0, U(version).find('\n')), std::string("Tallyver version ") + kCurrent);
    CString notice;
    dlg.GetDlgItemText(IDC_ABOUT_NOTICE, notice);
    EXPECT_FALSE(notice.IsEmpty());
    EXPECT_EQ(standin::userClick(&dlg, IDOK), "");
  });
  showAboutBox();
}
}  // namespace
