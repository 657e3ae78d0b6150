// Resource scripts read as a Windows build compiles them: dialog templates, string tables and
// menus by id and language, the preprocessor subset, and what the reader reports it cannot use.
#include "SampleResources.h"
#include "TempPath.h"
#include "standin_resources.h"
#include "AcExtensionModule.h"
#include "tchar_test.h"
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

using namespace standin;
using ::testing::ElementsAre;

namespace {

// Looks up the resource set read for the sample module; the tests below all read from it.
const ResourceSet& sample() {
  const ResourceSet* set = moduleResources(sampleModule());
  EXPECT_NE(set, nullptr);
  return *set;
}

TEST(ResourceScript, SampleReadsWithoutProblems) {
  // The sample script reads with an empty problem list, and its symbol table gives IDC_FLAG the
  // same value as the header constant.
  EXPECT_THAT(sample().problems, ElementsAre());
  EXPECT_EQ(sample().symbols.at("IDC_FLAG"), IDC_FLAG);
}

struct StringRow {
  LANGID lang;
  UINT id;
  const char* text;  // empty: missing
};
void PrintTo(const StringRow& r, std::ostream* os) {
  *os << r.lang << "/" << r.id;
}
class StringTable : public ::testing::TestWithParam<StringRow> {};

TEST_P(StringTable, LoadStringInTheSystemLanguage) {
  const StringRow& r = GetParam();
  // Sets the system language for this row; LoadString picks the table by it.
  ScopedLanguage lang(r.lang);
  TCHAR buf[64];
  // n counts the characters copied without the NUL, so it matches the CString length.
  int n = LoadString(sampleModule(), r.id, buf, 64);
  EXPECT_EQ(U(CString(buf)), r.text);
  EXPECT_EQ(n, CString(buf).GetLength());
  CString s(_T("unchanged"));
  // With a module given, CString::LoadString returns whether the id exists and leaves the text
  // unchanged when it does not, as the 9999 row shows.
  BOOL found = s.LoadString(sampleModule(), r.id);
  EXPECT_EQ(found, *r.text != 0);
  EXPECT_EQ(U(s), *r.text ? r.text : "unchanged");
}

// clang-format off
const StringRow kStrings[] = {
    {1033, IDS_HELLO, "Hello, world"},
    {1033, IDS_QUOTED, "Say \"yes\"\tor no"},
    {1041, IDS_HELLO, "こんにちは"},
    {1041, IDS_ENGLISH_ONLY, "Only in English"},  // missing in Japanese: English
    {2057, IDS_HELLO, "Hello, world"},            // English (UK): same primary language
    {1031, IDS_HELLO, "Hello, world"},            // German: not present, English
    {1033, 9999, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sample, StringTable, ::testing::ValuesIn(kStrings));

TEST(ResourceScript, LoadStringTruncatesToTheBuffer) {
  TCHAR buf[6];
  // Six characters of buffer hold five of text and the NUL, so "Hello, world" is cut to "Hello"
  // and 5 is returned.
  EXPECT_EQ(LoadString(sampleModule(), IDS_HELLO, buf, 6), 5);
  EXPECT_EQ(U(CString(buf)), "Hello");
}

TEST(ResourceScript, LoadStringWithZeroBufferGivesAReadOnlyPointer) {
  const wchar_t* text = nullptr;
  // With a size of 0 the buffer argument receives a pointer into the loaded text and n is its
  // length, 12; the text is read by that length, not up to a NUL.
  int n = LoadStringW(sampleModule(), IDS_HELLO, reinterpret_cast<LPWSTR>(&text), 0);
  ASSERT_EQ(n, 12);
  EXPECT_EQ(std::wstring(text, 12), L"Hello, world");
}

// CString::LoadString without a module looks where MFC looks: the current resource handle, then
// the extension modules in the chain. A module that is only loaded is searched by neither.
struct ChainRow {
  const char* name;
  bool current;   // the module is the current resource handle
  bool attached;  // the module is in the chain (its CDynLinkLibrary lives)
  bool found;
};
void PrintTo(const ChainRow& r, std::ostream* out) {
  *out << r.name;
}
class ResourceChain : public ::testing::TestWithParam<ChainRow> {};

TEST_P(ResourceChain, CStringLoadStringSearchesTheCurrentHandleThenTheChain) {
  const ChainRow& r = GetParam();
  const HINSTANCE saved = AfxGetResourceHandle();
  // A null current handle leaves the chain as the only place the string can come from; saved is
  // put back at the end.
  AfxSetResourceHandle(r.current ? sampleModule() : nullptr);
  std::unique_ptr<ScopedExtensionModule> attached;
  // The module is in the chain only while this ScopedExtensionModule lives.
  if (r.attached) attached = std::make_unique<ScopedExtensionModule>(sampleModule());
  CString s = _T("unchanged");
  EXPECT_EQ(s.LoadString(IDS_HELLO), r.found ? TRUE : FALSE);
  EXPECT_EQ(U(s), r.found ? "Hello, world" : "unchanged");
  // An ended extension module leaves the chain: only the current handle finds the string then.
  attached.reset();
  CString again;
  // After reset only the rows with the current handle still find the string.
  EXPECT_EQ(again.LoadString(IDS_HELLO), r.current ? TRUE : FALSE);
  AfxSetResourceHandle(saved);
}

// clang-format off
const ChainRow kChain[] = {
    {"loadedOnly",          false, false, false},
    {"currentHandle",       true,  false, true},
    {"inTheChain",          false, true,  true},
    {"currentAndInChain",   true,  true,  true},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sample, ResourceChain, ::testing::ValuesIn(kChain),
                         [](const ::testing::TestParamInfo<ChainRow>& i) {
                           return std::string(i.param.name);
                         });

TEST(ResourceScript, DialogTemplateInBothLanguages) {
  const DialogTemplate* en = findDialog(sample(), IDD_SAMPLE, 1033);
  const DialogTemplate* ja = findDialog(sample(), IDD_SAMPLE, 1041);
  ASSERT_TRUE(en && ja);
  EXPECT_EQ(en->caption, "Sample");
  EXPECT_EQ(ja->caption, "サンプル");
  EXPECT_EQ(en->fontFace, "MS Shell Dlg");
  EXPECT_EQ(en->style, DWORD(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
  // Both languages must list the same controls in the same order, matched by id and class.
  ASSERT_EQ(en->controls.size(), ja->controls.size());
  for (size_t i = 0; i < en->controls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(en->controls[i].id, ja->controls[i].id);
    EXPECT_EQ(en->controls[i].className, ja->controls[i].className);
  }
  // Index 7 is the check box IDC_FLAG, as the style rows show.
  EXPECT_EQ(ja->controls[7].text, "フラグを保持(&F)");
}

struct ControlRow {
  int index;
  const char* className;
  int id;
  DWORD style;  // the whole style, defaults of the statement included
};
void PrintTo(const ControlRow& r, std::ostream* os) {
  *os << "control " << r.index;
}
class ControlStyles : public ::testing::TestWithParam<ControlRow> {};

TEST_P(ControlStyles, DefaultsAndGivenStylesCombine) {
  const ControlRow& r = GetParam();
  const DialogTemplate* d = findDialog(sample(), IDD_SAMPLE, 1033);
  ASSERT_TRUE(d);
  // at() ends the test with an exception if the dialog has fewer controls than the row's index.
  const ControlTemplate& c = d->controls.at(static_cast<size_t>(r.index));
  EXPECT_EQ(c.className, r.className);
  EXPECT_EQ(c.id, r.id);
  EXPECT_EQ(c.style, r.style);
}

// The visible child style every control row starts from, except the one whose script removes
// WS_VISIBLE.
const DWORD kChild = WS_CHILD | WS_VISIBLE;
// clang-format off
const ControlRow kControls[] = {
    {0, "Static", IDC_STATIC, kChild | SS_LEFT | WS_GROUP},
    {1, "Edit", IDC_NAME, kChild | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {3, "ComboBox", IDC_KIND, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {4, "ListBox", IDC_ITEMS, kChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
    {6, "SysListView32", IDC_ROWS, kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP},  // CONTROL: no defaults
    {7, "Button", IDC_FLAG, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {8, "Button", IDC_RADIO_A, kChild | BS_AUTORADIOBUTTON | WS_GROUP},
    {12, "Edit", IDC_HIDDEN, WS_CHILD | ES_LEFT | WS_BORDER | WS_TABSTOP},        // NOT WS_VISIBLE
    {13, "Button", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Sample, ControlStyles, ::testing::ValuesIn(kControls));

TEST(ResourceScript, DialogWithoutStyleGetsThePopupDefault) {
  const DialogTemplate* d = findDialog(sample(), IDD_NUMBERS, 1041);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->language, 1033);  // English only: chosen for a Japanese system too
  EXPECT_EQ(d->style, DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION));
}

TEST(ResourceScript, MenuItemsAndPopups) {
  // A menu with a numeric id is found with an empty name.
  const MenuTemplate* found = findMenu(sample(), IDR_SAMPLE_MENU, "", 1033);
  ASSERT_TRUE(found);
  const MenuTemplate& m = *found;
  ASSERT_EQ(m.items.size(), 1u);
  EXPECT_EQ(m.items[0].text, "&File");
  ASSERT_EQ(m.items[0].items.size(), 3u);
  EXPECT_EQ(m.items[0].items[0].id, ID_SAMPLE_OPEN);
  // The separator has empty text and its id is not checked.
  EXPECT_EQ(m.items[0].items[1].text, "");
  EXPECT_EQ(m.items[0].items[2].id, IDCANCEL);
  EXPECT_TRUE(m.items[0].items[1].separator);
  EXPECT_EQ(m.items[0].items[2].options, UINT(MF_GRAYED));
}

TEST(ResourceScript, MenuExFieldsGiveIdsStatesAndSeparators) {
  const MenuTemplate* m = findMenu(sample(), IDR_SAMPLE_EXMENU, "", 1041);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->items.size(), 1u);
  const auto& items = m->items[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, ID_SAMPLE_COPY);
  // A grayed MENUEX state sets both MF_GRAYED and MF_DISABLED.
  EXPECT_EQ(items[0].options, UINT(MF_GRAYED | MF_DISABLED));
  EXPECT_TRUE(items[1].separator);
  EXPECT_EQ(items[2].id, ID_SAMPLE_CUT);
  EXPECT_EQ(items[2].options, 0u);
  // Reading the MENUEX fields adds no problems to the set.
  EXPECT_THAT(sample().problems, ElementsAre());
}

TEST(ResourceScript, MenuByStringNameInTheSystemLanguage) {
  // The menu is named by a string and looked up with id 0.
  const std::string name = "D4E7A913-5B2C-4E68-A1F0-93C6B8D2E57A";
  for (LANGID lang : {1033, 1041, 1031}) {
    SCOPED_TRACE(lang);
    const MenuTemplate* m = findMenu(sample(), 0, name, lang);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, name);
    // Only Japanese and English versions exist, so German falls back to English.
    EXPECT_EQ(m->language, lang == 1041 ? 1041 : 1033);
  }
  EXPECT_EQ(findMenu(sample(), 0, "NO-SUCH-MENU", 1033), nullptr);
}

TEST(ResourceScript, FindResourceByIdAndLanguage) {
  EXPECT_NE(FindResource(sampleModule(), MAKEINTRESOURCE(IDD_SAMPLE), RT_DIALOG), nullptr);
  EXPECT_NE(FindResourceEx(sampleModule(), RT_DIALOG, MAKEINTRESOURCE(IDD_SAMPLE), 1041), nullptr);
  EXPECT_NE(FindResource(sampleModule(), MAKEINTRESOURCE(IDR_SAMPLE_MENU), RT_MENU), nullptr);
  // An unknown id gives null and sets the last error.
  EXPECT_EQ(FindResource(sampleModule(), MAKEINTRESOURCE(999), RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), 1814u);
  // A null module finds nothing, even for an id the sample has.
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(IDD_SAMPLE), RT_DIALOG), nullptr);
}

TEST(ResourceScript, SymbolNamesOfControlIds) {
  EXPECT_EQ(symbolName(sampleModule(), IDC_KIND), "IDC_KIND");
  long v = 0;
  // symbolValue returns true and writes v; it resolves IDOK as well as the script's own symbols.
  EXPECT_TRUE(symbolValue(sampleModule(), "IDC_ROWS", v));
  EXPECT_EQ(v, IDC_ROWS);
  EXPECT_TRUE(symbolValue(sampleModule(), "IDOK", v));
  EXPECT_EQ(v, IDOK);
  // An unknown name returns false.
  EXPECT_FALSE(symbolValue(sampleModule(), "IDC_NOPE", v));
}

struct ScriptRow {
  const char* name;
  const char* script;
  std::vector<std::string> problems;  // file name replaced by "x.rc"
};
void PrintTo(const ScriptRow& r, std::ostream* os) {
  *os << r.name;
}
class ScriptProblems : public ::testing::TestWithParam<ScriptRow> {};

TEST_P(ScriptProblems, ReportedWithFileAndLine) {
  ScopedTempDir dir("rcprobs");
  // The file is always x.rc inside a fresh temporary folder, so the problem texts can be compared
  // by file name.
  std::string path = dir.path() + "/x.rc";
  std::ofstream(path) << GetParam().script;
  ResourceSet set;
  ASSERT_TRUE(readResourceScript(path, set));
  std::vector<std::string> got;
  // Each problem starts with the full path; putting "x.rc" in its place keeps ":3: unknown control
  // ..." comparable across folders.
  for (auto& p : set.problems) got.push_back("x.rc" + p.substr(path.size()));
  EXPECT_EQ(got, GetParam().problems);
}

// clang-format off
const ScriptRow kScripts[] = {
    {"clean", "#define IDD_A 5\n#if 0\nnonsense here\n#else\nIDD_A DIALOG 0,0,10,10\nBEGIN\nEND\n#endif\n", {}},
    {"unknownControl", "1 DIALOG 0,0,10,10\nBEGIN\n  SLIDER \"x\",3,0,0,1,1\n  LTEXT \"a\",4,0,0,1,1\nEND\n",
     {"x.rc:3: unknown control 'SLIDER'"}},
    {"unknownStyle", "1 DIALOG 0,0,10,10\nSTYLE WS_POPUP | WS_WOBBLY\nBEGIN\nEND\n",
     {"x.rc:2: cannot read the style"}},
    {"unknownId", "1 DIALOG 0,0,10,10\nBEGIN\n  EDITTEXT IDC_UNDEFINED,0,0,1,1\nEND\n",
     {"x.rc:3: cannot read the control id"}},
    {"stringWithoutText", "STRINGTABLE\nBEGIN\n  7 8\n  9 \"nine\"\nEND\n",
     {"x.rc:3: a string table entry needs a quoted text"}},
    {"defined", "#if defined(IDOK) && !defined(NOPE)\n#define X 2\n#endif\nSTRINGTABLE BEGIN X \"two\" END\n", {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Reader, ScriptProblems, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// Scripts that include files they must not read: each is refused with the file and line of
// its #include, and the rest of the script still loads.
struct IncludeRow {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, text; x.rc is read
  std::vector<std::string> problems;                       // file names relative to the folder
  bool bigHeader = false;                                  // big.h: one byte more than a script may have
};
void PrintTo(const IncludeRow& r, std::ostream* os) {
  *os << r.name;
}
class IncludeProblems : public ::testing::TestWithParam<IncludeRow> {};

TEST_P(IncludeProblems, AreRefusedWithFileAndLine) {
  ScopedTempDir dir("rcincl");
  for (const auto& [name, text] : GetParam().files) std::ofstream(dir.path() + "/" + name) << text;
  // A folder named like a header, for the Folder row.
  std::filesystem::create_directory(dir.path() + "/folder.h");
  if (GetParam().bigHeader) {
    std::ofstream(dir.path() + "/big.h") << "#define A 1\n";
    // 16<<20 is 16,777,216 bytes, so big.h ends one byte over the limit; the resize keeps its
    // first line and pads with zero bytes.
    std::filesystem::resize_file(dir.path() + "/big.h", (16 << 20) + 1);
  }
  ResourceSet set;
  ASSERT_TRUE(readResourceScript(dir.path() + "/x.rc", set));
  std::vector<std::string> got;
  // Strips the folder prefix so problems read relative to it; a problem not starting with it is
  // kept whole.
  for (std::string p : set.problems)
    got.push_back(p.compare(0, dir.path().size() + 1, dir.path() + "/") == 0 ? p.substr(dir.path().size() + 1)
                                                                             : p);
  EXPECT_EQ(got, GetParam().problems);
  std::string text;
  // String 1 from kOne follows the #include, so finding it proves the reader went on after the
  // refused include.
  EXPECT_TRUE(findString(set, 1, 1033, text)) << "the script after the #include";
}

const char* const kOne = "STRINGTABLE BEGIN 1 \"one\" END\n";
// clang-format off
const IncludeRow kIncludes[] = {
    {"Itself", {{"x.rc", std::string("#include \"x.rc\"\n") + kOne}},
     {"x.rc:1: cannot include 'x.rc': it is already being read"}},
    {"ItselfByAnotherName", {{"x.rc", std::string("\n#include \"./x.rc\"\n") + kOne}},
     {"x.rc:2: cannot include './x.rc': it is already being read"}},
    {"EachOther", {{"x.rc", std::string("#include \"y.rc\"\n") + kOne}, {"y.rc", "#define A 1\n#include \"x.rc\"\n"}},
     {"y.rc:2: cannot include 'x.rc': it is already being read"}},
    {"EndlessDevice", {{"x.rc", std::string("#include \"/dev/zero\"\n") + kOne}},
     {"x.rc:1: cannot include '/dev/zero': not a regular file"}},
    {"Folder", {{"x.rc", std::string("#include \"folder.h\"\n") + kOne}},
     {"x.rc:1: cannot include 'folder.h': not a regular file"}},
    {"TooLarge", {{"x.rc", std::string("#include \"big.h\"\n") + kOne}},
     {"x.rc:1: cannot include 'big.h': larger than 16 MB"}, true},
    // A header read twice, one after the other, is no loop.
    {"SameHeaderTwice", {{"x.rc", std::string("#include \"a.h\"\n#include \"a.h\"\n") + kOne}, {"a.h", "#define A 1\n"}},
     {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Reader, IncludeProblems, ::testing::ValuesIn(kIncludes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceScript, AScriptThatIsNoRegularFileIsNotRead) {
  ResourceSet set;
  // A script that is no regular file makes the reader return false, with a problem naming the file
  // but no line.
  EXPECT_FALSE(readResourceScript("/dev/zero", set));
  EXPECT_EQ(set.problems, std::vector<std::string>{"/dev/zero: not a regular file"});
}

TEST(ResourceScript, ConditionalBlocksAndContinuedStyles) {
  ScopedTempDir dir("rccond");
  std::string path = dir.path() + "/x.rc";
  // A is defined, so #ifdef keeps "yes" and #ifndef drops string 2; LANGUAGE moves later resources
  // to 1041; the block comment spans lines; a comma after the id is accepted.
  std::ofstream(path)
      << "#define A 1\n#ifdef A\nSTRINGTABLE BEGIN 1 \"yes\" END\n#else\nSTRINGTABLE BEGIN 1 \"no\" "
         "END\n#endif\n#ifndef A\nSTRINGTABLE BEGIN 2 \"no\" END\n#endif\n"
         "LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT\n/* block\ncomment */ STRINGTABLE BEGIN 3, "
         "\"ja\" END\n";
  ResourceSet set;
  ASSERT_TRUE(readResourceScript(path, set));
  EXPECT_THAT(set.problems, ElementsAre());
  std::string text;
  EXPECT_TRUE(findString(set, 1, 1033, text));
  EXPECT_EQ(text, "yes");
  // String 2 was inside the #ifndef and was never read.
  EXPECT_FALSE(findString(set, 2, 1033, text));
  EXPECT_TRUE(findString(set, 3, 1041, text));
  EXPECT_EQ(text, "ja");
}

struct LanguageRow {
  std::vector<LANGID> present;
  LANGID wanted, chosen;
};
void PrintTo(const LanguageRow& r, std::ostream* os) {
  *os << r.wanted << " -> " << r.chosen;
}
class LanguageChoice : public ::testing::TestWithParam<LanguageRow> {};
// Rows: 1041 is exact; 2057 shares its primary language with 1033; 1031 has no match, so English
// wins though listed second; 1036 has no exact, primary or English match, so the first present,
// 1041; 3081 shares the primary language of the wanted 1033.
TEST_P(LanguageChoice, ExactThenPrimaryThenEnglishThenFirst) {
  EXPECT_EQ(chooseLanguage(GetParam().present, GetParam().wanted), GetParam().chosen);
}
// clang-format off
const LanguageRow kLanguages[] = {
    {{1033, 1041}, 1041, 1041},
    {{1033, 1041}, 2057, 1033},
    {{1041, 1033}, 1031, 1033},
    {{1041, 1031}, 1036, 1041},
    {{3081, 1041}, 1033, 3081},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Resources, LanguageChoice, ::testing::ValuesIn(kLanguages));

}  // namespace

namespace {
TEST(ResourceHandle, OverridesNestAndRestore) {
  HINSTANCE saved = AfxGetResourceHandle();
  // a and b are only compared with AfxGetResourceHandle; nothing is loaded while either is
  // current.
  HINSTANCE a = reinterpret_cast<HINSTANCE>(0x1000), b = reinterpret_cast<HINSTANCE>(0x2000);
  AfxSetResourceHandle(a);
  {
    // Each override sets the handle and puts the previous one back when it is destroyed, so they
    // nest.
    CAcModuleResourceOverride outer(b);
    EXPECT_EQ(AfxGetResourceHandle(), b);
    {
      CAcModuleResourceOverride inner(sampleModule());
      EXPECT_EQ(AfxGetResourceHandle(), sampleModule());
      CString s;
      // With the inner override current, LoadString without a module finds the sample string.
      EXPECT_TRUE(s.LoadString(IDS_HELLO));
    }
    EXPECT_EQ(AfxGetResourceHandle(), b);
  }
  // Both overrides have ended, so the handle is back to a.
  EXPECT_EQ(AfxGetResourceHandle(), a);
  AfxSetResourceHandle(saved);
}
}  // namespace
