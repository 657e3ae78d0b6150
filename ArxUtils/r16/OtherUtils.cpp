/*
 * Small text and path helpers: a string swap, resolving a path against the current drawing's
 * folder, decoding \U+ escapes, and rewriting the items of %<\_ObjId ...>% field codes between
 * object ids and handles. The two field-code converters share convertObjIdItems, which finds each
 * item and lets a callback decide its new value. Both look objects up in the host's working
 * database.
 */
#include "r16/OtherUtils.h"
#include "ArxUtils.h"
#include "acdocman.h"
#include "acutads.h"
#include "dbapserv.h"
#include "shlwapi.h"
#include "tchar.h"
#include <cwctype>
#include <functional>

void swapStrings(CString& a, CString& b) {
  CString t(a);
  a = b;
  b = t;
}

CString makeAbsolutePath(const TCHAR* path) {
  // Null gives an empty text, and an empty path is returned as it is.
  if (!path || !*path) return path ? path : _T("");
  TCHAR full[MAX_PATH] = {};
  AcApDocument* doc = acDocManager->curDocument();
  const TCHAR* drawing = doc ? doc->fileName() : nullptr;
  // A drawing not saved yet has a bare name ("Drawing1.dwg") and no folder.
  TCHAR folder[MAX_PATH] = {};
  if (drawing && _tcslen(drawing) < MAX_PATH) {
    _tcscpy(folder, drawing);
    if (!PathRemoveFileSpec(folder)) folder[0] = 0;
  }
  // A relative path is joined to the drawing's folder: "C:\Jobs" with "..\data\a.xls"
  // canonicalizes to "C:\data\a.xls". On any failure the path comes back unchanged.
  if (*folder && PathIsRelative(path)) {
    // Resolved by name, without changing the process's current folder.
    TCHAR joined[MAX_PATH] = {};
    if (!PathCombine(joined, folder, path) || !PathCanonicalize(full, joined)) return path;
    return full;
  }
  // An absolute path is completed by _tfullpath against the process's current folder, and so is
  // any path when the drawing has no folder.
  if (!_tfullpath(full, path, MAX_PATH)) return path;
  return full;
}

CStringW decodeUnicodeEscapes(const CStringW& text) {
  CStringW out(text);
  for (const wchar_t* prefix : {L"\\u+", L"\\U+"}) {
    // Escapes are found in the unchanged input while replacements go into out, so a decoded
    // character cannot form a new escape. For example, "A\U+0041" gives "AA".
    for (int at = text.Find(prefix); at >= 0; at = text.Find(prefix, at + 1)) {
      // Seven characters are needed: three of prefix and four digits.
      if (text.GetLength() - at < 7) break;
      CStringW digits = text.Mid(at + 3, 4);
      digits.MakeUpper();
      bool hex = true;
      for (int i = 0; i < 4; ++i) hex = hex && iswxdigit(digits[i]);
      if (!hex) continue;
      wchar_t code = static_cast<wchar_t>(wcstol(digits, nullptr, 16));
      // A NUL would end the text where it stands: that escape stays as written.
      if (code == 0) continue;
      out.Replace(text.Mid(at, 7), CStringW(code, 1));
    }
  }
  return out;
}

namespace {
const TCHAR kObjIdPrefix[] = _T("%<\\_ObjId ");

// Each item's value is handed to convert; a converted value replaces that item's value only.
CString convertObjIdItems(const CString& code, const std::function<bool(const CString&, CString&)>& convert) {
  CString out(code);
  const int prefixLength = static_cast<int>(_tcslen(kObjIdPrefix));
  // Searching resumes one character past the prefix in the rewritten text, and an item the
  // callback refuses stays as written.
  for (int at = out.Find(kObjIdPrefix); at >= 0; at = out.Find(kObjIdPrefix, at + 1)) {
    int start = at + prefixLength;
    int end = out.Find(_T(">%"), start);
    if (end < 0) break;
    CString value = out.Mid(start, end - start), converted;
    if (!convert(value, converted)) continue;
    out = out.Left(start) + converted + out.Mid(end);
  }
  return out;
}

AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices()->workingDatabase();
}
}  // namespace

CString objIdsToHandles(const CString& fieldCode) {
  return convertObjIdItems(fieldCode, [](const CString& value, CString& handle) {
    CString digits(value);
    digits.Trim();
    TCHAR* end = nullptr;
    long number = _tcstol(digits, &end, 10);
    // Only a whole decimal number counts: "12a" or a blank value leaves the item unchanged.
    if (digits.IsEmpty() || !end || *end) return false;
    AcDbObjectId id;
    if (!findObjectByOldId(workingDatabase(), static_cast<Adesk::IntDbId>(number), id)) return false;
    getHandleStringFromId(id, handle);
    return !handle.IsEmpty();
  });
}

CString handlesToObjIds(const CString& fieldCode) {
  return convertObjIdItems(fieldCode, [](const CString& value, CString& number) {
    CString hex(value);
    hex.Trim();
    AcDbObjectId id;
    AcDbDatabase* db = workingDatabase();
    Acad::ErrorStatus es = db ? db->getAcDbObjectId(id, false, AcDbHandle(hex)) : Acad::eNoDatabase;
    // A lookup that succeeds but yields an invalid id is treated as an unknown handle.
    if (es == Acad::eOk && !id.isValid()) es = Acad::eUnknownHandle;
    if (es != Acad::eOk) {
      acutPrintf(_T("\nERROR: Could not translate handle to objectId (%s)"), errorStatusText(es).GetString());
      return false;
    }
    number.Format(_T("%ld"), static_cast<long>(id.asOldId()));
    return true;
  });
}
