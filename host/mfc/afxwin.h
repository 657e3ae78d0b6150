// MFC window-level subset. Dialogs and controls come with the Field dialog work.
#pragma once
#include "afx.h"
#include "afxcwnd.h"
#include "afxdc.h"
#include "afxlistbox.h"
#include "afxcombobox.h"
