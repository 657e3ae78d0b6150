// Field code text: finding the field codes inside a text and splitting one code into its parts.
#pragma once
#include "afx.h"
#include <vector>
HOST_API_BEGIN

struct AcDbFieldCodeParts {
  CString evaluatorId;  // after "%<\" up to the first blank
  CString arguments;    // the rest, without the format option
  CString format;       // the quoted text of a trailing \f "..." option
};

// Top-level "%<...>%" spans of a text (nested codes belong to their parent), as [start, end).
std::vector<std::pair<int, int>> acdbFindFieldCodes(const CString& text);
// Splits one whole code ("%<\AcArea Object(<1F>) \f "%lu2">%"); false when it is not a code.
bool acdbSplitFieldCode(const CString& code, AcDbFieldCodeParts& parts);

HOST_API_END
