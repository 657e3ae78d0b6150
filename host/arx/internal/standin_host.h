// Controls of the stand-in host, used by cadhost and the tests; no plug-in includes this.
#pragma once
#include "afx.h"
#include <functional>
#include <string>
#include <vector>

namespace standin {

// Everything the host prints goes through here (standard output, or a capture in tests).
void hostPrint(const CString& text);
void setPrintSink(std::function<void(const std::string&)> sink);

}  // namespace standin
