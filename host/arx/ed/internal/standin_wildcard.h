// The host's wildcard patterns, for the selection filter and acutWcMatch.
#pragma once
#include "afx.h"

namespace standin {
HOST_API_BEGIN
bool wildcardMatch(const CString& text, const CString& patterns, bool ignoreCase);
HOST_API_END
}  // namespace standin
