// The registry calls over the stand-in's store: handles, access rights and Windows' buffer and
// size rules. ANSI names and string data are UTF-8 and converted here, at the edge.
#include "registrystore.h"
#include "standin_win.h"
#include <cstring>
#include <functional>

using regstore::Hive;
using regstore::Key;
using regstore::Store;
using regstore::Value;

namespace {
// Longest key name createKey accepts for each path part; a longer part gives
// ERROR_INVALID_PARAMETER.
constexpr size_t kMaxKeyName = 255;
// Longest value name setValue accepts, counted in wide characters after widening.
constexpr size_t kMaxValueName = 16383;
// Every right a handle to HKEY_LOCAL_MACHINE gets from resolve, so value writes, key creation and
// deletion there fail with ERROR_ACCESS_DENIED.
constexpr REGSAM kReadRights = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
// Rights a standard user does not get on the machine hive (WRITE_DAC and WRITE_OWNER included).
constexpr REGSAM kWriteRights =
    KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | 0x00040000 | 0x00080000;

// A handle's view of a key: the node, the rights allowed checks, its hive, and the store
// generation when it was made; resolve refuses user-hive handles from an older generation.
struct OpenKey {
  std::shared_ptr<Key> key;
  REGSAM rights = 0;
  Hive hive = Hive::User;
  unsigned generation = 0;
};

// Handles count up from 0x7a000 in steps of 8 and are never reused, so a closed handle stays
// unknown instead of naming another key.
struct HandleTable {
  std::map<HKEY, OpenKey> open;
  uintptr_t next = 0x7a000;
};
HandleTable& handles() {
  static HandleTable table;
  return table;
}

// Each entry point that touches the store or the handle table holds this lock for its whole run;
// being recursive, it can be taken again by the same thread.
std::unique_lock<std::recursive_mutex> lockStore() {
  return std::unique_lock<std::recursive_mutex>(Store::get().mutex());
}

std::wstring wide(const wchar_t* s) {
  return s ? std::wstring(s) : std::wstring();
}
// A null name becomes empty; ANSI names are UTF-8 and widened here.
std::wstring wide(const char* s) {
  return s ? standin::widen(s) : std::wstring();
}
void own(const std::wstring& s, std::wstring* out) {
  *out = s;
}
void own(const std::wstring& s, std::string* out) {
  *out = standin::narrow(s);
}

// Turns a stored wide name into the caller's form, UTF-8 for the char form.
template <typename C>
std::basic_string<C> own(const std::wstring& s) {
  std::basic_string<C> out;
  own(s, &out);
  return out;
}

// Data as the caller's form of the call sees it: the ANSI form gets string data in UTF-8.
template <typename C>
std::vector<BYTE> view(const Value& v) {
  // Wide callers and non-string types get the bytes as stored; ANSI callers get string data
  // converted to UTF-8, so their byte counts can differ from the wide form's.
  if (sizeof(C) == sizeof(wchar_t) || !regstore::isStringType(v.type)) return v.data;
  std::string text = standin::narrow(regstore::unitsOf(v.data));
  return std::vector<BYTE>(text.begin(), text.end());
}

template <typename C>
std::vector<BYTE> stored(DWORD type, const BYTE* data, DWORD cb) {
  // Null data or a zero size stores an empty value.
  if (!data || !cb) return {};
  if (sizeof(C) == sizeof(wchar_t) || !regstore::isStringType(type))
    return std::vector<BYTE>(data, data + cb);
  // ANSI string data is taken as cb UTF-8 bytes and stored widened, so both forms read back the
  // same text.
  return regstore::bytesOf(standin::widen(std::string(reinterpret_cast<const char*>(data), cb)));
}

// HKEY_CURRENT_USER loads the user hive, returning loadUser's error as is, and gets full access;
// HKEY_LOCAL_MACHINE gets only kReadRights; any other handle must be in the table, so other
// predefined keys give ERROR_INVALID_HANDLE.
LONG resolve(HKEY h, OpenKey* out) {
  Store& store = Store::get();
  if (h == HKEY_CURRENT_USER) {
    if (LONG rc = store.loadUser()) return rc;
    *out = OpenKey{store.root(Hive::User), KEY_ALL_ACCESS, Hive::User, store.generation()};
    return ERROR_SUCCESS;
  }
  if (h == HKEY_LOCAL_MACHINE) {
    *out = OpenKey{store.root(Hive::Machine), kReadRights, Hive::Machine, store.generation()};
    return ERROR_SUCCESS;
  }
  auto it = handles().open.find(h);
  if (it == handles().open.end()) return ERROR_INVALID_HANDLE;
  // A user-hive handle made before the store's generation changed no longer resolves.
  if (it->second.hive == Hive::User && it->second.generation != store.generation())
    return ERROR_INVALID_HANDLE;
  // The key was removed by deleteKey while this handle stayed open.
  if (it->second.key->deleted) return ERROR_KEY_DELETED;
  *out = it->second;
  return ERROR_SUCCESS;
}

// Every bit of need must be held, not just one.
bool allowed(const OpenKey& k, REGSAM need) {
  return (k.rights & need) == need;
}

HKEY newHandle(const OpenKey& k) {
  HKEY h = reinterpret_cast<HKEY>(handles().next);
  handles().next += 8;
  handles().open[h] = k;
  return h;
}

// "a\b\c" into its parts; a trailing backslash is allowed, other empty parts are not.
bool splitPath(const std::wstring& path, std::vector<std::wstring>* parts) {
  // Example: "a\b\" gives a and b; "\a" and "a\\b" fail on an empty part; an empty path gives no
  // parts, meaning the handle's own key.
  size_t at = 0;
  while (at < path.size()) {
    size_t end = path.find(L'\\', at);
    if (end == std::wstring::npos) end = path.size();
    if (end == at) return false;
    parts->push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return true;
}

// Saves the user hive after a change; when the file cannot be written the change is undone.
LONG commit(const OpenKey& k, bool isVolatile, const std::function<void()>& undo) {
  // Machine-hive and volatile changes are never saved; undo runs only when the save fails, and its
  // error goes back to the caller.
  if (k.hive != Hive::User || isVolatile) return ERROR_SUCCESS;
  LONG rc = Store::get().save();
  if (rc != ERROR_SUCCESS) undo();
  return rc;
}

LONG copyData(const std::vector<BYTE>& bytes, LPBYTE data, LPDWORD cbData) {
  // A null cbData reports and copies nothing; a null data pointer only asks the size. Example: 10
  // bytes into a 4-byte buffer sets *cbData to 10, copies nothing and returns ERROR_MORE_DATA.
  if (!cbData) return ERROR_SUCCESS;
  DWORD size = static_cast<DWORD>(bytes.size());
  if (data && *cbData < size) {
    *cbData = size;
    return ERROR_MORE_DATA;
  }
  if (data && size) std::memcpy(data, bytes.data(), size);
  *cbData = size;
  return ERROR_SUCCESS;
}

// A name into a caller's buffer of cch characters, the terminating NUL included.
template <typename C>
LONG copyName(const std::wstring& name, C* out, LPDWORD cch) {
  std::basic_string<C> text = own<C>(name);
  // On success *cch no longer counts the NUL. Example: "Software" in a buffer of 8 needs 9, so
  // ERROR_MORE_DATA with *cch left unchanged.
  if (text.size() + 1 > *cch) return ERROR_MORE_DATA;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  *cch = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

// Keys have no class here: an empty one.
template <typename C>
LONG emptyClass(C* cls, LPDWORD cchClass) {
  // A given class buffer needs room for the NUL alone.
  if (!cchClass) return ERROR_SUCCESS;
  if (cls) {
    if (*cchClass < 1) return ERROR_MORE_DATA;
    cls[0] = 0;
  }
  *cchClass = 0;
  return ERROR_SUCCESS;
}

template <typename C>
LONG openKey(HKEY key, const C* subKey, REGSAM sam, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  auto lock = lockStore();
  OpenKey k;
  if (LONG rc = resolve(key, &k)) return rc;
  // Checked before the path, so asking for write rights under HKEY_LOCAL_MACHINE fails with
  // ERROR_ACCESS_DENIED even when the path does not exist.
  if (k.hive == Hive::Machine && (sam & kWriteRights)) return ERROR_ACCESS_DENIED;
  std::vector<std::wstring> parts;
  if (!splitPath(wide(subKey), &parts)) return ERROR_FILE_NOT_FOUND;
  for (const auto& part : parts) {
    k.key = k.key->subkey(part);
    if (!k.key) return ERROR_FILE_NOT_FOUND;
  }
  // The new handle carries exactly the requested rights, not an intersection with the parent
  // handle's.
  k.rights = sam;
  *result = newHandle(k);
  return ERROR_SUCCESS;
}

template <typename C>
LONG createKey(HKEY key, const C* subKey, DWORD reserved, DWORD options, REGSAM sam, PHKEY result,
               LPDWORD disposition) {
  // A null subKey is refused here, while openKey treats it as the key itself.
  if (!result || !subKey || reserved) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  auto lock = lockStore();
  OpenKey parent;
  if (LONG rc = resolve(key, &parent)) return rc;
  std::vector<std::wstring> parts;
  if (!splitPath(wide(subKey), &parts)) return ERROR_BAD_PATHNAME;
  // Every part is checked before anything changes, so a bad part leaves nothing half-created.
  for (const auto& part : parts)
    if (part.size() > kMaxKeyName || !regstore::encodable(part)) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<Key> node = parent.key;
  size_t found = 0;
  // found counts the leading parts that already exist; node ends on the deepest of them.
  for (; found < parts.size(); ++found) {
    auto next = node->subkey(parts[found]);
    if (!next) break;
    node = next;
  }
  OpenKey k = parent;
  k.rights = sam;
  if (found == parts.size()) {
    if (k.hive == Hive::Machine && (sam & kWriteRights)) return ERROR_ACCESS_DENIED;
    k.key = node;
    *result = newHandle(k);
    if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  }
  // Creating needs the user hive and KEY_CREATE_SUB_KEY on the handle passed in, even when the new
  // keys go under a deeper existing key.
  if (k.hive == Hive::Machine || !allowed(parent, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
  bool isVolatile = (options & REG_OPTION_VOLATILE) != 0;
  // Only the deepest existing key is checked; every new key takes the same volatile option, so the
  // new chain is uniform.
  if (node->isVolatile && !isVolatile) return ERROR_CHILD_MUST_BE_VOLATILE;
  std::shared_ptr<Key> attachTo = node;
  std::wstring firstFolded = regstore::fold(parts[found]);
  for (size_t i = found; i < parts.size(); ++i) {
    auto child = std::make_shared<Key>();
    child->name = parts[i];
    child->isVolatile = isVolatile;
    child->touch();
    node->subkeys.emplace(regstore::fold(parts[i]), child);
    node->touch();
    node = child;
  }
  // Example: "a\b\c" with only a existing gives found 1; b and c are created under a, and undo
  // erases b from a, dropping c with it.
  LONG rc = commit(k, isVolatile, [&] { attachTo->subkeys.erase(firstFolded); });
  if (rc != ERROR_SUCCESS) return rc;
  k.key = node;
  *result = newHandle(k);
  if (disposition) *disposition = REG_CREATED_NEW_KEY;
  return ERROR_SUCCESS;
}

template <typename C>
LONG queryValue(HKEY key, const C* name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD cbData) {
  // Data without a size is refused; *type is written even when copyData then returns
  // ERROR_MORE_DATA.
  if (reserved || (data && !cbData)) return ERROR_INVALID_PARAMETER;
  auto lock = lockStore();
  OpenKey k;
  if (LONG rc = resolve(key, &k)) return rc;
  if (!allowed(k, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const Value* v = k.key->value(wide(name));
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  return copyData(view<C>(*v), data, cbData);
}

template <typename C>
LONG setValue(HKEY key, const C* name, DWORD reserved, DWORD type, const BYTE* data, DWORD cb) {
  if (reserved) return ERROR_INVALID_PARAMETER;
  // A null data pointer is accepted only with a zero size.
  if (!data && cb) return ERROR_NOACCESS;
  std::wstring wname = wide(name);
  // Checked before locking and resolving, so a bad name fails even on an invalid handle.
  if (wname.size() > kMaxValueName || !regstore::encodable(wname)) return ERROR_INVALID_PARAMETER;
  auto lock = lockStore();
  OpenKey k;
  if (LONG rc = resolve(key, &k)) return rc;
  if (!allowed(k, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  auto& values = k.key->values;
  Value* old = k.key->value(wname);
  std::function<void()> undo;
  if (old) {
    // A value keeps the name it was first given, as Windows keeps it.
    size_t at = static_cast<size_t>(old - values.data());
    Value saved = *old;
    old->type = type;
    old->data = stored<C>(type, data, cb);
    undo = [&values, at, saved] { values[at] = saved; };
  } else {
    values.push_back(Value{wname, type, stored<C>(type, data, cb)});
    // A new value is always appended, so undo removes the last one while the lock still holds.
    undo = [&values] { values.pop_back(); };
  }
  k.key->touch();
  return commit(k, k.key->isVolatile, undo);
}

template <typename C>
LONG deleteValue(HKEY key, const C* name) {
  auto lock = lockStore();
  OpenKey k;
  if (LONG rc = resolve(key, &k)) return rc;
  if (!allowed(k, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  auto& values = k.key->values;
  Value* v = k.key->value(wide(name));
  if (!v) return ERROR_FILE_NOT_FOUND;
  // The position is saved so undo reinserts at the same place and enumeration order is kept.
  size_t at = static_cast<size_t>(v - values.data());
  Value saved = *v;
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
  k.key->touch();
  return commit(k, k.key->isVolatile, [&values, at, saved] {
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(at), saved);
  });
}

template <typename C>
LONG deleteKey(HKEY key, const C* subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  auto lock = lockStore();
  OpenKey k;
  if (LONG rc = resolve(key, &k)) return rc;
  std::vector<std::wstring> parts;
  if (!splitPath(wide(subKey), &parts)) return ERROR_FILE_NOT_FOUND;
  // An empty subKey would name the handle's own key; it is refused.
  if (parts.empty()) return ERROR_INVALID_PARAMETER;
  // Tested after the path is split, so a malformed path under HKEY_LOCAL_MACHINE gives
  // ERROR_FILE_NOT_FOUND.
  if (k.hive == Hive::Machine) return ERROR_ACCESS_DENIED;
  std::shared_ptr<Key> parent = k.key;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    parent = parent->subkey(parts[i]);
    if (!parent) return ERROR_FILE_NOT_FOUND;
  }
  std::shared_ptr<Key> target = parent->subkey(parts.back());
  if (!target) return ERROR_FILE_NOT_FOUND;
  // Windows deletes only keys without subkeys.
  if (!target->subkeys.empty()) return ERROR_ACCESS_DENIED;
  std::wstring folded = regstore::fold(parts.back());
  parent->subkeys.erase(folded);
  // The flag makes open handles to this key fail with ERROR_KEY_DELETED; undo clears it and
  // reattaches the key under the same folded name.
  target->deleted = true;
  parent->touch();
  return commit(k, target->isVolatile, [parent, target, folded] {
    target->deleted = false;
    parent->subkeys.emplace(folded, target);
  });
}

template <typename C>
LONG enumKey(HKEY key, DWORD index, C* name, LPDWORD cchName, LPDWORD reserved, C* cls, LPDWORD cchClass,
             FILETIME* lastWrite) {
  if (!name || !cchName || reserved) return ERROR_INVALID_PARAMETER;
  auto lock = lockStore();
  OpenKey k;
  if (LONG rc = resolve(key, &k)) return rc;
  if (!allowed(k, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  // The index counts in the subkeys container's iteration order, walked from its start on each
  // call.
  if (index >= k.key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = k.key->subkeys.begin();
  std::advance(it, index);
  // The name is written first; when it does not fit, the class and time are left untouched.
  if (LONG rc = copyName(it->second->name, name, cchName)) return rc;
  if (LONG rc = emptyClass(cls, cchClass)) return rc;
  if (lastWrite) *lastWrite = it->second->lastWrite;
  return ERROR_SUCCESS;
}

template <typename C>
LONG enumValue(HKEY key, DWORD index, C* name, LPDWORD cchName, LPDWORD reserved, LPDWORD type, LPBYTE data,
               LPDWORD cbData) {
  if (!name || !cchName || reserved || (data && !cbData)) return ERROR_INVALID_PARAMETER;
  auto lock = lockStore();
  OpenKey k;
  if (LONG rc = resolve(key, &k)) return rc;
  if (!allowed(k, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  // Values live in a vector, so the index follows insertion order, and an updated value keeps its
  // place.
  if (index >= k.key->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = k.key->values[index];
  if (LONG rc = copyName(v.name, name, cchName)) return rc;
  if (type) *type = v.type;
  return copyData(view<C>(v), data, cbData);
}

template <typename C>
LONG queryInfo(HKEY key, C* cls, LPDWORD cchClass, LPDWORD reserved, LPDWORD subKeys, LPDWORD maxSubKeyLen,
               LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
               LPDWORD cbSecurityDescriptor, FILETIME* lastWrite) {
  if (reserved) return ERROR_INVALID_PARAMETER;
  auto lock = lockStore();
  OpenKey k;
  if (LONG rc = resolve(key, &k)) return rc;
  if (!allowed(k, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  if (LONG rc = emptyClass(cls, cchClass)) return rc;
  // Lengths are in the caller's units, UTF-8 bytes for the ANSI form, without the NUL; the data
  // length uses the same conversion as reads.
  DWORD longestKey = 0, longestName = 0, longestData = 0;
  for (const auto& [folded, sub] : k.key->subkeys)
    longestKey = std::max(longestKey, static_cast<DWORD>(own<C>(sub->name).size()));
  for (const auto& v : k.key->values) {
    longestName = std::max(longestName, static_cast<DWORD>(own<C>(v.name).size()));
    longestData = std::max(longestData, static_cast<DWORD>(view<C>(v).size()));
  }
  if (subKeys) *subKeys = static_cast<DWORD>(k.key->subkeys.size());
  if (maxSubKeyLen) *maxSubKeyLen = longestKey;
  // Keys have no class or security descriptor here, so both report zero.
  if (maxClassLen) *maxClassLen = 0;
  if (values) *values = static_cast<DWORD>(k.key->values.size());
  if (maxValueNameLen) *maxValueNameLen = longestName;
  if (maxValueLen) *maxValueLen = longestData;
  if (cbSecurityDescriptor) *cbSecurityDescriptor = 0;
  if (lastWrite) *lastWrite = k.key->lastWrite;
  return ERROR_SUCCESS;
}
}  // namespace

// The reserved options argument is ignored.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM sam, PHKEY result) {
  return openKey(key, subKey, sam, result);
}
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM sam, PHKEY result) {
  return openKey(key, subKey, sam, result);
}

// The class and security attributes arguments are ignored.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR, DWORD options, REGSAM sam,
                     LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  return createKey(key, subKey, reserved, options, sam, result, disposition);
}
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR, DWORD options, REGSAM sam,
                     LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  return createKey(key, subKey, reserved, options, sam, result, disposition);
}

// The four predefined keys are never in the table, so closing them succeeds; other handles close
// once and a second close gives ERROR_INVALID_HANDLE, even for a deleted key or an older
// generation since resolve is not used.
LONG RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT || key == HKEY_USERS)
    return ERROR_SUCCESS;
  auto lock = lockStore();
  return handles().open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD cbData) {
  return queryValue(key, name, reserved, type, data, cbData);
}
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD cbData) {
  return queryValue(key, name, reserved, type, data, cbData);
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD cbData) {
  return setValue(key, name, reserved, type, data, cbData);
}
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD cbData) {
  return setValue(key, name, reserved, type, data, cbData);
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
  return deleteValue(key, name);
}
LONG RegDeleteValueA(HKEY key, LPCSTR name) {
  return deleteValue(key, name);
}
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  return deleteKey(key, subKey);
}
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  return deleteKey(key, subKey);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD cchName, LPDWORD reserved, LPWSTR cls,
                   LPDWORD cchClass, FILETIME* lastWrite) {
  return enumKey(key, index, name, cchName, reserved, cls, cchClass, lastWrite);
}
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD cchName, LPDWORD reserved, LPSTR cls,
                   LPDWORD cchClass, FILETIME* lastWrite) {
  return enumKey(key, index, name, cchName, reserved, cls, cchClass, lastWrite);
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD cchName, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD cbData) {
  return enumValue(key, index, name, cchName, reserved, type, data, cbData);
}
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD cchName, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD cbData) {
  return enumValue(key, index, name, cchName, reserved, type, data, cbData);
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR cls, LPDWORD cchClass, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen,
                      LPDWORD maxValueLen, LPDWORD cbSecurityDescriptor, FILETIME* lastWrite) {
  return queryInfo(key, cls, cchClass, reserved, subKeys, maxSubKeyLen, maxClassLen, values, maxValueNameLen,
                   maxValueLen, cbSecurityDescriptor, lastWrite);
}
LONG RegQueryInfoKeyA(HKEY key, LPSTR cls, LPDWORD cchClass, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen,
                      LPDWORD maxValueLen, LPDWORD cbSecurityDescriptor, FILETIME* lastWrite) {
  return queryInfo(key, cls, cchClass, reserved, subKeys, maxSubKeyLen, maxClassLen, values, maxValueNameLen,
                   maxValueLen, cbSecurityDescriptor, lastWrite);
}
