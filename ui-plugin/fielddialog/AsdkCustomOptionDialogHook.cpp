// The Field dialog hook. Its category and option pages come with the Field dialog work.
#include "AsdkCustomOptionDialogHook.h"
