// Resources by module: the scripts beside a module are read once, when one of its resources is
// first asked for. FindResource and LoadString answer from them in the user interface language.
#include "standin_resources.h"
#include "standin_win.h"
#include "afx.h"
#include <algorithm>
#include <dirent.h>

namespace standin {
namespace {

struct Loaded {
  // Compared with the path the module table currently gives for the handle, so a handle later
  // reused for another file causes a reload.
  std::string path;  // the module path the set was read for
  // Null when the module's folder held no scripts; the entry is still cached so the folder is not
  // scanned again on every call.
  std::unique_ptr<ResourceSet> set;
  // Wide copies of the strings, for LoadStringW's read-only pointers.
  std::map<std::pair<LANGID, UINT>, std::wstring> wide;
};

struct Cache {
  // Keyed by module handle; forgetModuleResources drops an entry, and loaded replaces one whose
  // path no longer matches.
  std::map<HMODULE, Loaded> modules;
};
Cache& cache() {
  static Cache c;
  return c;
}

// <stem>.rc and <stem>.<tag>.rc in the module's folder, the first before the others.
std::vector<std::string> scriptsOf(const std::string& modulePath) {
  // For "/app/mod.arx" the directory is "/app" and the stem is "mod"; with no slash the folder is
  // ".". The stem stops at the file name's first dot, so "mod.x.arx" also gives "mod".
  size_t slash = modulePath.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : modulePath.substr(0, slash);
  std::string file = slash == std::string::npos ? modulePath : modulePath.substr(slash + 1);
  std::string stem = file.substr(0, file.find('.'));
  std::vector<std::string> found;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      // Names must start with the stem and a dot and end in ".rc": "mod.rc" and "mod.enu.rc" pass,
      // "modx.rc" fails the prefix, and "mod.a.b.rc" is rejected below because its middle part
      // "a.b" holds a dot.
      if (n.size() < stem.size() + 3 || n.compare(0, stem.size() + 1, stem + ".") != 0) continue;
      if (n.compare(n.size() - 3, 3, ".rc") != 0) continue;
      std::string tag = n.substr(stem.size() + 1, n.size() - stem.size() - 4);
      if (tag.find('.') != std::string::npos) continue;
      found.push_back(n);
    }
    closedir(d);
  }
  // Shorter names sort first and equal lengths sort alphabetically, so "mod.rc" (6 characters)
  // comes before "mod.enu.rc" (10), and every script is then read in that order into one set.
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  for (auto& f : found) f = dir + "/" + f;
  return found;
}

// A null handle, or one the module table has no path for, yields null before the cache is
// consulted.
Loaded* loaded(HMODULE module) {
  if (!module) return nullptr;
  std::string path = modulePath(module);
  if (path.empty()) return nullptr;
  auto& c = cache();
  auto it = c.modules.find(module);
  if (it != c.modules.end() && it->second.path == path) return it->second.set ? &it->second : nullptr;
  Loaded l;
  l.path = path;
  std::vector<std::string> scripts = scriptsOf(path);
  if (!scripts.empty()) {
    l.set.reset(new ResourceSet);
    for (auto& s : scripts) readResourceScript(s, *l.set);
  }
  // The entry is built fully before it is stored; storing moves it over any older entry for the
  // handle, replacing that entry's set and its wide strings.
  Loaded& slot = c.modules[module];
  slot = std::move(l);
  return slot.set ? &slot : nullptr;
}

LANGID uiLanguage() {
  return GetSystemDefaultLangID();
}

const std::wstring* wideString(HMODULE module, UINT id, LANGID lang) {
  Loaded* l = loaded(module);
  if (!l) return nullptr;
  std::string text;
  if (!findString(*l->set, id, lang, text)) return nullptr;
  // The wide copy is keyed by a language and the id, and std::map nodes do not move, so the
  // returned pointer stays valid as long as the module's cache entry is kept.
  auto key = std::make_pair(chooseLanguage(l->set->languages(), lang), id);
  auto it = l->wide.find(key);
  if (it == l->wide.end()) it = l->wide.emplace(key, widen(text)).first;
  return &it->second;
}

}  // namespace

const ResourceSet* moduleResources(HMODULE module) {
  Loaded* l = loaded(module);
  return l ? l->set.get() : nullptr;
}

void forgetModuleResources(HMODULE module) {
  cache().modules.erase(module);
}

// The preference order is an exact match, then the same primary language (wanted 0x409 with
// present {0x407, 0x809} gives 0x809, since PRIMARYLANGID is 0x09 for both), then 0x409, then the
// first entry. Non-empty input always yields one of its own elements.
LANGID chooseLanguage(const std::vector<LANGID>& present, LANGID wanted) {
  // With nothing to choose from, the wanted language is returned unchanged.
  if (present.empty()) return wanted;
  for (LANGID l : present)
    if (l == wanted) return l;
  for (LANGID l : present)
    if (PRIMARYLANGID(l) == PRIMARYLANGID(wanted)) return l;
  for (LANGID l : present)
    if (l == 0x409) return l;
  return present.front();
}

namespace {
template <typename Match>
const DialogTemplate* findDialogBy(const ResourceSet& set, LANGID wanted, Match match) {
  // This works in two passes: it gathers the language of every matching template, picks one of
  // those, then returns the first match in that language. The result points into set.dialogs and
  // lives as long as the set does.
  std::vector<LANGID> langs;
  for (auto& d : set.dialogs)
    if (match(d)) langs.push_back(d.language);
  if (langs.empty()) return nullptr;
  LANGID lang = chooseLanguage(langs, wanted);
  for (auto& d : set.dialogs)
    if (match(d) && d.language == lang) return &d;
  return nullptr;
}
}  // namespace

const DialogTemplate* findDialog(const ResourceSet& set, int id, LANGID wanted) {
  // Id 0 never matches, so a dialog stored without a numeric id can only be found by name.
  return findDialogBy(set, wanted, [id](const DialogTemplate& d) { return d.id == id && d.id != 0; });
}

const DialogTemplate* findDialog(const ResourceSet& set, const std::string& name, LANGID wanted) {
  return findDialogBy(set, wanted, [&](const DialogTemplate& d) { return d.name == name; });
}

const MenuTemplate* findMenu(const ResourceSet& set, int id, const std::string& name, LANGID wanted) {
  // A non-zero id selects by id and ignores the name; with id 0 an empty name matches nothing.
  auto match = [&](const MenuTemplate& m) { return id ? m.id == id : !name.empty() && m.name == name; };
  std::vector<LANGID> langs;
  for (auto& m : set.menus)
    if (match(m)) langs.push_back(m.language);
  if (langs.empty()) return nullptr;
  LANGID lang = chooseLanguage(langs, wanted);
  for (auto& m : set.menus)
    if (match(m) && m.language == lang) return &m;
  return nullptr;
}

const HtmlTemplate* findHtml(const ResourceSet& set, int id, const std::string& name, LANGID wanted) {
  // This follows the same id-or-name rule as findMenu: a non-zero id wins, and an empty name with
  // id 0 finds nothing.
  auto match = [&](const HtmlTemplate& h) { return id ? h.id == id : !name.empty() && h.name == name; };
  std::vector<LANGID> langs;
  for (auto& h : set.html)
    if (match(h)) langs.push_back(h.language);
  if (langs.empty()) return nullptr;
  LANGID lang = chooseLanguage(langs, wanted);
  for (auto& h : set.html)
    if (match(h) && h.language == lang) return &h;
  return nullptr;
}

bool findString(const ResourceSet& set, UINT id, LANGID wanted, std::string& text) {
  std::vector<LANGID> langs;
  for (auto& s : set.strings)
    if (s.first.second == id) langs.push_back(s.first.first);
  if (langs.empty()) return false;
  // at() cannot miss here, because chooseLanguage returns one of the collected languages, each of
  // which was seen paired with this id.
  text = set.strings.at({chooseLanguage(langs, wanted), id});
  return true;
}

HMODULE findDialogModule(int id, const DialogTemplate** found) {
  // The current resource handle is searched first, then every module resourceModules lists; the
  // first module holding the dialog wins, and a module that appears twice is merely checked twice.
  std::vector<HMODULE> chain{AfxGetResourceHandle()};
  for (HMODULE m : resourceModules()) chain.push_back(m);
  for (HMODULE m : chain) {
    const ResourceSet* set = moduleResources(m);
    const DialogTemplate* d = set ? findDialog(*set, id, uiLanguage()) : nullptr;
    if (!d) continue;
    if (found) *found = d;
    return m;
  }
  return nullptr;
}

HMODULE findStringModule(UINT id) {
  // This uses the same search order as findDialogModule. Only which module holds the string
  // matters; the text itself is discarded.
  std::vector<HMODULE> chain{AfxGetResourceHandle()};
  for (HMODULE m : resourceModules()) chain.push_back(m);
  std::string text;
  for (HMODULE m : chain) {
    const ResourceSet* set = moduleResources(m);
    if (set && findString(*set, id, uiLanguage(), text)) return m;
  }
  return nullptr;
}

std::string symbolName(HMODULE module, long id) {
  const ResourceSet* set = moduleResources(module);
  if (!set) return std::string();
  // The first symbol with this value wins, in the set's iteration order; names starting with IDD,
  // IDS or _APS are skipped even if their value matches.
  for (auto& [name, value] : set->symbols)
    if (value == id && name.compare(0, 3, "IDD") != 0 && name.compare(0, 3, "IDS") != 0 &&
        name.compare(0, 4, "_APS") != 0)
      return name;
  return std::string();
}

bool symbolValue(HMODULE module, const std::string& name, long& value) {
  const ResourceSet* set = moduleResources(module);
  if (set) {
    auto it = set->symbols.find(name);
    if (it != set->symbols.end()) {
      value = it->second;
      return true;
    }
  }
  // The built-in table answers both when the module has no resources and when its set lacks the
  // name.
  return builtinSymbol(name, value);
}

}  // namespace standin

namespace {
// A found resource: the module's set and what was found in it.
struct FoundResource {
  // At most one of the three pointers is set, according to the resource type that was searched.
  const standin::DialogTemplate* dialog = nullptr;
  const standin::MenuTemplate* menu = nullptr;
  const standin::HtmlTemplate* html = nullptr;
};
// Every successful find appends a new record and the list never shrinks here, so a handle, which
// is a record's address, stays valid for foundMenu, SizeofResource and LockResource.
std::vector<std::unique_ptr<FoundResource>>& found() {
  static std::vector<std::unique_ptr<FoundResource>> f;
  return f;
}

// When the module has no resource set, last error is 1813. Type 5 searches dialogs, 4 menus and 23
// HTML pages; any other type finds nothing and fails with 1814.
HRSRC findResource(HMODULE module, ULONG_PTR type, const std::string& name, ULONG_PTR nameId, LANGID lang) {
  const standin::ResourceSet* set = standin::moduleResources(module);
  if (!set) {
    SetLastError(1813);  // ERROR_RESOURCE_TYPE_NOT_FOUND
    return nullptr;
  }
  auto res = std::make_unique<FoundResource>();
  if (type == 5)
    res->dialog = name.empty() ? standin::findDialog(*set, static_cast<int>(nameId), lang)
                               : standin::findDialog(*set, name, lang);
  else if (type == 4)
    res->menu = standin::findMenu(*set, name.empty() ? static_cast<int>(nameId) : 0, name, lang);
  else if (type == 23)
    res->html = standin::findHtml(*set, name.empty() ? static_cast<int>(nameId) : 0, name, lang);
  if (!res->dialog && !res->menu && !res->html) {
    SetLastError(1814);  // ERROR_RESOURCE_NAME_NOT_FOUND
    return nullptr;
  }
  found().push_back(std::move(res));
  return reinterpret_cast<HRSRC>(found().back().get());
}

template <typename C>
HRSRC findResourceT(HMODULE module, const C* name, const C* type, LANGID lang) {
  // A string type becomes 0, which matches none of the three kinds, so a lookup by type name
  // always fails.
  ULONG_PTR t = IS_INTRESOURCE(type) ? reinterpret_cast<ULONG_PTR>(type) : 0;
  if (IS_INTRESOURCE(name))
    return findResource(module, t, std::string(), reinterpret_cast<ULONG_PTR>(name), lang);
  std::string n = standin::utf8(CStringT<C>(name));
  // A "#101" string name is read as the decimal id 101 and searched by number; other strings are
  // searched by name.
  if (!n.empty() && n[0] == '#')
    return findResource(module, t, std::string(), strtoul(n.c_str() + 1, nullptr, 10), lang);
  return findResource(module, t, n, 0, lang);
}

template <typename C>
int copyOut(const std::basic_string<C>& s, C* buffer, int max) {
  // The copy is cut to max - 1 characters plus a terminator, and the count copied is returned: a
  // 10-character string with max 4 writes 3 characters and returns 3. A null buffer or
  // non-positive max writes nothing and returns 0.
  if (!buffer || max <= 0) return 0;
  int n = std::min(static_cast<int>(s.size()), max - 1);
  std::copy(s.begin(), s.begin() + n, buffer);
  buffer[n] = 0;
  return n;
}
}  // namespace

// This searches the records linearly and gives null for an unknown handle or for a record that
// holds no menu.
const standin::MenuTemplate* standin::foundMenu(HRSRC resource) {
  for (auto& f : found())
    if (reinterpret_cast<HRSRC>(f.get()) == resource) return f->menu;
  return nullptr;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  return findResourceT(module, name, type, GetSystemDefaultLangID());
}
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  return findResourceT(module, name, type, GetSystemDefaultLangID());
}
// The Ex forms take type before name, the reverse of FindResource; a language of 0 falls back to
// the system default.
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  return findResourceT(module, name, type, language ? language : GetSystemDefaultLangID());
}
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
  return findResourceT(module, name, type, language ? language : GetSystemDefaultLangID());
}
namespace {
const FoundResource* foundRecord(HRSRC resource) {
  for (auto& f : found())
    if (reinterpret_cast<HRSRC>(f.get()) == resource) return f.get();
  return nullptr;
}
}  // namespace

// No separate loading step exists: the "loaded" handle is the record handle itself, which
// LockResource later resolves.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  return resource;
}
DWORD SizeofResource(HMODULE, HRSRC resource) {
  const FoundResource* f = foundRecord(resource);
  if (f && f->html) return static_cast<DWORD>(f->html->text.size());
  // Anything other than an HTML page reports size 1 for a non-null handle, including a handle not
  // found among the records, and 0 for null.
  return resource ? 1 : 0;
}
// An HTML page's bytes; the record of the find for the other kinds.
LPVOID LockResource(HGLOBAL data) {
  const FoundResource* f = foundRecord(static_cast<HRSRC>(data));
  if (f && f->html) return const_cast<char*>(f->html->text.data());
  return data;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  // Strings are looked up by the system default language, which GetUserDefaultUILanguage and
  // GetThreadUILanguage also return.
  const std::wstring* s = standin::wideString(instance, id, GetSystemDefaultLangID());
  if (!s) {
    if (buffer && bufferMax > 0) *buffer = 0;
    return 0;
  }
  // With bufferMax 0 the buffer receives a pointer to the cached, read-only wide text and its
  // length is returned; that text is null-terminated, since it comes from c_str.
  if (bufferMax == 0 && buffer) {
    *reinterpret_cast<const wchar_t**>(buffer) = s->c_str();
    return static_cast<int>(s->size());
  }
  return copyOut(*s, buffer, bufferMax);
}

// The narrow form has no pointer mode and no cache; with bufferMax 0 copyOut writes nothing and it
// returns 0.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  const standin::ResourceSet* set = standin::moduleResources(instance);
  std::string text;
  if (!set || !standin::findString(*set, id, GetSystemDefaultLangID(), text)) {
    if (buffer && bufferMax > 0) *buffer = 0;
    return 0;
  }
  return copyOut(text, buffer, bufferMax);
}

LANGID GetUserDefaultUILanguage() {
  return GetSystemDefaultLangID();
}
LANGID GetThreadUILanguage() {
  return GetSystemDefaultLangID();
}

HINSTANCE cstr::stringModule(UINT id) {
  HINSTANCE m = standin::findStringModule(id);
  // When no module holds the string, the current resource handle is returned so the caller still
  // has a module to load from.
  return m ? m : AfxGetResourceHandle();
}
