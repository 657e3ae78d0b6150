// Controls of the stand-in OLE layer: class registration under program ids, the running-
// object table and live-object counters. Used by the stand-in's servers, cadhost and tests.
#pragma once
#include "objbase.h"
#include <functional>
#include <string>

HOST_API_BEGIN
namespace standin {

// Creates a new object of a registered class; answers an HRESULT and an owned reference.
using ClassFactory = std::function<HRESULT(IUnknown** object)>;
void registerClass(const std::wstring& progId, REFCLSID clsid, ClassFactory factory);
void unregisterClass(const std::wstring& progId);
bool isClassRegistered(const std::wstring& progId);

size_t runningObjectCount();
size_t liveSafeArrayCount();

}  // namespace standin
HOST_API_END
