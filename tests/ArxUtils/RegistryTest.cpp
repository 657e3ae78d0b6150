// CRegistry over a fresh registry file: nothing before the root is set, the defaults of the
// settings table, names without case, reads of malformed data, and enumeration of long values.
#include "tchar_test.h"
#include "ProductRegistry.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include <cstring>
#include <vector>

namespace {
// Fixture helpers. fileExists and reload come from ProductRegistry and are used as given; the file
// header describes each test as starting on a fresh registry file.
class RegistrySettings : public ProductRegistry {
 protected:
  // Stores raw bytes, as another program or a hand edit might have left them.
  void storeRaw(LPCTSTR subkey, LPCTSTR name, DWORD type, const void* data, DWORD size) {
    // A failed ASSERT inside a void helper returns only from the helper, so the calling test keeps
    // running and its next expectation reports the problem.
    HKEY key = CRegistry::OpenSubKey(subkey);
    ASSERT_NE(key, nullptr);
    // RegSetValueEx stores exactly size bytes and adds no terminator, so the tests can store
    // short, unterminated or oddly typed data.
    ASSERT_EQ(RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Opens the key straight under HKEY_CURRENT_USER rather than through CRegistry.
  // AFirstReadCreatesTheSubkey shows that a CRegistry read creates its subkey, so this is how to
  // check for a key without making it.
  bool keyExists(LPCTSTR path) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  // Enumerate and keyExists take a root and a full path rather than a subkey, so the path is built
  // here from kFullPathFormat, the company and the subkey.
  CString fullPath(LPCTSTR subkey) {
    CString path;
    path.Format(TvReg::kFullPathFormat, TvReg::kCompany, subkey);
    return path;
  }
};
}  // namespace

TEST_F(RegistrySettings, NothingIsTouchedBeforeTheRootIsSet) {
  for (HKEY root : {static_cast<HKEY>(nullptr), HKEY_CURRENT_USER}) {
    SCOPED_TRACE(root ? "HKEY_CURRENT_USER, no company" : "no root key");
    // Each pass sets its own root before any call. So the null root and the HKEY_CURRENT_USER root
    // with the empty company string are each checked on their own.
    CRegistry::SetRoot(root, _T(""));
    for (const auto& s : TvReg::kDwordSettings) {
      SCOPED_TRACE(U(s.subkey) + " " + U(s.name));
      EXPECT_EQ(CRegistry::ReadDword(s.subkey, s.name, s.defaultValue), s.defaultValue);
      // 7 is just a value that differs from the default; the write itself must be refused.
      EXPECT_FALSE(CRegistry::WriteDword(s.subkey, s.name, 7));
    }
    EXPECT_EQ(U(CRegistry::ReadString(TvReg::kTextFileRecentKey, _T("File1"), _T("fallback"))), "fallback");
    EXPECT_FALSE(CRegistry::WriteString(TvReg::kTextFileRecentKey, _T("File1"), _T("/a.txt")));
    EXPECT_FALSE(CRegistry::DeleteValue(TvReg::kTextFileRecentKey, _T("File1")));
    EXPECT_EQ(CRegistry::OpenSubKey(nullptr), nullptr);
    CStringArray names, values;
    // Enumerate is given its root explicitly. An empty list therefore shows that none of the calls
    // above created the product key.
    CRegistry::Enumerate(HKEY_CURRENT_USER, fullPath(TvReg::kProductKey), &names, &values);
    EXPECT_TRUE(names.IsEmpty());
  }
  // Neither pass may have written the registry file.
  EXPECT_FALSE(fileExists());
}

TEST_F(RegistrySettings, EverySettingStartsAtItsDefault) {
  for (const auto& s : TvReg::kDwordSettings) {
    SCOPED_TRACE(U(s.subkey) + " " + U(s.name));
    EXPECT_EQ(CRegistry::ReadDword(s.subkey, s.name, s.defaultValue), s.defaultValue);
  }
  // The filter defaults follow the callers' masks.
  for (const auto& kind : TvReg::kObjectKinds) {
    SCOPED_TRACE(U(kind.valueName));
    // The default passed in and the value expected are both computed by objectKindDefault from the
    // area mask and the kind's bit.
    EXPECT_EQ(CRegistry::ReadDword(TvReg::kAreaFieldKey, kind.valueName,
                                   TvReg::objectKindDefault(TvReg::kAreaFieldMask, kind.bit)),
              TvReg::objectKindDefault(TvReg::kAreaFieldMask, kind.bit));
  }
  // Bit 0x20 gives 1 under the length mask but 0 under the area mask, so the two filters differ in
  // their default for that kind.
  EXPECT_EQ(TvReg::objectKindDefault(TvReg::kLengthFieldMask, 0x20), 1u);
  EXPECT_EQ(TvReg::objectKindDefault(TvReg::kAreaFieldMask, 0x20), 0u);
}

TEST_F(RegistrySettings, AFirstReadCreatesTheSubkey) {
  EXPECT_FALSE(keyExists(_T("Software\\Norvane\\Tallyver")));
  EXPECT_EQ(CRegistry::ReadDword(TvReg::kProductKey, TvReg::kIncNestedBlock, 0), 0u);
  EXPECT_TRUE(keyExists(_T("software\\NORVANE\\tallyver")));
  EXPECT_TRUE(fileExists());
}

TEST_F(RegistrySettings, NamesIgnoreCase) {
  ASSERT_TRUE(CRegistry::WriteDword(_T("TALLYVER\\areafield"), _T("POLYLINE"), 0));
  EXPECT_EQ(CRegistry::ReadDword(TvReg::kAreaFieldKey, _T("Polyline"), 1), 0u);
  ASSERT_TRUE(CRegistry::WriteString(TvReg::kTextFileRecentKey, _T("file1"), _T("/data/a.txt")));
  EXPECT_EQ(U(CRegistry::ReadString(_T("tallyver\\TEXTFILE\\recent file list"), _T("FILE1"), _T(""))),
            "/data/a.txt");
}

TEST_F(RegistrySettings, WritesAndDeletes) {
  // An empty string is still a stored value.
  ASSERT_TRUE(CRegistry::WriteString(TvReg::kProductKey, _T("Note"), _T("")));
  // It reads back as "" and not as the default.
  EXPECT_EQ(U(CRegistry::ReadString(TvReg::kProductKey, _T("Note"), _T("default"))), "");
  HKEY key = CRegistry::OpenSubKey(TvReg::kProductKey);
  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueEx(key, _T("Note"), nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // An empty REG_SZ holds only its terminator: one byte in a one-byte build, two in a two-byte
  // build.
  EXPECT_EQ(size, sizeof(TCHAR));  // just the NUL
  RegCloseKey(key);
  EXPECT_TRUE(CRegistry::DeleteValue(TvReg::kProductKey, _T("Note")));
  EXPECT_EQ(U(CRegistry::ReadString(TvReg::kProductKey, _T("Note"), _T("default"))), "default");
  // A second delete finds nothing and returns false.
  EXPECT_FALSE(CRegistry::DeleteValue(TvReg::kProductKey, _T("Note")));

  ASSERT_TRUE(CRegistry::WriteDword(TvReg::kProductKey, TvReg::kIncNestedBlock, 1));
  // reload comes from the fixture; the DWORD written before it must survive.
  reload();
  EXPECT_EQ(CRegistry::ReadDword(TvReg::kProductKey, TvReg::kIncNestedBlock, 0), 1u);
}

TEST_F(RegistrySettings, ReadDwordTakesExactlyFourBytes) {
  // A string whose data is four bytes long is read as those four bytes, whatever its type.
  const TCHAR four[4 / sizeof(TCHAR)] = {_T('A')};
  DWORD expected = 0;
  std::memcpy(&expected, four, 4);
  storeRaw(TvReg::kProductKey, _T("FourBytes"), REG_SZ, four, 4);
  EXPECT_EQ(CRegistry::ReadDword(TvReg::kProductKey, _T("FourBytes"), 99), expected);
  // "12345" plus its terminator is 6 characters, so 6 or 12 bytes. Neither size is four, so the
  // default 99 comes back.
  storeRaw(TvReg::kProductKey, _T("Longer"), REG_SZ, _T("12345"), 6 * sizeof(TCHAR));
  EXPECT_EQ(CRegistry::ReadDword(TvReg::kProductKey, _T("Longer"), 99), 99u);
  // Short data would leave bytes of the number unset: the default instead.
  const BYTE two[2] = {1, 0};
  storeRaw(TvReg::kProductKey, _T("Short"), REG_DWORD, two, 2);
  EXPECT_EQ(CRegistry::ReadDword(TvReg::kProductKey, _T("Short"), 99), 99u);
  // Zero bytes of any type also give the default.
  storeRaw(TvReg::kProductKey, _T("Empty"), REG_BINARY, nullptr, 0);
  EXPECT_EQ(CRegistry::ReadDword(TvReg::kProductKey, _T("Empty"), 99), 99u);
}

struct StringReadRow {
  const char* name;
  std::vector<TCHAR> stored;
  DWORD extraBytes;  // bytes of a further, incomplete character
  const char* expected;
};
void PrintTo(const StringReadRow& r, std::ostream* os) {
  *os << r.name;
}

TEST_F(RegistrySettings, ReadStringStopsAtTheDataItHas) {
  // clang-format off
  const StringReadRow rows[] = {
      {"terminated",       {_T('a'), _T('b'), _T('c'), 0},          0, "abc"},
      {"no terminator",    {_T('a'), _T('b'), _T('c')},             0, "abc"},
      {"inner NUL",        {_T('a'), _T('b'), 0, _T('c'), _T('d'), 0}, 0, "ab"},
      {"empty data",       {},                                      0, ""},
      {"half a character", {_T('x'), _T('y')},                      1, sizeof(TCHAR) == 1 ? "xyz" : "xy"},  // the extra byte 0x7a is a whole char in a byte build
  };
  // clang-format on
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Every byte starts as 0x7a, so the extraBytes past the copied characters are 0x7a. For "half
    // a character" a two-byte build stores 5 bytes, and the odd last byte must be dropped.
    std::vector<BYTE> bytes(row.stored.size() * sizeof(TCHAR) + row.extraBytes, 0x7a);
    // The copy is skipped for the empty row because data() of an empty vector may be null, and
    // memcpy with a null pointer is undefined even for zero bytes.
    if (!row.stored.empty()) std::memcpy(bytes.data(), row.stored.data(), row.stored.size() * sizeof(TCHAR));
    // Every row overwrites the same value, Text.
    storeRaw(TvReg::kProductKey, _T("Text"), REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
    EXPECT_EQ(U(CRegistry::ReadString(TvReg::kProductKey, _T("Text"), _T("default"))), row.expected);
  }
  // A value that was never stored gives the default.
  EXPECT_EQ(U(CRegistry::ReadString(TvReg::kProductKey, _T("Missing"), _T("default"))), "default");
}

#ifndef TALLYVER_R16
TEST_F(RegistrySettings, EnumerateListsLongValuesToo) {
  LPCTSTR key = TvReg::kDefinedObjectKey;
  // Values of 259, 260 and 5000 characters and a 300-character name must all come back whole.
  const CString long259(_T('d'), 259), long260(_T('e'), 260), long5000(_T('f'), 5000), longName(_T('n'), 300);
  ASSERT_TRUE(CRegistry::WriteString(key, _T("a.dwg|1F|Line"), long259));
  ASSERT_TRUE(CRegistry::WriteString(key, _T("a.dwg|20|Line"), long260));
  ASSERT_TRUE(CRegistry::WriteString(key, _T("a.dwg|21|Line"), long5000));
  ASSERT_TRUE(CRegistry::WriteString(key, longName, _T("short")));
  // The DWORD value here, like the REG_EXPAND_SZ value below, is not listed. Six entries are
  // expected: "kept" plus the five REG_SZ values.
  ASSERT_TRUE(CRegistry::WriteDword(key, _T("NotText"), 5));
  // Three characters with no terminator are still listed, as "xyz".
  storeRaw(key, _T("Unterminated"), REG_SZ, _T("xyz"), 3 * sizeof(TCHAR));
  storeRaw(key, _T("Expandable"), REG_EXPAND_SZ, _T("%x%"), 4 * sizeof(TCHAR));

  CStringArray names, values;
  // Enumerate adds to the arrays and does not clear them, so "kept" must stay at index 0.
  names.Add(_T("kept"));
  values.Add(_T("kept"));
  CRegistry::Enumerate(HKEY_CURRENT_USER, fullPath(key), &names, &values);
  // The entries are expected in the order they were written.
  ASSERT_EQ(names.GetSize(), 6);
  ASSERT_EQ(values.GetSize(), 6);
  EXPECT_EQ(U(names[0]), "kept");
  EXPECT_EQ(U(names[1]), "a.dwg|1F|Line");
  EXPECT_EQ(values[1], long259);
  EXPECT_EQ(values[2], long260);
  EXPECT_EQ(values[3], long5000);
  EXPECT_EQ(names[4], longName);
  EXPECT_EQ(U(values[4]), "short");
  EXPECT_EQ(U(names[5]), "Unterminated");
  EXPECT_EQ(U(values[5]), "xyz");

  CStringArray none, noneValues;
  CRegistry::Enumerate(HKEY_CURRENT_USER, fullPath(_T("Tallyver\\NoSuchKey")), &none, &noneValues);
  EXPECT_TRUE(none.IsEmpty());
  // Enumerating a missing key lists nothing and, unlike a CRegistry read, does not create the key.
  EXPECT_FALSE(keyExists(fullPath(_T("Tallyver\\NoSuchKey"))));
}
#endif
