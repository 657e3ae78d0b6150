// The registry tree and its JSON file. A file that does not read back as a registry is
// reported once and left as it is; saves go through a temporary file and a rename.
#include "registrystore.h"
#include "standin_registry.h"
#include "standin_win.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <fcntl.h>
#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace regstore {

namespace {
// The one top-level member decoded into the user hive. Every other top-level member is kept as raw
// JSON and written back unchanged on save.
const char* const kUserHive = "HKEY_CURRENT_USER";
// Longest key name, counted in wide characters, that decodeKey accepts. Empty names and names
// containing a backslash are also refused.
constexpr size_t kMaxKeyName = 255;
// Longest value name, counted in wide characters, that decodeValue accepts.
constexpr size_t kMaxValueName = 16383;
// Windows keeps keys at most 512 levels deep; each level is two levels of the file ("keys" and
// the key's own object), and values add a few. Deeper files are refused before parsing, so that
// nothing that walks the parsed tree can run out of stack.
constexpr size_t kMaxFileNesting = 2 * 512 + 8;

struct TypeName {
  DWORD type;
  const char* name;
};
// Used in both directions: encodeValue maps a code to its name and decodeType maps a name back. A
// type code not listed here is written and read as a plain number.
constexpr TypeName kTypeNames[] = {
    {REG_NONE, "REG_NONE"},           {REG_SZ, "REG_SZ"},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"},
    {REG_DWORD, "REG_DWORD"},         {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
    {REG_LINK, "REG_LINK"},           {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_QWORD, "REG_QWORD"},
};

// Thrown for any content that cannot be read back as a registry. loadUser catches it, reports it
// once and leaves the file untouched.
struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The message is prefixed with the key path, or the path plus the value name, so a report points
// at the offending entry.
[[noreturn]] void damaged(const std::string& where, const std::string& what) {
  throw Damaged(where + ": " + what);
}

// Writes lowercase hex, two digits per byte, high nibble first: {0x0A, 0xFF} gives "0aff".
std::string hexOf(const std::vector<BYTE>& data) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (BYTE b : data) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

// Accepts either case, so "0AfF" gives {0x0A, 0xFF}. Throws Damaged on an odd length or a non-hex
// character.
std::vector<BYTE> bytesOfHex(const std::string& hex, const std::string& where) {
  auto nibble = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    damaged(where, "\"hex\" holds a character that is not a hex digit");
  };
  // Checked before the loop so that hex[i + 1] is always in range.
  if (hex.size() % 2) damaged(where, "\"hex\" has an odd number of digits");
  std::vector<BYTE> out;
  for (size_t i = 0; i < hex.size(); i += 2)
    out.push_back(static_cast<BYTE>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  return out;
}

// A multi-string as a list when its bytes are exactly the list's canonical form.
bool multiStrings(const std::vector<BYTE>& data, std::vector<std::wstring>* out) {
  if (data.size() % sizeof(wchar_t)) return false;
  std::wstring u = unitsOf(data);
  // The data must end in a terminator and hold only valid scalar values, so each entry narrows to
  // text that widens back to the same units.
  if (u.empty() || u.back() != 0 || !encodable(u)) return false;
  size_t at = 0;
  // Walks entries up to the final terminator. Example: L"a\0bc\0\0" yields {"a","bc"} and stops
  // with at == size - 1.
  while (at < u.size() - 1) {
    size_t end = u.find(L'\0', at);
    // An empty entry cannot round-trip because decodeValue refuses empty entries, so such data
    // falls back to hex.
    if (end == at || end == std::wstring::npos) return false;
    out->push_back(u.substr(at, end - at));
    at = end + 1;
  }
  // False when the last entry's terminator is also the last unit, as in L"a\0", where at ends at
  // size. A lone L"\0" gives an empty list, which decodeValue turns back into that single
  // terminator.
  return at == u.size() - 1;
}

// Picks the most readable form that reads back to the same bytes. Anything that does not fit its
// type's shape is written as "hex".
Json encodeValue(const Value& v) {
  Json j;
  j["name"] = standin::narrow(v.name);
  const char* typeName = nullptr;
  for (const auto& t : kTypeNames)
    if (t.type == v.type) typeName = t.name;
  if (typeName)
    j["type"] = typeName;
  else
    j["type"] = v.type;
  // An odd byte count cannot be wide text, so u stays empty and the text branch is skipped.
  std::wstring u = v.data.size() % sizeof(wchar_t) ? std::wstring() : unitsOf(v.data);
  std::vector<std::wstring> list;
  // Text form is used only when the one NUL is the last unit. L"ab\0" is written as "ab", while
  // L"a\0b\0" goes to hex, because decodeValue always appends exactly one NUL.
  if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && !u.empty() && u.find(L'\0') == u.size() - 1 &&
      encodable(u)) {
    j["data"] = standin::narrow(u.substr(0, u.size() - 1));
  } else if (v.type == REG_MULTI_SZ && multiStrings(v.data, &list)) {
    j["data"] = Json::array();
    for (const auto& s : list) j["data"].push_back(standin::narrow(s));
  } else if (v.type == REG_DWORD && v.data.size() == 4) {
    uint32_t n;
    std::memcpy(&n, v.data.data(), 4);
    j["data"] = n;
  } else if (v.type == REG_QWORD && v.data.size() == 8) {
    uint64_t n;
    std::memcpy(&n, v.data.data(), 8);
    j["data"] = n;
  } else {
    j["hex"] = hexOf(v.data);
  }
  return j;
}

// Volatile subkeys, and everything under them, are left out. "keys" and "values" are omitted when
// empty, so a bare key is written as {}.
Json encodeKey(const Key& key) {
  Json j = Json::object();
  Json keys = Json::object();
  // Subkeys are stored under their folded name; the file uses each key's own name, which keeps its
  // case.
  for (const auto& [folded, sub] : key.subkeys)
    if (!sub->isVolatile) keys[standin::narrow(sub->name)] = encodeKey(*sub);
  if (!keys.empty()) j["keys"] = keys;
  if (!key.values.empty()) {
    Json values = Json::array();
    for (const auto& v : key.values) values.push_back(encodeValue(v));
    j["values"] = values;
  }
  return j;
}

// Accepts a name from kTypeNames, or an unsigned number that fits in 32 bits. Unknown names,
// negative numbers and larger numbers throw.
DWORD decodeType(const Json& t, const std::string& where) {
  if (t.is_string()) {
    for (const auto& n : kTypeNames)
      if (t.get<std::string>() == n.name) return n.type;
    damaged(where, "unknown type " + t.get<std::string>());
  }
  if (t.is_number_unsigned() && t.get<uint64_t>() <= 0xFFFFFFFFu) return t.get<DWORD>();
  damaged(where, "\"type\" is neither a type name nor a number");
}

Value decodeValue(const Json& j, const std::string& where) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type"))
    damaged(where, "a value needs a \"name\" and a \"type\"");
  Value v;
  v.name = standin::widen(j["name"].get<std::string>());
  std::string at = where + " value \"" + j["name"].get<std::string>() + "\"";
  if (v.name.size() > kMaxValueName) damaged(at, "the name is too long");
  v.type = decodeType(j["type"], at);
  // Unknown members are refused rather than dropped, so a later save cannot silently lose them.
  for (const auto& [member, unused] : j.items())
    if (member != "name" && member != "type" && member != "data" && member != "hex")
      damaged(at, "unknown member \"" + member + "\"");
  // Exactly one of "data" and "hex" must be present.
  if (j.contains("hex") == j.contains("data")) damaged(at, "a value needs either \"data\" or \"hex\"");
  if (j.contains("hex")) {
    if (!j["hex"].is_string()) damaged(at, "\"hex\" is not a string");
    v.data = bytesOfHex(j["hex"].get<std::string>(), at);
    return v;
  }
  const Json& d = j["data"];
  // If "data" does not have the shape its type expects, the final branch throws. For example, a
  // string for REG_DWORD, or any "data" for a type not handled here, can only be written as "hex".
  if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && d.is_string()) {
    std::wstring u = standin::widen(d.get<std::string>());
    // A terminator is appended below, so an embedded NUL could not come back through encodeValue's
    // text form.
    if (u.find(L'\0') != std::wstring::npos) damaged(at, "the text holds a NUL; write it as \"hex\"");
    v.data = bytesOf(u + L'\0');
  } else if (v.type == REG_MULTI_SZ && d.is_array()) {
    std::wstring u;
    for (const auto& s : d) {
      if (!s.is_string() || s.get<std::string>().empty())
        damaged(at, "a multi-string entry is empty or not text");
      u += standin::widen(s.get<std::string>()) + L'\0';
    }
    // Each entry already carries its NUL, and this one ends the list: ["a","bc"] gives
    // L"a\0bc\0\0".
    v.data = bytesOf(u + L'\0');
  } else if (v.type == REG_DWORD && d.is_number_unsigned() && d.get<uint64_t>() <= 0xFFFFFFFFu) {
    uint32_t n = d.get<uint32_t>();
    v.data.resize(4);
    std::memcpy(v.data.data(), &n, 4);
  } else if (v.type == REG_QWORD && d.is_number_unsigned()) {
    uint64_t n = d.get<uint64_t>();
    v.data.resize(8);
    std::memcpy(v.data.data(), &n, 8);
  } else {
    damaged(at, "\"data\" does not suit the value's type");
  }
  return v;
}

// `where` is the path so far; each subkey appends a backslash and its name. Children copy the
// parent's lastWrite because the file stores no times.
void decodeKey(const Json& j, Key& key, const std::string& where) {
  if (!j.is_object()) damaged(where, "a key is not an object");
  for (const auto& [member, unused] : j.items())
    if (member != "keys" && member != "values") damaged(where, "unknown member \"" + member + "\"");
  if (j.contains("keys")) {
    if (!j["keys"].is_object()) damaged(where, "\"keys\" is not an object");
    for (const auto& [name, sub] : j["keys"].items()) {
      std::string at = where + "\\" + name;
      std::wstring wname = standin::widen(name);
      if (wname.empty() || wname.size() > kMaxKeyName || wname.find(L'\\') != std::wstring::npos)
        damaged(at, "not a valid key name");
      auto child = std::make_shared<Key>();
      child->name = wname;
      child->lastWrite = key.lastWrite;
      decodeKey(sub, *child, at);
      // Keyed by fold(name), so "Foo" and "FOO" collide and are reported as duplicates.
      if (!key.subkeys.emplace(fold(wname), child).second) damaged(at, "two keys have this name");
    }
  }
  if (j.contains("values")) {
    if (!j["values"].is_array()) damaged(where, "\"values\" is not a list");
    for (const auto& jv : j["values"]) {
      Value v = decodeValue(jv, where);
      // Key::value compares folded names, so two values differing only in case are refused as
      // well.
      if (key.value(v.name)) damaged(where, "two values are named \"" + standin::narrow(v.name) + "\"");
      key.values.push_back(std::move(v));
    }
  }
}

// The deepest nesting of objects and arrays in JSON text; brackets inside strings do not count.
size_t nestingOf(const std::string& text) {
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the character after a backslash so that an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// Missing file: an empty hive. Anything else that is not a registry throws Damaged.
void readUserFile(const std::string& path, Key& user, std::string& extra) {
  std::error_code ec;
  // Only a file that is surely absent counts as an empty hive. If existence cannot be checked, ec
  // is set and the open below reports the failure.
  if (!std::filesystem::exists(path, ec) && !ec) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw Damaged(std::string("it cannot be read (") + std::strerror(errno) + ")");
  }
  std::stringstream text;
  text << in.rdbuf();
  // Measured on the raw text before parsing, so neither the parser nor decodeKey sees deeper
  // input.
  if (nestingOf(text.str()) > kMaxFileNesting)
    throw Damaged("it nests deeper than " + std::to_string(kMaxFileNesting) + " levels");
  Json top;
  try {
    top = Json::parse(text.str());
  } catch (const Json::exception& e) {
    throw Damaged(std::string("it is not JSON (") + e.what() + ")");
  }
  if (!top.is_object()) throw Damaged("its top level is not an object");
  // Members other than the user hive are serialized into `extra`, which save merges back after the
  // hive.
  Json rest = Json::object();
  for (const auto& [member, value] : top.items()) {
    // Decodes straight into `user`; when this throws, the caller discards that partly filled key.
    if (member == kUserHive)
      decodeKey(value, user, kUserHive);
    else
      rest[member] = value;
  }
  if (!rest.empty()) extra = rest.dump();
}

// Writes a per-process temporary file beside the target, syncs it, then renames it over the
// target, so the target holds either the old text or the new text. On failure, `error` gets the
// errno text and the temporary file is removed.
bool writeAtomically(const std::string& path, const std::string& text, std::string* error) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // The process id keeps two processes that save the same file from sharing one temporary file.
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  // write may store fewer bytes than asked for. An interrupted call is retried; any other error or
  // a zero return stops the loop with done short of the size.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the name points at it.
  bool ok = done == text.size() && ::fsync(fd) == 0;
  if (!ok) *error = std::strerror(errno);
  // A close failure is recorded only if nothing failed before it, so the first error message is
  // kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    *error = std::strerror(errno);
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    *error = std::strerror(errno);
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// Empty parts from leading, trailing or doubled backslashes are skipped, so L"\\A\\\\B\\" visits
// "A" and then "B". Missing keys are created with the current time, and an empty path returns root
// itself.
std::shared_ptr<Key> ensurePath(const std::shared_ptr<Key>& root, const std::wstring& path) {
  std::shared_ptr<Key> key = root;
  size_t at = 0;
  // The `<=` lets the part after the last backslash be handled; at then becomes size + 1 and the
  // loop ends.
  while (at <= path.size()) {
    size_t end = path.find(L'\\', at);
    if (end == std::wstring::npos) end = path.size();
    std::wstring part = path.substr(at, end - at);
    if (!part.empty()) {
      auto next = key->subkey(part);
      if (!next) {
        next = std::make_shared<Key>();
        next->name = part;
        next->touch();
        key->subkeys.emplace(fold(part), next);
      }
      key = next;
    }
    at = end + 1;
  }
  return key;
}
}  // namespace

// Uppercases every unit with towupper under the current C locale, so "Software" and "SOFTWARE"
// fold alike.
std::wstring fold(const std::wstring& name) {
  std::wstring out(name);
  for (auto& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

bool isStringType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Rejects surrogate halves and anything above 0x10FFFF, the units that cannot be narrowed
// faithfully.
bool encodable(const std::wstring& s) {
  for (wchar_t c : s) {
    uint32_t cp = static_cast<uint32_t>(c);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  }
  return true;
}

// Reads the bytes as wide units in host order and drops a trailing partial unit.
std::wstring unitsOf(const std::vector<BYTE>& data) {
  std::wstring units(data.size() / sizeof(wchar_t), L'\0');
  if (!units.empty()) std::memcpy(&units[0], data.data(), units.size() * sizeof(wchar_t));
  return units;
}

std::vector<BYTE> bytesOf(const std::wstring& units) {
  const BYTE* p = reinterpret_cast<const BYTE*>(units.data());
  return std::vector<BYTE>(p, p + units.size() * sizeof(wchar_t));
}

std::shared_ptr<Key> Key::subkey(const std::wstring& name) const {
  auto it = subkeys.find(fold(name));
  return it == subkeys.end() ? nullptr : it->second;
}

// A linear search on folded names. The returned pointer stays valid only until `values` is
// resized.
Value* Key::value(const std::wstring& name) {
  std::wstring f = fold(name);
  for (auto& v : values)
    if (fold(v.name) == f) return &v;
  return nullptr;
}

void Key::touch() {
  GetSystemTimeAsFileTime(&lastWrite);
}

Store& Store::get() {
  static Store store;
  return store;
}

// The machine hive lives only in memory and is never saved.
Store::Store() {
  m_machine = std::make_shared<Key>();
  m_machine->touch();
  ensurePath(m_machine, L"SOFTWARE");
  setMachineString(L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions", L"ProductType", L"WinNT");
}

// Discards the loaded hive and the kept members, so the next loadUser reads the new file and may
// report damage again.
void Store::setFile(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_file = path;
  m_loaded = false;
  m_reported = false;
  m_user.reset();
  m_extra.clear();
  ++m_generation;
}

// Reads at most once per setFile. On damage the store stays unloaded, so each call retries and
// returns ERROR_BADDB, but the message is printed only once. Takes no lock itself.
LONG Store::loadUser() {
  if (m_loaded) return ERROR_SUCCESS;
  // The default path is fixed here, so later saves go to the file that was read.
  if (m_file.empty()) m_file = standin::defaultRegistryFile();
  auto user = std::make_shared<Key>();
  user->touch();
  std::string extra;
  try {
    readUserFile(m_file, *user, extra);
  } catch (const Damaged& e) {
    if (!m_reported) {
      std::fprintf(stderr,
                   "cadhost: the registry file %s is damaged: %s. It is left as it is; registry "
                   "settings cannot be read or saved until it is repaired or removed.\n",
                   m_file.c_str(), e.what());
      m_reported = true;
    }
    return ERROR_BADDB;
  }
  // Every Windows profile has this key; the settings code opens it without creating it.
  ensurePath(user, L"Software");
  // Reached only after a full read, so a damaged file never replaces the current hive.
  m_user = user;
  m_extra = extra;
  m_loaded = true;
  return ERROR_SUCCESS;
}

std::shared_ptr<Key> Store::root(Hive hive) {
  return hive == Hive::User ? m_user : m_machine;
}

LONG Store::save() {
  // Because a damaged file never sets m_loaded, such a file is never overwritten.
  if (!m_loaded) return ERROR_BADDB;
  Json top = Json::object();
  top[kUserHive] = encodeKey(*m_user);
  // The parsed members must outlive the loop over them.
  const Json extra = m_extra.empty() ? Json::object() : Json::parse(m_extra);
  for (const auto& [member, value] : extra.items()) top[member] = value;
  std::string error;
  // Written with two-space indentation and a trailing newline.
  if (writeAtomically(m_file, top.dump(2) + "\n", &error)) return ERROR_SUCCESS;
  std::fprintf(stderr, "cadhost: cannot save the registry file %s: %s; the change is not kept.\n",
               m_file.c_str(), error.c_str());
  return ERROR_CANTWRITE;
}

// Creates the key path as needed and replaces a value of the same name, ignoring case, in its
// current position. The stored text carries one terminating NUL.
void Store::setMachineString(const std::wstring& subKey, const std::wstring& name,
                             const std::wstring& value) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto key = ensurePath(m_machine, subKey);
  Value v{name, REG_SZ, bytesOf(value + L'\0')};
  if (Value* old = key->value(name))
    *old = v;
  else
    key->values.push_back(v);
  key->touch();
}

}  // namespace regstore

namespace standin {

void setRegistryFile(const std::string& path) {
  regstore::Store::get().setFile(path);
}

// Gives the path in use, or the default that loadUser would pick, without loading anything.
std::string registryFile() {
  auto& store = regstore::Store::get();
  std::lock_guard<std::recursive_mutex> lock(store.mutex());
  return store.file().empty() ? defaultRegistryFile() : store.file();
}

// A non-empty environment override wins. Otherwise the file sits under HOME, or under the current
// directory when HOME is unset or empty.
std::string defaultRegistryFile() {
  if (const char* env = std::getenv("CADHOST_REGISTRY"); env && *env) return env;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.cadhost/registry.json";
}

void setMachineString(const std::wstring& subKey, const std::wstring& name, const std::wstring& value) {
  regstore::Store::get().setMachineString(subKey, name, value);
}

}  // namespace standin
