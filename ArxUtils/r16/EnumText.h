// Host enumeration values as readable text, for listings and traces. Each routine writes the
// text into the caller's string and returns it; a value without a name gets the fallback of its
// kind ("*Unknown*", "*Unknown* (n)" or the number itself).
#pragma once
#include "afx.h"

const TCHAR* vertex3dTypeToText(int type, CString& text);
const TCHAR* textHorzModeToText(int mode, CString& text);
const TCHAR* textVertModeToText(int mode, CString& text);
const TCHAR* hatchPatternTypeToText(int type, CString& text);
const TCHAR* hatchStyleToText(int style, CString& text);
// Exact loop types only: a combination of bits is written as its number.
const TCHAR* hatchLoopTypeToText(int type, CString& text);
const TCHAR* mtextAttachmentToText(int attachment, CString& text);
const TCHAR* mtextFlowDirectionToText(int direction, CString& text);
const TCHAR* lineSpacingStyleToText(int style, CString& text);
const TCHAR* proxyGraphicsToText(int mode, CString& text);
// Hundredths of a millimetre as "0.25 mm"; only the host's own line weights have a text.
const TCHAR* lineWeightToText(int weight, CString& text);
const TCHAR* duplicateRecordHandlingToText(int handling, CString& text);
const TCHAR* plotScaleToText(int scale, CString& text);
// "n = name".
const TCHAR* dwgVersionToText(int version, CString& text);
const TCHAR* orthoViewToText(int view, CString& text);
const TCHAR* renderModeToText(int mode, CString& text);
const TCHAR* measurementToText(int measurement, CString& text);
const TCHAR* insertUnitsToText(int units, CString& text);
const TCHAR* xrefStatusToText(int status, CString& text);
const TCHAR* saveFormatToText(int format, CString& text);
const TCHAR* databaseRelationToText(int relation, CString& text);
const TCHAR* deepCloneContextToText(int context, CString& text);
const TCHAR* resultCodeToText(int code, CString& text);
const TCHAR* filerTypeToText(int type, CString& text);
const TCHAR* osnapModeToText(int mode, CString& text);

// Bit sets: the names of the bits present joined with " | ", empty when none is set.
const TCHAR* docLockModeToText(int mode, CString& text);
const TCHAR* promptFlagsToText(int flags, CString& text);
