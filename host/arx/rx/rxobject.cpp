// Runtime classes and the system registry.
#include "rxobject.h"
#include "standin_rxclass.h"
#include <cstdarg>
#include <cstdio>
#include "standin_win.h"
#include "standin_hot.h"

namespace {
// Created once on first use and never deleted; the class dictionary is stored in it under
// ACRX_CLASS_DICTIONARY.
AcRxDictionary& sysRegistry() {
  static AcRxDictionary* reg = [] {
    auto* r = new AcRxDictionary();
    r->atPut(ACRX_CLASS_DICTIONARY, new AcRxDictionary());
    return r;
  }();
  return *reg;
}

// The host's own classes, registered when the host library is loaded.
AcRxClass* hostClass(const ACHAR* name, const ACHAR* parent) {
  // An existing class of that name is returned as is. Otherwise the class is created and the whole
  // hierarchy rebuilt so parents named only by string get linked.
  AcRxObject* existing = acrxClassDictionaryPtr()->at(name);
  if (existing) return static_cast<AcRxClass*>(existing);
  AcRxClass* cls = newAcRxClass(name, parent);
  acrxBuildClassHierarchy();
  return cls;
}
}  // namespace

// Unlike hostClass, the parent pointer is set directly, without rebuilding the whole hierarchy.
AcRxClass* acrxHostClass(const ACHAR* name, AcRxClass* parent, AcRxPseudoConstructor cons) {
  AcRxObject* existing = acrxClassDictionaryPtr()->at(name);
  if (existing) return static_cast<AcRxClass*>(existing);
  AcRxClass* cls = newAcRxClass(name, parent ? parent->name() : nullptr, 0, cons);
  cls->setParent(parent);
  return cls;
}

AcRxClass* AcRxObject::gpDesc = nullptr;
STANDIN_HOT AcRxObject::~AcRxObject() {}
AcRxClass* AcRxObject::desc() {
  if (!gpDesc) gpDesc = hostClass(_T("AcRxObject"), nullptr);
  return gpDesc;
}
AcRxClass* AcRxObject::isA() const {
  return desc();
}

AcRxClass::AcRxClass(const ACHAR* name, const ACHAR* parentName, int proxyFlags, AcRxPseudoConstructor cons,
                     const ACHAR* dxfName, const ACHAR* appName)
    : m_name(name),
      m_parentName(parentName),
      m_dxfName(dxfName),
      m_appName(appName),
      m_proxyFlags(proxyFlags),
      m_cons(cons) {}

// Walks the parent chain from this class upward, so a class counts as derived from itself.
STANDIN_HOT bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  for (const AcRxClass* c = this; c; c = c->m_parent)
    if (c == other) return true;
  return false;
}
// Not cached: each call looks the class up in the dictionary.
AcRxClass* AcRxClass::desc() {
  return hostClass(_T("AcRxClass"), _T("AcRxObject"));
}
AcRxClass* AcRxClass::isA() const {
  return desc();
}

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
  if (!key) return nullptr;
  auto it = m_items.find(key);
  return it == m_items.end() ? nullptr : it->second;
}
AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* obj) {
  // operator[] inserts an empty slot for a new key. The previous object, or nullptr, is returned
  // to the caller.
  AcRxObject*& slot = m_items[CString(key)];
  AcRxObject* old = slot;
  slot = obj;
  return old;
}
AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
  if (!key) return nullptr;
  auto it = m_items.find(key);
  if (it == m_items.end()) return nullptr;
  AcRxObject* old = it->second;
  m_items.erase(it);
  return old;
}

AcRxDictionary* acrxSysRegistry() {
  return &sysRegistry();
}
AcRxDictionary* acrxClassDictionaryPtr() {
  return static_cast<AcRxDictionary*>(sysRegistry().at(ACRX_CLASS_DICTIONARY));
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxPseudoConstructor cons, const ACHAR* dxfName, const ACHAR* appName) {
  auto* cls = new AcRxClass(className, parentClassName, proxyFlags, cons, dxfName, appName);
  // Any class previously registered under the same name is deleted and replaced by the new one.
  delete static_cast<AcRxClass*>(acrxClassDictionaryPtr()->atPut(className, cls));
  // The parent is linked only if it is already registered; otherwise acrxBuildClassHierarchy links
  // it later.
  if (parentClassName) cls->setParent(AcRxClass::cast(acrxClassDictionaryPtr()->at(parentClassName)));
  return cls;
}

// The two unnamed int arguments are ignored.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int, int, int proxyFlags,
                        AcRxPseudoConstructor cons, const ACHAR* dxfName, const ACHAR* appName) {
  return newAcRxClass(className, parentClassName, proxyFlags, cons, dxfName, appName);
}

void deleteAcRxClass(AcRxClass* cls) {
  if (!cls) return;
  // The entry is removed only when the dictionary holds this very object under its name.
  if (acrxClassDictionaryPtr()->at(cls->name()) == cls) acrxClassDictionaryPtr()->remove(cls->name());
  // Children keep no dangling parent.
  for (auto& [name, obj] : standin::RxDictionaryAccess::entries(acrxClassDictionaryPtr())) {
    auto* c = static_cast<AcRxClass*>(obj);
    if (c->myParent() == cls) c->setParent(nullptr);
  }
  delete cls;
}

// Relinks every class that names a parent, using the current dictionary contents.
void acrxBuildClassHierarchy() {
  for (auto& [name, obj] : standin::RxDictionaryAccess::entries(acrxClassDictionaryPtr())) {
    auto* c = static_cast<AcRxClass*>(obj);
    if (!CString(c->parentName()).IsEmpty())
      c->setParent(AcRxClass::cast(acrxClassDictionaryPtr()->at(c->parentName())));
  }
}

void acrx_abort(const ACHAR* format, ...) {
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  // The message goes to standard error; standard output is flushed because std::abort does not
  // flush streams.
  fprintf(stderr, "%s\n", standin::utf8(text).c_str());
  fflush(stdout);
  std::abort();
}
