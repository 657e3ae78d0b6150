// The runtime class system: AcRxObject, AcRxClass and the class dictionary.
#pragma once
#include "acadstrc.h"
#include "afx.h"
#include <map>
#include <string_view>
HOST_API_BEGIN

class AcRxClass;

// The root of the runtime class system. isA names an object's class descriptor, and isKindOf walks
// up from it. By default an object cannot be cloned (clone gives nullptr), copyFrom reports
// eNotImplementedYet, isEqualTo holds only for the same address, and subQueryX finds nothing.
class AcRxObject {
 public:
  virtual ~AcRxObject();
  static AcRxClass* desc();
  // Performs no check and only removes const, so every pointer passes. Classes defined with
  // ACRX_DECLARE_MEMBERS get a cast that tests isKindOf and gives nullptr for an object of another
  // class.
  static AcRxObject* cast(const AcRxObject* p) { return const_cast<AcRxObject*>(p); }
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* cls) const;
  // Callers must be ready for nullptr. A subclass that does not override clone cannot be
  // duplicated this way.
  virtual AcRxObject* clone() const { return nullptr; }
  virtual Acad::ErrorStatus copyFrom(const AcRxObject*) { return Acad::eNotImplementedYet; }
  // Identity by default: two objects with equal contents still compare unequal unless a subclass
  // overrides this.
  virtual bool isEqualTo(const AcRxObject* other) const { return other == this; }
  virtual AcRxObject* subQueryX(const AcRxClass*) const { return nullptr; }
  static AcRxClass* gpDesc;
};

// Builds a new object of the registered class. A class registered without one has create() return
// nullptr.
typedef AcRxObject* (*AcRxPseudoConstructor)();

// The descriptor of one runtime class: its names, proxy flags and constructor. It knows its parent
// by name first, and only by pointer once setParent has been called.
class AcRxClass : public AcRxObject {
 public:
  AcRxClass(const ACHAR* name, const ACHAR* parentName, int proxyFlags, AcRxPseudoConstructor cons,
            const ACHAR* dxfName, const ACHAR* appName);
  const ACHAR* name() const { return m_name; }
  const ACHAR* dxfName() const { return m_dxfName; }
  const ACHAR* appName() const { return m_appName; }
  const ACHAR* parentName() const { return m_parentName; }
  AcRxClass* myParent() const { return m_parent; }
  void setParent(AcRxClass* p) { m_parent = p; }
  int proxyFlags() const { return m_proxyFlags; }
  // Gives nullptr when no constructor was registered, as for classes defined with
  // ACRX_NO_CONS_DEFINE_MEMBERS.
  AcRxObject* create() const { return m_cons ? m_cons() : nullptr; }
  bool isDerivedFrom(const AcRxClass* other) const;
  static AcRxClass* desc();
  // An unchecked static_cast. p must be null or really an AcRxClass, as the class-dictionary
  // entries read in ACRX_DEFINE_MEMBERS_IMPL are expected to be.
  static AcRxClass* cast(const AcRxObject* p) {
    return const_cast<AcRxClass*>(static_cast<const AcRxClass*>(p));
  }
  AcRxClass* isA() const override;

 private:
  // The parent is kept as text so that a class can be registered before its parent exists.
  CString m_name, m_parentName, m_dxfName, m_appName;
  int m_proxyFlags;
  AcRxPseudoConstructor m_cons;
  // Stays null until setParent links it, so myParent() can be null even when parentName() is not
  // empty.
  AcRxClass* m_parent = nullptr;
};

namespace standin {
// Declared here only so that the dictionary can grant it access to its entries.
struct RxDictionaryAccess;
}

// A dictionary of named runtime objects: the system registry and the class dictionary.
class AcRxDictionary : public AcRxObject {
 public:
  AcRxObject* at(const ACHAR* key) const;
  AcRxObject* atPut(const ACHAR* key, AcRxObject* obj);
  AcRxObject* remove(const ACHAR* key);
  // Built on at(), so a key stored with a null object counts as absent, even though numEntries()
  // still counts it.
  bool has(const ACHAR* key) const { return at(key) != nullptr; }
  size_t numEntries() const { return m_items.size(); }

 private:
  friend struct standin::RxDictionaryAccess;
  // Keys in character order; a lookup by a plain string makes no copy of it.
  struct KeyLess {
    using is_transparent = void;
    // The view spans exactly GetLength() characters of the CString's buffer and copies nothing.
    static std::basic_string_view<ACHAR> view(const CString& s) {
      return {s.GetString(), size_t(s.GetLength())};
    }
    bool operator()(const CString& a, const CString& b) const { return view(a) < view(b); }
    // Building a view from b reads up to its terminating null, so a plain-string key must be
    // non-null and null-terminated.
    bool operator()(const CString& a, const ACHAR* b) const { return view(a) < b; }
    bool operator()(const ACHAR* a, const CString& b) const { return a < view(b); }
  };
  // is_transparent lets find and similar lookups take an ACHAR* directly. Order is by character
  // code, so "Zed" sorts before "apple".
  std::map<CString, AcRxObject*, KeyLess> m_items;
};

#define ACRX_CLASS_DICTIONARY _T("ClassDictionary")
AcRxDictionary* acrxSysRegistry();
AcRxDictionary* acrxClassDictionaryPtr();
// A macro, so that code written as acrxClassDictionary->at(...) calls the accessor function on
// each use.
#define acrxClassDictionary acrxClassDictionaryPtr()

// The defaults give a class with no proxy flags, no constructor, and no DXF or application name.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr, const ACHAR* dxfName = nullptr,
                        const ACHAR* appName = nullptr);
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVer, int maintVer,
                        int proxyFlags, AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName);
void deleteAcRxClass(AcRxClass* cls);
void acrxBuildClassHierarchy();
// Marked noreturn, so callers such as rxInit need no code after it. It takes a printf-style
// format.
[[noreturn]] void acrx_abort(const ACHAR* format, ...);

// Member declarations of a runtime class.
#define ACRX_DECLARE_MEMBERS(CLASS)                                                         \
  virtual AcRxClass* isA() const;                                                           \
  static AcRxClass* gpDesc;                                                                 \
  static AcRxClass* desc();                                                                 \
  static CLASS* cast(const AcRxObject* inPtr) {                                             \
    return (inPtr == nullptr || !inPtr->isKindOf(CLASS::desc())) ? nullptr : (CLASS*)inPtr; \
  }                                                                                         \
  static void rxInit()

// The class is looked up once in the class dictionary and cached; registering a class under
// a name that is already held by another class is fatal, as in the host.
#define ACRX_DEFINE_MEMBERS_IMPL(CLASS, PARENT, PROXYFLAGS, CONS, DXFNAME, APPNAME)            \
  AcRxClass* CLASS::gpDesc = nullptr;                                                          \
  AcRxClass* CLASS::desc() {                                                                   \
    if (CLASS::gpDesc != nullptr) return CLASS::gpDesc;                                        \
    return CLASS::gpDesc = AcRxClass::cast(acrxClassDictionary->at(_T(#CLASS)));               \
  }                                                                                            \
  AcRxClass* CLASS::isA() const {                                                              \
    return CLASS::desc();                                                                      \
  }                                                                                            \
  void CLASS::rxInit() {                                                                       \
    if (CLASS::gpDesc != nullptr) {                                                            \
      AcRxClass* existing = AcRxClass::cast(acrxClassDictionary->at(_T(#CLASS)));              \
      if (existing != nullptr) {                                                               \
        if (existing == CLASS::gpDesc) return;                                                 \
        acrx_abort(_T("Class mismatch"));                                                      \
      }                                                                                        \
    }                                                                                          \
    CLASS::gpDesc = newAcRxClass(_T(#CLASS), _T(#PARENT), PROXYFLAGS, CONS, DXFNAME, APPNAME); \
  }

// Proxy flags 0 and no constructor, so create() on the class gives nullptr.
#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS, PARENT) \
  ACRX_DEFINE_MEMBERS_IMPL(CLASS, PARENT, 0, nullptr, nullptr, nullptr)
// VERNO goes into the proxy-flags slot. make##CLASS is static in the defining file and needs CLASS
// to be default-constructible.
#define ACRX_CONS_DEFINE_MEMBERS(CLASS, PARENT, VERNO) \
  static AcRxObject* make##CLASS() {                   \
    return new CLASS();                                \
  }                                                    \
  ACRX_DEFINE_MEMBERS_IMPL(CLASS, PARENT, VERNO, make##CLASS, nullptr, nullptr)
// DXF_NAME and APP are stringized with #, so they are written as bare tokens. For example, passing
// MYOBJ registers the DXF name "MYOBJ". DWG_VERSION and MAINTENANCE_VERSION are not passed on.
#define ACRX_DXF_DEFINE_MEMBERS(CLASS, PARENT, DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS, DXF_NAME, APP) \
  static AcRxObject* make##CLASS() {                                                                         \
    return new CLASS();                                                                                      \
  }                                                                                                          \
  ACRX_DEFINE_MEMBERS_IMPL(CLASS, PARENT, PROXY_FLAGS, make##CLASS, _T(#DXF_NAME), _T(#APP))

// False when either descriptor is null, for instance when the class was never registered and
// desc() found nothing.
inline bool AcRxObject::isKindOf(const AcRxClass* cls) const {
  const AcRxClass* mine = isA();
  return mine && cls && mine->isDerivedFrom(cls);
}

HOST_API_END
