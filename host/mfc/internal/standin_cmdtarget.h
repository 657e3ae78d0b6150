// The automation interface that a command target offers through GetIDispatch: the stand-in's
// servers attach theirs to the MFC object that stands for them.
#pragma once
#include "afxwin.h"
#include "oaidl.h"

HOST_API_BEGIN
namespace standin {
// The target keeps a reference on the interface; null detaches it.
void setCmdTargetDispatch(CCmdTarget* target, IDispatch* dispatch);
}  // namespace standin
HOST_API_END
