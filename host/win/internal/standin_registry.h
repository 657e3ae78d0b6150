// Controls of the stand-in registry, used by cadhost and the tests; no plug-in includes this.
#pragma once
#include "windows.h"
#include <string>
HOST_API_BEGIN

namespace standin {

// The per-user registry file that holds HKEY_CURRENT_USER. An empty path selects the default:
// $CADHOST_REGISTRY when set, else ~/.cadhost/registry.json. Changing the file drops the
// loaded registry; handles opened before are no longer valid.
void setRegistryFile(const std::string& path);
std::string registryFile();
std::string defaultRegistryFile();

// HKEY_LOCAL_MACHINE is built in and read-only to the plug-ins (a standard user's rights);
// cadhost and the tests may set a string in it, e.g. the ProductOptions "ProductType".
void setMachineString(const std::wstring& subKey, const std::wstring& name, const std::wstring& value);

}  // namespace standin

HOST_API_END
