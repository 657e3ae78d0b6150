// Runtime classes of the host's own SDK classes (AcDbObject, AcFdFieldEngine, ...): defined by
// the host itself and registered on first use, below their parent.
#pragma once
#include "rxobject.h"
HOST_API_BEGIN

namespace standin {
// A runtime dictionary's entries by name.
struct RxDictionaryAccess {
  static const auto& entries(const AcRxDictionary* d) { return d->m_items; }
};
}  // namespace standin

// The class of that name; registered below the parent when it is not yet.
AcRxClass* acrxHostClass(const ACHAR* name, AcRxClass* parent, AcRxPseudoConstructor cons = nullptr);
#define ACRX_HOST_DEFINE_MEMBERS_WITH(CLASS, PARENT, CONS)                               \
  AcRxClass* CLASS::gpDesc = nullptr;                                                    \
  AcRxClass* CLASS::desc() {                                                             \
    if (!CLASS::gpDesc) CLASS::gpDesc = acrxHostClass(_T(#CLASS), PARENT::desc(), CONS); \
    return CLASS::gpDesc;                                                                \
  }                                                                                      \
  AcRxClass* CLASS::isA() const {                                                        \
    return CLASS::desc();                                                                \
  }                                                                                      \
  void CLASS::rxInit() {                                                                 \
    CLASS::desc();                                                                       \
  }
#define ACRX_HOST_DEFINE_MEMBERS(CLASS, PARENT) ACRX_HOST_DEFINE_MEMBERS_WITH(CLASS, PARENT, nullptr)

// A host class that drawing files can hold: registered at load time with its constructor.
#define ACRX_HOST_CONS_DEFINE_MEMBERS(CLASS, PARENT)            \
  static AcRxObject* hostMake##CLASS() {                        \
    return new CLASS();                                         \
  }                                                             \
  ACRX_HOST_DEFINE_MEMBERS_WITH(CLASS, PARENT, hostMake##CLASS) \
  static const bool hostRegistered##CLASS = (CLASS::desc(), true);

HOST_API_END
