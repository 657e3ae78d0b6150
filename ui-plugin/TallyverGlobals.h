// Process-wide globals of the UI plug-in.
#pragma once
#include "StdAfx.h"

class AsdkCustomOptionDialogHook;

extern HINSTANCE g_moduleInstance;
extern AsdkCustomOptionDialogHook* g_fieldDialogHook;
extern UINT_PTR g_menuLoadTimerId;
extern CString g_hostKind;
extern CString g_hostVersionCode;

// The folder of this plug-in's module file: where TallyverEval, help, menu and marker files live.
CString getPluginFolder();
