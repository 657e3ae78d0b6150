// The block count code: "%<\AcBlockCount "names" options>%". The page writes it and reads it
// back, the evaluator counts by it; both take the names and the option keys from here.
#pragma once
#include "afx.h"
#include "FieldCode.h"
#include "gepnt3d.h"

constexpr const TCHAR* kBlockCountEvaluatorId = _T("AcBlockCount");

// The option keys after the names, as written (readers match them without case).
constexpr const TCHAR* kBlockCountLayerKey = _T("layer");
constexpr const TCHAR* kBlockCountOpKey = _T("op");
constexpr const TCHAR* kBlockCountTagKey = _T("tag");
constexpr const TCHAR* kBlockCountValueKey = _T("value");
constexpr const TCHAR* kBlockCountNestedFlag = _T("nested");
constexpr const TCHAR* kBlockCountSpaceKey = _T("Space");
constexpr const TCHAR* kBlockCountWindowKey = _T("Window");

// " \layer "a;b"" when there are layers (empty ones at the end dropped), then
// " \op "o" \tag "t" \value "v"" when there is a tag; a double quote in the tag or value is
// written \" and a line break \n. Texts that no quoted value can carry
// (canQuoteFieldOptionValue) are for the filter dialog to refuse.
CString buildBlockCountFilterOptions(const CStringArray& layers, const CString& tag, const CString& op,
                                     const CString& value);
// The window part, " \Space(handle) \Window(x,y,z:x,y,z)", each number written with as many
// digits as it needs to read back the same (1234567.8 stays 1234567.8).
CString buildBlockCountWindowOption(const CString& spaceHandle, const AcGePoint3d& first,
                                    const AcGePoint3d& second);
// "%<\AcBlockCount >%" without names; else the quoted names, the filter options, " \nested",
// the window option and the format, in that order.
CString buildBlockCountFieldCode(const CStringArray& names, const CString& filterOptions, bool nested,
                                 const CString& windowOption, const CString& format);

// Cuts a kept argument text into its names (appended, in order) and the options after them;
// blanks and quotes come off its start, blanks off its end. The names run to the first double
// quote, and options are read only after it, so that a block named "Window1" or "layer2" stays a
// name. False for an empty text, which counts nothing.
bool splitBlockCountCode(CString text, CStringArray* names, CString* options);
