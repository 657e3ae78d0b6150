// The registry calls: Windows' size and buffer rules, names without case, enumeration, rights,
// and the per-user file (round trips, atomic saves, damaged files left alone).
#include "tchar_test.h"
#include "registry_fixture.h"
#include <nlohmann/json.hpp>
#include <cstring>
#include <vector>

namespace {
// Copies the raw bytes of every unit, so the byte count is size() times sizeof(wchar_t), and a NUL
// is present only if the string already holds one; the Unterminated and Multi rows depend on that.
std::vector<BYTE> wideBytes(const std::wstring& units) {
  const BYTE* p = reinterpret_cast<const BYTE*>(units.data());
  return std::vector<BYTE>(p, p + units.size() * sizeof(wchar_t));
}

// Wide text with its NUL, as REG_SZ data.
std::vector<BYTE> sz(const wchar_t* text) {
  // The appended L'\0' makes "abc" four units, which is the size the query rows expect back.
  return wideBytes(std::wstring(text) + L'\0');
}

// Fixture on TempRegistry, whose file, folder and reload helpers the tests use; the helpers below
// work under HKEY_CURRENT_USER only.
class RegistryApi : public TempRegistry {
 protected:
  // Uses EXPECT rather than ASSERT because it returns a value; on failure the caller gets a null
  // key, and later calls on it fail by themselves.
  HKEY create(const wchar_t* path, REGSAM sam = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, sam, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  // The vector's size is the byte count, so the caller decides whether a NUL is stored.
  LONG set(HKEY key, const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
    return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
  }
  // Queries twice: first with no buffer to learn the size, then into a vector of exactly that
  // size; the type, when asked for, comes from the first call only.
  std::vector<BYTE> get(HKEY key, const wchar_t* name, DWORD* type = nullptr) {
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, nullptr, &size), ERROR_SUCCESS);
    std::vector<BYTE> data(size);
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, nullptr, data.data(), &size), ERROR_SUCCESS);
    return data;
  }
};
}  // namespace

// One case of RegQueryValueExW: whether a data buffer is passed, the size passed in, and the
// result and size expected back.
struct QueryRow {
  const char* name;
  bool withData;
  DWORD bufferSize;
  LONG result;
  DWORD sizeAfter;
};
// Lets a failing row print its name instead of its raw bytes.
void PrintTo(const QueryRow& r, std::ostream* os) {
  *os << r.name;
}

TEST_F(RegistryApi, QueryFollowsWindowsSizeRules) {
  HKEY key = create(L"Software\\Test");
  ASSERT_EQ(set(key, L"Text", REG_SZ, sz(L"abc")), ERROR_SUCCESS);
  // Three characters and the NUL make four units; every row expects this size back, whether or not
  // the data fit.
  const DWORD full = 4 * sizeof(wchar_t);
  // clang-format off
  const QueryRow rows[] = {
      {"size only",         false, 0,        ERROR_SUCCESS,   full},
      {"exact buffer",      true,  full,     ERROR_SUCCESS,   full},
      {"larger buffer",     true,  full + 8, ERROR_SUCCESS,   full},
      {"one byte short",    true,  full - 1, ERROR_MORE_DATA, full},
      {"empty buffer",      true,  0,        ERROR_MORE_DATA, full},
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Filled with 0xEE so that a string read from it ends only where the call itself wrote a NUL.
    std::vector<BYTE> buffer(64, 0xEE);
    DWORD size = row.bufferSize, type = 0;
    // With withData false the data pointer is null, which asks only for the size, even when
    // bufferSize is 0.
    EXPECT_EQ(RegQueryValueExW(key, L"Text", nullptr, &type, row.withData ? buffer.data() : nullptr, &size),
              row.result);
    EXPECT_EQ(size, row.sizeAfter);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Text is checked only after a successful read into a buffer; after ERROR_MORE_DATA the
    // buffer's contents are not checked.
    if (row.result == ERROR_SUCCESS && row.withData) {
      EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(buffer.data())), L"abc");
    }
  }
  BYTE one = 0;
  // A data buffer without a size pointer is refused.
  EXPECT_EQ(RegQueryValueExW(key, L"Text", nullptr, nullptr, &one, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  // With both pointers null the call only tests that the value exists.
  EXPECT_EQ(RegQueryValueExW(key, L"Text", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryApi, KeyAndValueNamesIgnoreCase) {
  HKEY key = create(L"Software\\Norvane\\Tallyver");
  DWORD one = 1;
  ASSERT_EQ(RegSetValueExW(key, L"BlockSource", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
            ERROR_SUCCESS);
  RegCloseKey(key);

  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\norvane\\TALLYVER", 0, KEY_ALL_ACCESS, &again),
            ERROR_SUCCESS);
  // The DWORD 1 written from a native integer reads back as bytes 1,0,0,0, so this expects a
  // little-endian host.
  EXPECT_EQ(get(again, L"blocksource"), std::vector<BYTE>({1, 0, 0, 0}));
  DWORD two = 2;
  // Writing under a differently cased name replaces the value instead of adding one, which the
  // count of 1 below confirms.
  ASSERT_EQ(RegSetValueExW(again, L"BLOCKSOURCE", 0, REG_DWORD, reinterpret_cast<BYTE*>(&two), 4),
            ERROR_SUCCESS);
  DWORD count = 0;
  ASSERT_EQ(RegQueryInfoKeyW(again, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                             nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(count, 1u);
  wchar_t name[32];
  DWORD cch = 32;
  ASSERT_EQ(RegEnumValueW(again, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(name), L"BlockSource");  // the first spelling stays
  RegCloseKey(again);

  HKEY created = nullptr;
  DWORD disposition = 0;
  // Creating a key that exists under another case opens it, and the disposition says so.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\NORVANE", 0, nullptr, 0, KEY_READ, nullptr,
                            &created, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  cch = 32;
  ASSERT_EQ(RegEnumKeyExW(created, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  // The subkey keeps the spelling it was created with, not the spelling used to open its parent.
  EXPECT_EQ(std::wstring(name), L"Tallyver");
  RegCloseKey(created);
}

TEST_F(RegistryApi, EnumerationReportsWhatDoesNotFit) {
  HKEY key = create(L"Software\\Enum");
  // Second is set before First, so value index 0 is Second and index 1 is First.
  ASSERT_EQ(set(key, L"Second", REG_SZ, sz(L"a fairly long text")), ERROR_SUCCESS);
  ASSERT_EQ(set(key, L"First", REG_BINARY, {1, 2, 3}), ERROR_SUCCESS);
  // Created in mixed case and out of order, to show that the subkey order ignores case.
  for (const wchar_t* sub : {L"beta", L"Alpha", L"GAMMA"})
    RegCloseKey(create((std::wstring(L"Software\\Enum\\") + sub).c_str()));

  // Values in the order they were set; subkeys in upper-case order.
  wchar_t name[64];
  DWORD cch = 64, type = 0;
  ASSERT_EQ(RegEnumValueW(key, 1, name, &cch, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(name), L"First");
  // The returned count excludes the NUL: five for "First".
  EXPECT_EQ(cch, 5u);
  std::vector<std::wstring> keys;
  for (DWORD i = 0;; ++i) {
    // Reset on each pass because every call overwrites cch with the length of the name it
    // returned.
    cch = 64;
    LONG rc = RegEnumKeyExW(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    keys.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alpha", L"beta", L"GAMMA"}));

  // A name buffer without room for the NUL: ERROR_MORE_DATA, the count left alone.
  cch = 6;
  // Index 0 is "Second": six units plus the NUL, so a count of 6 is one short.
  EXPECT_EQ(RegEnumValueW(key, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(cch, 6u);
  cch = 5;
  // Key index 0 is "Alpha": five units plus the NUL, so 5 is one short.
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // A data buffer too small: ERROR_MORE_DATA with the size needed.
  BYTE small[8];
  DWORD cb = sizeof small;
  cch = 64;
  // "a fairly long text" is 18 characters plus the NUL, 19 units, which cannot fit in 8 bytes; cb
  // comes back as the full size.
  EXPECT_EQ(RegEnumValueW(key, 0, name, &cch, nullptr, nullptr, small, &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 19 * sizeof(wchar_t));
  cch = 64;
  // Only two values exist, so index 2 ends the enumeration.
  EXPECT_EQ(RegEnumValueW(key, 2, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values, &maxName,
                             &maxData, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 3u);
  // The longest subkey names are Alpha and GAMMA at five, the longest value name is Second at six;
  // both counts leave out the NUL, while maxData is in bytes.
  EXPECT_EQ(maxSub, 5u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxName, 6u);
  EXPECT_EQ(maxData, 19 * sizeof(wchar_t));
  RegCloseKey(key);
}

TEST_F(RegistryApi, DeletesValuesAndLeafKeys) {
  HKEY key = create(L"Software\\Del\\Child");
  HKEY parent = create(L"Software\\Del");
  ASSERT_EQ(set(key, L"v", REG_SZ, sz(L"x")), ERROR_SUCCESS);
  // Value names ignore case, so "V" deletes "v"; the second delete finds nothing left.
  EXPECT_EQ(RegDeleteValueW(key, L"V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, L"v"), ERROR_FILE_NOT_FOUND);
  HKEY software = create(L"Software");
  EXPECT_EQ(RegDeleteKeyW(software, L"Del"), ERROR_ACCESS_DENIED);  // it still has a subkey
  // Deleting the leaf through its parent, named in another case, succeeds.
  EXPECT_EQ(RegDeleteKeyW(parent, L"CHILD"), ERROR_SUCCESS);
  // The open handle to the deleted key stays valid as a handle, but every call on it reports
  // ERROR_KEY_DELETED.
  EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyW(parent, L"Child"), ERROR_FILE_NOT_FOUND);
  // With its child gone, Del is a leaf and can be deleted.
  EXPECT_EQ(RegDeleteKeyW(software, L"Del"), ERROR_SUCCESS);
  // Closing still succeeds for handles whose keys were deleted; closing one a second time fails.
  for (HKEY k : {key, parent, software}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryApi, HandlesKeepTheirRights) {
  RegCloseKey(create(L"Software\\Rights"));
  HKEY reader = nullptr, writer = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Rights", 0, KEY_READ, &reader), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Rights", 0, KEY_SET_VALUE, &writer), ERROR_SUCCESS);
  // Each handle keeps the rights it was opened with: KEY_READ cannot set a value, and
  // KEY_SET_VALUE cannot query one.
  EXPECT_EQ(set(reader, L"v", REG_SZ, sz(L"x")), ERROR_ACCESS_DENIED);
  EXPECT_EQ(set(writer, L"v", REG_SZ, sz(L"x")), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(writer, L"v", nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegQueryValueExW(reader, L"v", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  HKEY sub = nullptr;
  // Creating a subkey needs more than KEY_READ on the parent.
  EXPECT_EQ(RegCreateKeyExW(reader, L"New", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Missing", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
  // A failed open leaves the out handle null.
  EXPECT_EQ(sub, nullptr);
  // An empty path segment between two backslashes is refused.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\\\Twice", 0, nullptr, 0, KEY_READ, nullptr, &sub,
                            nullptr),
            ERROR_BAD_PATHNAME);
  RegCloseKey(reader);
  RegCloseKey(writer);
}

TEST_F(RegistryApi, MachineHiveIsReadOnly) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  // The machine hive answers this read with fixed content.
  EXPECT_EQ(get(key, L"ProductType"), sz(L"WinNT"));
  EXPECT_EQ(set(key, L"ProductType", REG_SZ, sz(L"ServerNT")), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  // Asking for write rights and creating a key are both refused.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Norvane", 0, nullptr, 0, KEY_READ, nullptr, &key,
                            nullptr),
            ERROR_ACCESS_DENIED);
  // Refused writes to the machine hive leave no user file behind.
  EXPECT_FALSE(fileExists());
}

TEST_F(RegistryApi, AnsiFormsSeeUtf8Text) {
  HKEY key = create(L"Software\\Ansi");
  ASSERT_EQ(set(key, L"Wide", REG_SZ, sz(L"日本")), ERROR_SUCCESS);
  char buf[16];
  DWORD size = sizeof buf;
  // The ANSI form compares names without case too, so lowercase "wide" finds the value.
  ASSERT_EQ(RegQueryValueExA(key, "wide", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, 7u);  // six bytes of UTF-8 and the NUL
  EXPECT_STREQ(buf, "日本");
  size = 3;
  // Three bytes cannot hold the text, and the call reports the full seven needed.
  EXPECT_EQ(RegQueryValueExA(key, "Wide", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);

  const char narrow[] = "été";
  // sizeof counts the NUL: two bytes for each é, one for t and one for the NUL, six in all; it
  // reads back as the four wide units of "été" with its NUL.
  ASSERT_EQ(RegSetValueExA(key, "Narrow", 0, REG_SZ, reinterpret_cast<const BYTE*>(narrow), sizeof narrow),
            ERROR_SUCCESS);
  EXPECT_EQ(get(key, L"Narrow"), sz(L"été"));
  char name[8];
  DWORD cch = sizeof name;
  // Index 1 because Wide was set first; eight bytes hold "Narrow" and its NUL.
  ASSERT_EQ(RegEnumValueA(key, 1, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Narrow");
  RegCloseKey(key);
}

TEST_F(RegistryApi, EveryKindOfDataSurvivesTheFile) {
  struct Row {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  // Each row is an edge the file must keep exactly: text with and without a NUL, an empty string,
  // embedded NULs, a DWORD only two bytes long, and REG_NONE with no data.
  const std::vector<Row> rows = {
      {L"Text", REG_SZ, sz(L"C:/Drawings/plan.dwg")},
      {L"Empty", REG_SZ, sz(L"")},
      {L"Unterminated", REG_SZ, wideBytes(L"abc")},
      {L"Expand", REG_EXPAND_SZ, sz(L"%HOME%/x")},
      {L"Multi", REG_MULTI_SZ, wideBytes(std::wstring(L"one\0two\0\0", 9))},
      {L"Number", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
      {L"ShortNumber", REG_DWORD, {7, 0}},
      {L"Big", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {L"Bytes", REG_BINARY, {0, 255, 16}},
      {L"Nothing", REG_NONE, {}},
  };
  HKEY key = create(L"Software\\Kinds");
  for (const auto& row : rows) {
    SCOPED_TRACE(cstr::narrow(row.name));
    ASSERT_EQ(set(key, row.name, row.type, row.data), ERROR_SUCCESS);
  }
  HKEY temp = nullptr;
  // A volatile key lives only in memory; the check below expects "Temp" nowhere in the saved file.
  ASSERT_EQ(
      RegCreateKeyExW(key, L"Temp", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &temp, nullptr),
      ERROR_SUCCESS);
  RegCloseKey(temp);
  RegCloseKey(key);
  // Text data is written as readable text under "data".
  EXPECT_NE(fileText().find("\"data\": \"C:/Drawings/plan.dwg\""), std::string::npos);
  EXPECT_EQ(fileText().find("Temp"), std::string::npos);
  // Counts the folder's entries: the save must leave only the registry file, with no temporary
  // file beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);  // no temporary file left behind

  // Reloading from the file ends every open handle, so key is invalid afterwards.
  reload();
  EXPECT_EQ(RegQueryValueExW(key, L"Text", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  // Opened again in another case after the reload, with the same case-insensitive lookup.
  key = create(L"SOFTWARE\\KINDS");
  for (const auto& row : rows) {
    SCOPED_TRACE(cstr::narrow(row.name));
    // Starts at a value no row uses, so the check proves that get filled the type in.
    DWORD type = 99;
    EXPECT_EQ(get(key, row.name, &type), row.data);
    EXPECT_EQ(type, row.type);
  }
  // The volatile key did not come back from the file.
  EXPECT_EQ(RegOpenKeyExW(key, L"Temp", 0, KEY_READ, &temp), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryApi, ReadsCreateNoFile) {
  HKEY key = nullptr;
  // Opening an existing key for reading must not write the file.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_FALSE(fileExists());
}

TEST_F(RegistryApi, AFailedSaveKeepsNothing) {
  HKEY key = create(L"Software\\Kept");
  ASSERT_EQ(set(key, L"Old", REG_SZ, sz(L"1")), ERROR_SUCCESS);
  std::string before = fileText();
  // The folder of the file becomes a plain file: nothing can be written there.
  std::filesystem::remove(m_file);
  std::filesystem::remove(m_dir);
  // A plain file where the folder was makes every save fail.
  std::ofstream(m_dir) << "blocker";
  // Captures stderr so the message of the failed save can be checked.
  testing::internal::CaptureStderr();
  // Each change fails with ERROR_CANTWRITE and is not kept in memory either: New stays missing,
  // Old stays "1", and Sub is not created.
  EXPECT_EQ(set(key, L"New", REG_SZ, sz(L"2")), ERROR_CANTWRITE);
  EXPECT_EQ(set(key, L"Old", REG_SZ, sz(L"3")), ERROR_CANTWRITE);
  EXPECT_EQ(RegDeleteValueW(key, L"Old"), ERROR_CANTWRITE);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExW(key, L"Sub", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_CANTWRITE);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save the registry file"), std::string::npos);
  EXPECT_EQ(RegQueryValueExW(key, L"New", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(get(key, L"Old"), sz(L"1"));
  EXPECT_EQ(RegOpenKeyExW(key, L"Sub", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // Puts a folder back where the blocker file stood.
  std::filesystem::remove(m_dir);
  std::filesystem::create_directory(m_dir);
}

struct DamagedRow {
  const char* name;
  const char* text;
  const char* reason;
};
void PrintTo(const DamagedRow& r, std::ostream* os) {
  *os << r.name;
}

// Each parameter row supplies one damaged file text and the reason stderr should give for it.
class DamagedRegistryFile : public TempRegistry, public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(DamagedRegistryFile, IsReportedOnceAndLeftAlone) {
  const DamagedRow& row = GetParam();
  writeFile(row.text);
  testing::internal::CaptureStderr();
  HKEY key = nullptr;
  // Every call, read or write, fails with ERROR_BADDB while the file is damaged.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_BADDB);
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_BADDB);
  // Even a write of no data to the root key is refused.
  EXPECT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"v", 0, REG_SZ, nullptr, 0), ERROR_BADDB);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(m_file + " is damaged"), std::string::npos) << err;
  EXPECT_NE(err.find(row.reason), std::string::npos) << err;
  // Looks for a second "damaged" after the first; finding none shows one report despite three
  // failed calls.
  EXPECT_EQ(err.find("damaged", err.find("damaged") + 1), std::string::npos) << "reported twice: " << err;
  // The damaged file is left exactly as written.
  EXPECT_EQ(fileText(), row.text);

  // Once repaired, the file is read without a restart.
  writeFile("{}");
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, DamagedRegistryFile, ::testing::Values(
    DamagedRow{"not json",        "{\"HKEY_CURRENT_USER\": {",                                   "not JSON"},
    DamagedRow{"empty",           "",                                                            "not JSON"},
    DamagedRow{"top is a list",   "[]",                                                          "top level"},
    DamagedRow{"value no type",   R"({"HKEY_CURRENT_USER":{"values":[{"name":"a","data":"x"}]}})", "\"type\""},
    DamagedRow{"twin keys",       R"({"HKEY_CURRENT_USER":{"keys":{"Software":{},"SOFTWARE":{}}}})", "two keys"},
    DamagedRow{"twin values",     R"({"HKEY_CURRENT_USER":{"values":[{"name":"A","type":"REG_SZ","data":"1"},{"name":"a","type":"REG_SZ","data":"2"}]}})", "two values"},
    DamagedRow{"bad hex",         R"({"HKEY_CURRENT_USER":{"values":[{"name":"b","type":"REG_BINARY","hex":"0g"}]}})", "hex digit"},
    DamagedRow{"number as text",  R"({"HKEY_CURRENT_USER":{"values":[{"name":"n","type":"REG_DWORD","data":"1"}]}})", "does not suit"},
    DamagedRow{"unknown member",  R"({"HKEY_CURRENT_USER":{"subkeys":{}}})",                    "unknown member"}),
    [](const ::testing::TestParamInfo<DamagedRow>& info) {
      // Test names must be alphanumeric, so every other character becomes 'X': "not json" names
      // the case notXjson.
      std::string n = info.param.name;
      for (auto& c : n) if (!isalnum(static_cast<unsigned char>(c))) c = 'X';
      return n;
    });
// clang-format on

namespace {
// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  // Restores in reverse order, so a name set twice ends with the value saved first, the one it had
  // before the test.
  ~ScopedEnv() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->had)
        setenv(it->name.c_str(), it->value.c_str(), 1);
      else
        unsetenv(it->name.c_str());
    }
  }
  // Records whether the name existed and its old value before changing it; a null value unsets the
  // name.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old text is copied into a string at once, because a later setenv may invalidate the
    // pointer getenv returned.
    m_saved.push_back({name, old != nullptr, old ? old : ""});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }

 private:
  struct Saved {
    std::string name;
    bool had;
    std::string value;
  };
  std::vector<Saved> m_saved;
};
}  // namespace

// The user's registry file comes from the host's own setting; the plug-in's name means nothing
// to the host.
TEST(DefaultRegistryFile, FollowsTheHostSetting) {
  struct Row {
    const char* hostSetting;
    const char* productName;
    const char* expected;
  };
  // clang-format off
  const Row rows[] = {
      {"/tmp/chosen.json", nullptr,            "/tmp/chosen.json"},
      {nullptr,            "/tmp/product.json", "/home/u/.cadhost/registry.json"},
      {"",                 nullptr,            "/home/u/.cadhost/registry.json"},  // empty: unset
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    // A fresh ScopedEnv on each pass puts HOME and both settings back at the end of that row.
    ScopedEnv env;
    env.set("HOME", "/home/u");
    env.set("CADHOST_REGISTRY", row.hostSetting);
    // In the second row only the product's variable is set; it is ignored, so the default under
    // HOME is expected.
    env.set("TALLYVER_REGISTRY", row.productName);
    EXPECT_EQ(standin::defaultRegistryFile(), row.expected);
  }
}

// A member beside the user hive is kept through a save, as read (the save once walked a parsed
// copy that was already gone).
TEST_F(RegistryApi, SaveKeepsOtherTopLevelMembers) {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/reproducers/registry-extra-member.json");
  writeFile(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  reload();
  HKEY key = create(L"Software\\Tallyver");
  EXPECT_EQ(set(key, L"v", REG_SZ, sz(L"1")), ERROR_SUCCESS);
  RegCloseKey(key);
  nlohmann::json saved = nlohmann::json::parse(fileText());
  // The extra top-level member comes back unchanged next to the user hive after the save.
  EXPECT_EQ(saved["Other"], nlohmann::json({{"a", 1}}));
  EXPECT_TRUE(saved["HKEY_CURRENT_USER"]["keys"]["Software"]["keys"].contains("Tallyver"));
}

// Nesting past what the registry allows is refused before the tree is walked: keys inside keys,
// or any other member nested deep, would otherwise run the reader out of stack.
TEST_F(RegistryApi, DeeplyNestedFilesAreRefused) {
  const int depth = 50000;
  std::string keys, closing;
  for (int i = 0; i < depth; ++i) {
    // Each of the 50000 steps opens two objects and closing adds their two braces, so the keys
    // text nests 100000 levels below the hive.
    keys += R"({"keys":{"k":)";
    closing += "}}";
  }
  // Nesting outside the hive, as arrays in another member, must be refused as well.
  std::string arrays = std::string(depth, '[') + std::string(depth, ']');
  const std::string files[] = {
      R"({"HKEY_CURRENT_USER":)" + keys + "{}" + closing + "}",
      R"({"HKEY_CURRENT_USER":{},"Other":)" + arrays + "}",
  };
  for (const std::string& text : files) {
    writeFile(text);
    reload();
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_BADDB);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nests deeper"), std::string::npos) << err;
    // The refused file is left as written.
    EXPECT_EQ(fileText(), text);
  }
  // Brackets inside text are not nesting.
  writeFile(R"({"HKEY_CURRENT_USER":{"values":[{"name":"v","type":"REG_SZ","data":")" +
            std::string(5000, '{') + R"("}]}})");
  reload();
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(HKEY_CURRENT_USER, L"v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // 5000 braces and the NUL make 5001 units.
  EXPECT_EQ(size, 5001 * sizeof(wchar_t));
}
