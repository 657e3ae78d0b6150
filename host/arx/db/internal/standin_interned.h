// Names that many objects share (evaluator ids, data keys, application names, dictionary keys):
// each is kept once for the life of the program, so objects hold a pointer and a batch over many
// objects finds the one copy in cache.
#pragma once
#include "adesk.h"

namespace standin {
// The one copy of name (never null; an absent name is the empty one).
const ACHAR* internedName(const ACHAR* name);
}  // namespace standin
