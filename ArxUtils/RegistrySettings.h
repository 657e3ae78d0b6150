// Every registry key and value the product reads or writes, with types and defaults. All keys
// lie below HKEY_CURRENT_USER\software\Norvane; nothing is touched before the root is set.
#pragma once
#include "afx.h"

namespace TvReg {

constexpr LPCTSTR kCompany = _T("Norvane");

// Subkeys of the company key.
constexpr LPCTSTR kProductKey = _T("Tallyver");
constexpr LPCTSTR kAreaFieldKey = _T("Tallyver\\AreaField");
constexpr LPCTSTR kLengthFieldKey = _T("Tallyver\\LengthField");
constexpr LPCTSTR kExcelCellRecentKey = _T("Tallyver\\ExcelCell\\Recent File List");
constexpr LPCTSTR kTextFileRecentKey = _T("Tallyver\\TextFile\\Recent File List");
#ifndef TALLYVER_R16
constexpr LPCTSTR kDefinedObjectKey = _T("Tallyver\\DefinedObject");
constexpr LPCTSTR kBlockAttFieldsKey = _T("Tallyver\\BlockAttFields");
constexpr LPCTSTR kInsertFieldsDrawingsKey = _T("Tallyver\\InsertFieldsDrawings");
#endif

// Value names under "Tallyver".
#ifndef TALLYVER_R16
constexpr LPCTSTR kBlockSource = _T("BlockSource");  // DWORD: 0 entire drawing, 1 window
#endif
constexpr LPCTSTR kIncNestedBlock = _T("IncNestedBlock");  // DWORD: 0 off, 1 on

// Recent-file lists: entries "File1" to "File9" (REG_SZ, empty when unused), most recent first.
constexpr LPCTSTR kRecentEntryFormat = _T("File%d");
constexpr int kRecentEntryCount = 9;
constexpr int kRecentDisplayLength = 30;

// Readers enumerate a key by its full path below HKEY_CURRENT_USER: "Software\<company>\<subkey>".
constexpr LPCTSTR kFullPathFormat = _T("Software\\%s\\%s");
#ifndef TALLYVER_R16
// Value names of the string keys; the data is the description, the field code, or "".
constexpr LPCTSTR kDefinedObjectNameFormat = _T("%s|%s|%s");  // drawing, handle, type
constexpr LPCTSTR kBlockAttFieldNameFormat = _T("%s*%s");     // block name, attribute tag
#endif

// Object kinds of the area and length filters: bit of the caller's type mask and DWORD value
// name (1 accepted, 0 not). A missing value defaults to 1 when its bit is in the mask.
struct ObjectKind {
  DWORD bit;
  LPCTSTR valueName;
};
constexpr ObjectKind kObjectKinds[] = {
    {0x01, _T("Line")},   {0x02, _T("Polyline")}, {0x04, _T("MText")}, {0x08, _T("Text")},
    {0x10, _T("Circle")}, {0x20, _T("Arc")},      {0x40, _T("Solid")}, {0x80, _T("BlockReference")},
};
constexpr DWORD kAreaFieldMask = 0x12;    // Polyline, Circle
constexpr DWORD kLengthFieldMask = 0x33;  // Line, Polyline, Circle, Arc

constexpr DWORD objectKindDefault(DWORD mask, DWORD bit) {
  return (mask & bit) ? 1 : 0;
}

// Every DWORD setting with its default.
struct DwordSetting {
  LPCTSTR subkey;
  LPCTSTR name;
  DWORD defaultValue;
};
constexpr DwordSetting kDwordSettings[] = {
#ifndef TALLYVER_R16
    {kProductKey, kBlockSource, 0},
#endif
    {kProductKey, kIncNestedBlock, 0},
    {kAreaFieldKey, _T("Polyline"), 1},
    {kAreaFieldKey, _T("Circle"), 1},
    {kAreaFieldKey, _T("Line"), 0},
    {kAreaFieldKey, _T("MText"), 0},
    {kAreaFieldKey, _T("Text"), 0},
    {kAreaFieldKey, _T("Arc"), 0},
    {kAreaFieldKey, _T("Solid"), 0},
    {kAreaFieldKey, _T("BlockReference"), 0},
    {kLengthFieldKey, _T("Line"), 1},
    {kLengthFieldKey, _T("Polyline"), 1},
    {kLengthFieldKey, _T("Circle"), 1},
    {kLengthFieldKey, _T("Arc"), 1},
    {kLengthFieldKey, _T("MText"), 0},
    {kLengthFieldKey, _T("Text"), 0},
    {kLengthFieldKey, _T("Solid"), 0},
    {kLengthFieldKey, _T("BlockReference"), 0},
};

// Read-only value of the operating system, below HKEY_LOCAL_MACHINE.
constexpr LPCTSTR kProductOptionsKey = _T("SYSTEM\\CurrentControlSet\\Control\\ProductOptions");
constexpr LPCTSTR kProductType = _T("ProductType");

}  // namespace TvReg
