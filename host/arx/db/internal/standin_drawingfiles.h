// What the stand-in's drawing file layer has seen, for tests and scripts that check whether a
// drawing was read from disk again.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

namespace standin {

// Drawing files opened for reading by this process so far (opening documents included).
long drawingFilesRead();

}  // namespace standin

HOST_API_END
