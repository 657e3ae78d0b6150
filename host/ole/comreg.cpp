// Class ids and their text form, the program-id table with its class factories, object
// creation, and the running-object table.
#include "standin_ole.h"
#include "standin_win.h"
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <random>
#include <vector>

// Shared by every module; IID_NULL and CLSID_NULL are the same value.
const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_NULL = GUID_NULL;
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

// One class per program id: registerClass drops any earlier entry whose id matches case aside, so
// lookups by program id find at most one.
struct ClassEntry {
  std::wstring progId;
  CLSID clsid;
  standin::ClassFactory factory;
};

// A strong entry holds a reference taken by RegisterActiveObject and dropped by
// RevokeActiveObject; a weak one keeps the pointer without a reference, and the table never
// releases it.
struct RunningEntry {
  CLSID clsid;
  IUnknown* object;
  bool strong;
};

// Classes are searched in registration order; running objects are keyed by their registration
// number, which starts at 1 and only grows.
struct Registry {
  std::vector<ClassEntry> classes;
  std::map<DWORD, RunningEntry> running;
  DWORD nextRegistration = 1;
};

// A function-local static is built on first use, so registration from other static initializers
// finds the registry already constructed.
Registry& registry() {
  static Registry r;
  return r;
}

// Compares character by character after towupper, so "App.Doc" matches "APP.DOC"; different
// lengths never match.
bool sameText(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
bool parseGuid(const std::wstring& s, GUID* g) {
  static const int groups[] = {8, 4, 4, 4, 12};
  if (s.size() != 38 || s.front() != L'{' || s.back() != L'}') return false;
  std::vector<uint64_t> parts;
  size_t pos = 1;
  for (int n : groups) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i, ++pos) {
      int h = hexValue(s[pos]);
      if (h < 0) return false;
      v = v << 4 | static_cast<uint64_t>(h);
    }
    parts.push_back(v);
    // The last group is followed by the closing brace, which was checked before the loop, so no
    // dash is read after it.
    if (n != 12 && s[pos++] != L'-') return false;
  }
  g->Data1 = static_cast<DWORD>(parts[0]);
  g->Data2 = static_cast<WORD>(parts[1]);
  g->Data3 = static_cast<WORD>(parts[2]);
  g->Data4[0] = static_cast<BYTE>(parts[3] >> 8);
  g->Data4[1] = static_cast<BYTE>(parts[3]);
  for (int i = 0; i < 6; ++i) g->Data4[2 + i] = static_cast<BYTE>(parts[4] >> (8 * (5 - i)));
  return true;
}
}  // namespace

// Initialization and uninitialization do nothing and succeed; nothing here depends on them being
// called.
HRESULT CoInitialize(LPVOID) {
  return S_OK;
}
HRESULT CoInitializeEx(LPVOID, DWORD) {
  return S_OK;
}
void CoUninitialize() {}
HRESULT OleInitialize(LPVOID) {
  return S_OK;
}
void OleUninitialize() {}

// The braced form is tried first; any other text is looked up as a program id, so an unknown name
// gives CO_E_CLASSSTRING.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
  if (!text || !clsid) return E_INVALIDARG;
  if (parseGuid(text, clsid)) return S_OK;
  return CLSIDFromProgID(text, clsid);
}

HRESULT IIDFromString(LPCOLESTR text, LPIID iid) {
  if (!text || !iid) return E_INVALIDARG;
  return parseGuid(text, iid) ? S_OK : E_INVALIDARG;
}

// Needs 39 characters, the 38 of the braced text and its NUL, which the copy loop takes from buf;
// hex digits are uppercase, and a smaller buffer gives 0 with nothing written.
int StringFromGUID2(REFGUID g, LPOLESTR out, int size) {
  if (!out || size < 39) return 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2,
                g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
  for (int i = 0; i < 39; ++i) out[i] = static_cast<wchar_t>(buf[i]);
  return 39;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  for (const ClassEntry& e : registry().classes)
    if (sameText(e.progId, progId)) {
      *clsid = e.clsid;
      return S_OK;
    }
  return CO_E_CLASSSTRING;
}

// Class context is ignored. The factory's own reference is released after QueryInterface, so on
// success the caller holds only the reference QueryInterface added.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID riid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  for (const ClassEntry& e : registry().classes) {
    if (e.clsid != clsid) continue;
    IUnknown* made = nullptr;
    HRESULT hr = e.factory(&made);
    if (FAILED(hr)) return hr;
    // A factory that reports success without an object is treated as a server failure rather than
    // handed on as a null.
    if (!made) return CO_E_SERVER_EXEC_FAILURE;
    hr = made->QueryInterface(riid, object);
    made->Release();
    return hr;
  }
  return REGDB_E_CLASSNOTREG;
}

// Only checks for a non-null pointer; objects here need no starting.
HRESULT OleRun(LPUNKNOWN unknown) {
  return unknown ? S_OK : E_INVALIDARG;
}

// Several registrations of one class are found in key order, so the lowest registration number
// wins; the caller owns the added reference.
HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** unknown) {
  if (!unknown) return E_POINTER;
  *unknown = nullptr;
  for (auto& [reg, e] : registry().running) {
    if (e.clsid != clsid) continue;
    e.object->AddRef();
    *unknown = e.object;
    return S_OK;
  }
  return MK_E_UNAVAILABLE;
}

HRESULT RegisterActiveObject(IUnknown* unknown, REFCLSID clsid, DWORD flags, DWORD* registration) {
  if (!unknown || !registration) return E_INVALIDARG;
  // Any flags without the weak bit register strongly.
  bool strong = !(flags & ACTIVEOBJECT_WEAK);
  if (strong) unknown->AddRef();
  DWORD reg = registry().nextRegistration++;
  registry().running[reg] = RunningEntry{clsid, unknown, strong};
  *registration = reg;
  return S_OK;
}

// The entry is copied before erase invalidates the iterator, and the object is released only after
// it has left the table.
HRESULT RevokeActiveObject(DWORD registration, void*) {
  auto it = registry().running.find(registration);
  if (it == registry().running.end()) return E_INVALIDARG;
  RunningEntry e = it->second;
  registry().running.erase(it);
  if (e.strong) e.object->Release();
  return S_OK;
}

// The engine is seeded once per process; after 128 random bits the version nibble of Data3 is set
// to 4 and the top two bits of Data4[0] to binary 10.
HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_INVALIDARG;
  static std::mt19937_64 engine{std::random_device{}()};
  uint64_t a = engine(), b = engine();
  std::memcpy(guid, &a, 8);
  std::memcpy(reinterpret_cast<char*>(guid) + 8, &b, 8);
  guid->Data3 = static_cast<WORD>((guid->Data3 & 0x0FFF) | 0x4000);  // version 4
  guid->Data4[0] = static_cast<BYTE>((guid->Data4[0] & 0x3F) | 0x80);
  return S_OK;
}

namespace standin {

// Replaces any class already under this program id, case aside, so a second registration wins.
void registerClass(const std::wstring& progId, REFCLSID clsid, ClassFactory factory) {
  unregisterClass(progId);
  registry().classes.push_back(ClassEntry{progId, clsid, std::move(factory)});
}

void unregisterClass(const std::wstring& progId) {
  auto& c = registry().classes;
  for (auto it = c.begin(); it != c.end(); ++it)
    if (sameText(it->progId, progId)) {
      c.erase(it);
      return;
    }
}

bool isClassRegistered(const std::wstring& progId) {
  for (const ClassEntry& e : registry().classes)
    if (sameText(e.progId, progId)) return true;
  return false;
}

// Counts strong and weak registrations alike.
size_t runningObjectCount() {
  return registry().running.size();
}

}  // namespace standin
