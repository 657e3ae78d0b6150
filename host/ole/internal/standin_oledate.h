// Controls of the stand-in's user locale, used by cadhost and the tests; no plug-in includes this.
#pragma once
#include "windows.h"
#include <string>
HOST_API_BEGIN

namespace standin {

// Selects the user's default locale for date texts: "en-US" (the default), "ja-JP", "en-GB"
// or "de-DE". An unknown name changes nothing and gives false.
bool setUserLocale(const std::string& name);
std::string userLocale();

}  // namespace standin

HOST_API_END
