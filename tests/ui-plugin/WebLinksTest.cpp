// Help, web links and the support mail: what each command hands the shell, the Windows version
// in words for each kind of system, and the support mail's link.
#include "tchar_test.h"
#include "ScopedState.h"
#include "ScopedHostIdentity.h"
#include "TallyverApp.h"
#include "TallyverGlobals.h"
#include "WebLinks.h"
#include "dbapserv.h"
#include "standin_editor.h"
#include "standin_registry.h"
#include "standin_win.h"
#include "standin_shell.h"
#include "standin_wintables.h"
#include "shlwapi.h"
#include "PluginResources.h"

using standin::OsVersionInfo;

namespace {
// The registry key whose ProductType value names the NT edition when the version info is not
// extended; tests write it, and the fixture puts back "WinNT" afterwards.
const wchar_t* const kProductOptions = L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions";

// The plug-in's resources (the mail body is one of its strings), registered once.
void loadPluginResources() {
  pluginResourceModule();
}

// The configured system for one test, then the stand-in's own again.
class OsDescription : public ::testing::Test {
 protected:
  void TearDown() override {
    standin::setOsVersionInfo(OsVersionInfo());
    // Both the version info and ProductType are restored, since getOsDescription reads both and a
    // row's values would otherwise reach the next test.
    standin::setMachineString(kProductOptions, L"ProductType", L"WinNT");
  }
};

OsVersionInfo os(DWORD platform, DWORD major, DWORD minor, DWORD build, const char* sp, BYTE type = 0,
                 WORD suite = 0, bool extended = true) {
  OsVersionInfo info;
  info.platformId = platform;
  info.major = major;
  info.minor = minor;
  info.build = build;
  info.servicePack = sp;
  info.productType = type;
  info.suiteMask = suite;
  info.extended = extended;
  return info;
}

// Expected is empty where the code has no words for the system, as for a 9x major of 5 or platform
// 3.
struct OsRow {
  const char* name;
  OsVersionInfo info;
  const wchar_t* productType;  // the ProductOptions value
  const char* expected;
};
void PrintTo(const OsRow& r, std::ostream* out) {
  *out << r.name;
}

// Short names so the table's calls fit on a line.
const DWORD k9x = VER_PLATFORM_WIN32_WINDOWS, kNt = VER_PLATFORM_WIN32_NT;
const BYTE kWs = VER_NT_WORKSTATION, kServer = VER_NT_SERVER, kDc = VER_NT_DOMAIN_CONTROLLER;
// "WINNT" plus 90 x's is 95 characters, more than the 80 read, so the row expects no edition even
// though the value begins with WINNT.
const std::wstring kLongValue = L"WINNT" + std::wstring(90, L'x');

// clang-format off
const OsRow kOsRows[] = {
    {"Win32s", os(VER_PLATFORM_WIN32s, 3, 10, 0, ""), L"WinNT", "Microsoft Win32s "},
    {"Windows95", os(k9x, 4, 0, 950, ""), L"WinNT", "Microsoft Windows 95 "},
    {"Windows95OsrC", os(k9x, 4, 0, 1111, " C"), L"WinNT", "Microsoft Windows 95 OSR2 "},
    {"Windows95OsrB", os(k9x, 4, 0, 1111, " B"), L"WinNT", "Microsoft Windows 95 OSR2 "},
    // A one-character service pack text has no second character to look at.
    {"Windows95ShortServicePack", os(k9x, 4, 0, 950, "C"), L"WinNT", "Microsoft Windows 95 "},
    {"Windows98", os(k9x, 4, 10, 1998, ""), L"WinNT", "Microsoft Windows 98 "},
    {"Windows98Se", os(k9x, 4, 10, 2222, " A"), L"WinNT", "Microsoft Windows 98 SE "},
    {"WindowsMe", os(k9x, 4, 90, 3000, ""), L"WinNT", "Microsoft Windows Me "},
    {"Windows9xOtherMajor", os(k9x, 5, 0, 1, ""), L"WinNT", ""},
    {"Nt4ExtendedWorkstation", os(kNt, 4, 0, 1381, "Service Pack 6", kWs), L"WinNT",
     "Microsoft Windows NT Professional version 4.0 Service Pack 6 (Build 1381)\n"},
    {"Nt4BasicWinNt", os(kNt, 4, 0, 1381, "Service Pack 5", kWs, 0, false), L"WINNT",
     "Microsoft Windows NT Professional version 4.0 Service Pack 5 (Build 1381)\n"},
    {"Nt4BasicLanmanNt", os(kNt, 4, 0, 1381, "Service Pack 5", kWs, 0, false), L"LanmanNT",
     "Microsoft Windows NT Server version 4.0 Service Pack 5 (Build 1381)\n"},
    {"Nt4BasicServerNt", os(kNt, 4, 0, 1381, "Service Pack 5", kWs, 0, false), L"ServerNT",
     "Microsoft Windows NT Advanced Server version 4.0 Service Pack 5 (Build 1381)\n"},
    {"Nt4BasicUnknownType", os(kNt, 4, 0, 1381, "Service Pack 5", kWs, 0, false), L"Terminal",
     "Microsoft Windows NT version 4.0 Service Pack 5 (Build 1381)\n"},
    // Longer than the 80 characters read: no edition, and nothing read past the buffer.
    {"Nt4BasicTypeTooLong", os(kNt, 4, 0, 1381, "", kWs, 0, false), kLongValue.c_str(),
     "Microsoft Windows NT version 4.0  (Build 1381)\n"},
    {"Windows2000AdvancedServer", os(kNt, 5, 0, 2195, "Service Pack 4", kServer, VER_SUITE_ENTERPRISE), L"WinNT",
     "Microsoft Windows 2000 Advanced Server Service Pack 4 (Build 2195)\n"},
    {"Windows2000DataCenter", os(kNt, 5, 0, 2195, "", kServer, VER_SUITE_DATACENTER | VER_SUITE_ENTERPRISE),
     L"WinNT", "Microsoft Windows 2000 DataCenter Server  (Build 2195)\n"},
    {"Windows2000Server", os(kNt, 5, 0, 2195, "Service Pack 1", kServer), L"WinNT",
     "Microsoft Windows 2000 Server Service Pack 1 (Build 2195)\n"},
    {"Windows2000DomainController", os(kNt, 5, 0, 2195, "Service Pack 1", kDc), L"WinNT",
     "Microsoft Windows 2000 Service Pack 1 (Build 2195)\n"},
    {"XpHome", os(kNt, 5, 1, 2600, "Service Pack 2", kWs, VER_SUITE_PERSONAL), L"WinNT",
     "Microsoft Windows XP Personal Service Pack 2 (Build 2600)\n"},
    {"XpProfessional", os(kNt, 5, 1, 2600, "Service Pack 3", kWs), L"WinNT",
     "Microsoft Windows XP Professional Service Pack 3 (Build 2600)\n"},
    // Newer systems have no name here: the edition, the service pack and the build.
    {"Windows10", os(kNt, 10, 0, 19045, "", kWs), L"WinNT", "Professional  (Build 19045)\n"},
    {"VistaServicePack", os(kNt, 6, 0, 6002, "Service Pack 2", kWs), L"WinNT",
     "Professional Service Pack 2 (Build 6002)\n"},
    {"BuildLowWordOnly", os(kNt, 5, 1, 0x00010A28, "", kWs), L"WinNT", "Microsoft Windows XP Professional  (Build 2600)\n"},
    {"UnknownPlatform", os(3, 10, 0, 1, "", kWs), L"WinNT", ""},
};
// clang-format on

class OsDescriptionRows : public OsDescription, public ::testing::WithParamInterface<OsRow> {};

// Both inputs are set before the call: the version info for every row, the ProductType for the NT
// 4 rows that lack extended info.
TEST_P(OsDescriptionRows, NamesTheSystem) {
  const OsRow& r = GetParam();
  standin::setOsVersionInfo(r.info);
  standin::setMachineString(kProductOptions, L"ProductType", r.productType);
  EXPECT_EQ(U(getOsDescription()), r.expected);
}
// The generator names each case after its row, so a failure reads as
// Systems/OsDescriptionRows.NamesTheSystem/<name>.
INSTANTIATE_TEST_SUITE_P(Systems, OsDescriptionRows, ::testing::ValuesIn(kOsRows),
                         [](const ::testing::TestParamInfo<OsRow>& info) {
                           return std::string(info.param.name);
                         });

// A service pack text of 127 characters comes out whole between the edition and the build, with
// ProductOptions left at the fixture's "WinNT".
TEST_F(OsDescription, ServicePackOfFullLengthIsReadToItsEnd) {
  standin::setOsVersionInfo(os(kNt, 5, 1, 2600, std::string(127, 'S').c_str(), kWs));
  EXPECT_EQ(U(getOsDescription()),
            "Microsoft Windows XP Professional " + std::string(127, 'S') + " (Build 2600)\n");
}

// Letters, digits and "-._~" stay as they are; every other byte becomes "%" and two upper-case hex
// digits, so a space gives %20 and "(" gives %28.
TEST(PercentEncoding, KeepsOnlyUnreservedCharacters) {
  struct Row {
    const char* text;
    const char* encoded;
  };
  const Row rows[] = {
      {"Tallyver-4.5_x~y", "Tallyver-4.5_x~y"},
      {"a b", "a%20b"},
      {"\r\n", "%0D%0A"},
      {"&?=#%+/:@", "%26%3F%3D%23%25%2B%2F%3A%40"},
      {"(Build 2600)", "%28Build%202600%29"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "%E6%97%A5%E6%9C%AC"},  // two Japanese characters, as UTF-8
      {"", ""},
  };
  // The Japanese row shows that the bytes of a character's UTF-8 form are each encoded, giving six
  // escapes for two characters.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(U(percentEncode(T(r.text))), r.encoded);
  }
}

// The body is one of the plug-in's strings, so its resources must be registered before the link is
// built.
TEST(SupportMail, IsAValidMailtoLinkWithTheBodyEncoded) {
  loadPluginResources();
  const std::string expected =
      "mailto:support@tallyver.example.com?body="
      "Please%20provide%20the%20following%20info%20to%20help%20us%20troubleshooting.%20Thanks.%0D%0A"
      "Operation%20System%3A%20Microsoft%20Windows%20XP%20Professional%20Service%20Pack%203%20%28Build%"
      "202600%29"
      "%0D%0A"
      "CAD%20Platform%20Version%3A%20ACAD%20191%0D%0A"
      "Product%3A%20Tallyver%0D%0A"
#ifdef TALLYVER_R16
      "Product%20Version%3A%202.5.0.0%0D%0A"
#else
      "Product%20Version%3A%204.5%0D%0A"
#endif
      "Problem%20Description%3A%20%28Step%20by%20Step%29%0D%0A"
      "Screenshot%28s%29%3A%20%28Optional%29%0D%0A"
      "Please%20attach%20sample%20files%20%28.dwg%20and%2For%20.xls%29%20to%20help%20us%20troubleshooting%"
      "20if%20"
      "applicable.%0D%0A"
      "We%20will%20working%20on%20your%20problem%20and%20give%20you%20answers%20ASAP.";
  // The OS text's own line feed does not make an empty line.
  CString link =
      supportMailLink(T("Microsoft Windows XP Professional Service Pack 3 (Build 2600)\n"), T("ACAD 191"));
  // The whole link is compared; only the product version differs between the two builds.
  EXPECT_EQ(U(link), expected);
}

// An empty system text still gives the "Operation System: " line, followed directly by CR LF and
// the platform line.
TEST(SupportMail, AnEmptySystemTextLeavesItsLineEmpty) {
  loadPluginResources();
  CString link = supportMailLink(CString(), T("ACAD Test"));
  EXPECT_NE(
      U(link).find("%0D%0AOperation%20System%3A%20%0D%0ACAD%20Platform%20Version%3A%20ACAD%20Test%0D%0A"),
      std::string::npos);
}

// Each command's hand-over to the shell: no owner, the verb "open", no parameters or folder.
class LinkCommands : public ::testing::Test {
 protected:
  // The log is cleared so that it holds only what the command under test opens. Host kind and
  // version code are set because the support mail puts them in its platform line on builds other
  // than release 16.
  void SetUp() override {
    loadPluginResources();
    standin::clearShellOpenLog();
    g_hostKind = _T("ACAD");
    g_hostVersionCode = _T("Test");
  }
  void TearDown() override { standin::clearShellOpenLog(); }
};

// Each command is a static member taking no arguments, so it is called through a plain function
// pointer.
struct CommandRow {
  const char* name;
  void (*command)();
  const char* file;  // null: nothing is opened
};
void PrintTo(const CommandRow& r, std::ostream* out) {
  *out << r.name;
}

// clang-format off
const CommandRow kCommands[] = {
    {"Website", &CTallyverApp::Norvane_Tallyver_Website, "http://tallyver.example.com"},
    {"Purchase", &CTallyverApp::Norvane_Tallyver_Purchase,
     "http://tallyver.example.com/redirect.php?page=buy&product=tallyver"},
    {"Faq", &CTallyverApp::Norvane_Tallyver_Faq, "http://tallyver.example.com/redirect.php?page=faq&product=tallyver"},
    {"New", &CTallyverApp::Norvane_Tallyver_New,
     "http://tallyver.example.com/redirect.php?page=whatsnew&product=tallyver"},
#ifdef TALLYVER_R16
    {"Demo", &CTallyverApp::Norvane_Tallyver_Demo, nullptr},  // release 16 shows its own window instead
#else
    {"Demo", &CTallyverApp::Norvane_Tallyver_Demo, "http://tallyver.example.com/redirect.php?page=demo&product=tallyver"},
#endif
};
// clang-format on

class LinkCommandRows : public LinkCommands, public ::testing::WithParamInterface<CommandRow> {};

// Exactly one shell call is expected, and each of its fields is checked, not just the file.
TEST_P(LinkCommandRows, OpensItsPageThroughTheShell) {
  const CommandRow& r = GetParam();
  r.command();
  const auto& log = standin::shellOpenLog();
  if (!r.file) {
    EXPECT_TRUE(log.empty());
    return;
  }
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].file, r.file);
  EXPECT_EQ(log[0].verb, "open");
  EXPECT_EQ(log[0].showCmd, SW_SHOWNORMAL);
  EXPECT_EQ(log[0].owner, nullptr);
  EXPECT_EQ(log[0].parameters, "");
  EXPECT_EQ(log[0].directory, "");
}
INSTANTIATE_TEST_SUITE_P(Commands, LinkCommandRows, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandRow>& info) {
                           return std::string(info.param.name);
                         });

// The block holds the registration: ScopeExit runs first and unregisters the module while
// g_moduleInstance still names it, and only then does ScopedValue restore the previous handle.
TEST_F(LinkCommands, HelpOpensTheHelpFileBesideThePlugIn) {
  {
    ScopedValue<HINSTANCE> module(g_moduleInstance, standin::registerModule("/opt/cad/plugins/Tallyver.arx"));
    ScopeExit unregister([] { standin::unregisterModule(g_moduleInstance); });
    CTallyverApp::Norvane_Tallyver_Help();
  }
  ASSERT_EQ(standin::shellOpenLog().size(), 1u);
  // The help file is the module's own path with its extension replaced by .chm.
  EXPECT_EQ(standin::shellOpenLog()[0].file, "/opt/cad/plugins/Tallyver.chm");
  EXPECT_EQ(standin::shellOpenLog()[0].showCmd, SW_SHOWNORMAL);
}

// The log entry outlives the block; only SetUp and TearDown clear it, so it can be checked after
// the system and host are put back.
TEST_F(LinkCommands, SupportOpensTheMailLinkOfThisSystemAndHost) {
  {
    // XP Professional SP3 on build 2600, so the link's system line can be matched word for word.
    standin::setOsVersionInfo(os(kNt, 5, 1, 2600, "Service Pack 3", kWs));
    ScopeExit osBack([] { standin::setOsVersionInfo(OsVersionInfo()); });
    // The host identity reads as acad 16.1; release 16 puts this into the link, while other builds
    // use the values SetUp set.
    ScopedHostIdentity host(_T("acad"), 16, 1);
    CTallyverApp::Norvane_Tallyver_Support();
  }
  ASSERT_EQ(standin::shellOpenLog().size(), 1u);
  // A reference into the log, valid until TearDown clears it.
  const std::string& link = standin::shellOpenLog()[0].file;
  EXPECT_NE(
      link.find(
          "%0D%0AOperation%20System%3A%20Microsoft%20Windows%20XP%20Professional%20Service%20Pack%203%20"
          "%28Build%202600%29%0D%0A"),
      std::string::npos);
#ifdef TALLYVER_R16
  // The host's own release, whatever start-up found.
  EXPECT_NE(link.find("CAD%20Platform%20Version%3A%2016.1%0D%0A"), std::string::npos);
#else
  // Start-up set neither value: the defaults.
  EXPECT_NE(link.find("CAD%20Platform%20Version%3A%20ACAD%20Test%0D%0A"), std::string::npos);
#endif
}
}  // namespace
