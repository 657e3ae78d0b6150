/*
 * Turns points, numbers, angles, colour indexes, objects, ids and databases into display text.
 * Each public routine formats into the caller's CString and returns that string's buffer, so the
 * pointer stays valid only while that string is unchanged. Reals and angles go through the host's
 * acdbRToS and acdbAngToS by way of convertNumber, which retries with larger buffers.
 * objectIdToText opens the object and hands it to objectToText. databaseToText falls back on the
 * document manager when the database has no file name yet.
 */
#include "r16/ValueText.h"
#include "ArxUtils.h"
#include "acdocman.h"
#include "acedads.h"
#include "acadstrc.h"
#include "dbobjptr.h"

#include <vector>

namespace {
// The host's conversion into a buffer that grows until the text fits: a large number in decimal
// units runs to hundreds of digits. Empty when the host refuses the unit or precision.
template <typename Convert>
CString convertNumber(Convert convert) {
  // Tries rooms of 64, 256, 1024 and 4096 characters; 16384 exceeds 8192 and ends the loop, so
  // there are four calls at most, each into a fresh zero-filled buffer.
  for (size_t room = 64; room <= 8192; room *= 4) {
    std::vector<TCHAR> buffer(room, 0);
    // The CString is built from the buffer before the vector is destroyed, so the returned text
    // owns its own copy.
    if (convert(buffer.data(), room) == RTNORM) return buffer.data();
  }
  return CString();
}

CString realText(double value, int unit, int precision) {
  return convertNumber(
      [&](TCHAR* buffer, size_t room) { return acdbRToS(value, unit, precision, buffer, room); });
}
}  // namespace

// Each coordinate is converted on its own, so a refused unit or precision leaves an empty slot for
// each coordinate, giving ", , " rather than failing the whole point.
const TCHAR* point3dToText(const AcGePoint3d& p, int unit, int precision, CString& text) {
  text.Format(_T("%s, %s, %s"), realText(p.x, unit, precision).GetString(),
              realText(p.y, unit, precision).GetString(), realText(p.z, unit, precision).GetString());
  return text;
}
const TCHAR* point2dToText(const AcGePoint2d& p, int unit, int precision, CString& text) {
  text.Format(_T("%s, %s"), realText(p.x, unit, precision).GetString(),
              realText(p.y, unit, precision).GetString());
  return text;
}
const TCHAR* point3dToParenText(const AcGePoint3d& p, int unit, int precision, CString& text) {
  text.Format(_T("(%s, %s, %s)"), realText(p.x, unit, precision).GetString(),
              realText(p.y, unit, precision).GetString(), realText(p.z, unit, precision).GetString());
  return text;
}
const TCHAR* point2dToParenText(const AcGePoint2d& p, int unit, int precision, CString& text) {
  text.Format(_T("(%s, %s)"), realText(p.x, unit, precision).GetString(),
              realText(p.y, unit, precision).GetString());
  return text;
}
const TCHAR* point3dToRawText(const AcGePoint3d& p, CString& text) {
  text.Format(_T("(%.15g, %.15g, %.15g)"), p.x, p.y, p.z);
  return text;
}
const TCHAR* point2dToRawText(const AcGePoint2d& p, CString& text) {
  text.Format(_T("(%.15g, %.15g)"), p.x, p.y);
  return text;
}
const TCHAR* intToText(int value, CString& text) {
  text.Format(_T("%d"), value);
  return text;
}
const TCHAR* enameToText(const AcDbObject* object, CString& text) {
  ads_name name = {0, 0};
  if (object) acdbGetAdsName(name, object->objectId());
  // A null object leaves the name zeroed and prints "0"; only the first word of the two-word name
  // is shown.
  text.Format(_T("%lx"), static_cast<unsigned long>(name[0]));
  return text;
}
const TCHAR* pointerToText(const void* address, CString& text) {
  text.Format(_T("%p"), address);
  return text;
}
const TCHAR* dateTimeToText(const SYSTEMTIME& t, CString& text) {
  text.Format(_T("%d Hr., %d Min., %d Sec, %d Msec"), t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  return text;
}
const TCHAR* angleToText(double angle, int unit, int precision, CString& text) {
  text = convertNumber(
      [&](TCHAR* buffer, size_t room) { return acdbAngToS(angle, unit, precision, buffer, room); });
  return text;
}
const TCHAR* realToText(double value, int unit, int precision, CString& text) {
  text = realText(value, unit, precision);
  return text;
}
const TCHAR* boolToText(bool flag, CString& text) {
  text = flag ? _T("True") : _T("False");
  return text;
}
const TCHAR* booleanToText(int flag, CString& text) {
  return boolToText(flag != 0, text);
}

const TCHAR* colorIndexToText(int index, bool withNames, CString& text) {
  static const TCHAR* const kNames[] = {_T("1-Red"),  _T("2-Yellow"),  _T("3-Green"), _T("4-Cyan"),
                                        _T("5-Blue"), _T("6-Magenta"), _T("7-White")};
  // Widened before the sign goes: the magnitude of INT_MIN is no int.
  const long long magnitude = index < 0 ? -static_cast<long long>(index) : index;
  // Traced: -256 gives magnitude 256 and "ByLayer"; -3 with names gives "3-Green"; 7 without names
  // gives "7"; 8 always gives "8".
  if (magnitude == 0)
    text = _T("ByBlock");
  else if (magnitude == 256)
    text = _T("ByLayer");
  else if (withNames && magnitude <= 7)
    text = kNames[magnitude - 1];
  else
    text.Format(_T("%lld"), magnitude);
  return text;
}

const TCHAR* objectToText(const AcDbObject* object, CString& text) {
  if (!object) {
    text = _T("NULL");
    return text;
  }
  AcDbHandle handle;
  object->getAcDbHandle(handle);
  // Zeroed so that the text is terminated; the format pads the class name to 20 columns and the
  // handle to 4.
  TCHAR hex[40] = {};
  handle.getIntoAsciiBuffer(hex);
  text.Format(_T("<%-20s %-4s>"), getClassName(object).GetString(), hex);
  return text;
}

const TCHAR* objectIdToText(AcDbObjectId id, CString& text) {
  if (id.isNull()) {
    text = _T("AcDbObjectId::kNull");
    return text;
  }
  // An erased object cannot be opened: its status says so.
  AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
  // The pointer closes the object when it leaves scope, so each return path here leaves nothing
  // open.
  if (object.openStatus() != Acad::eOk) {
    text = errorStatusText(object.openStatus());
    return text;
  }
  objectToText(object, text);
  return text;
}

const TCHAR* databaseToText(AcDbDatabase* db, CString& text) {
  if (!db) {
    text = _T("NULL");
    return text;
  }
  // A null name with eOk falls through to the document lookup as well.
  const TCHAR* name = nullptr;
  Acad::ErrorStatus es = db->getFilename(name);
  if (es == Acad::eOk && name) {
    text.Format(_T("%p  \"%s\""), static_cast<void*>(db), name);
    return text;
  }
  // A database being opened has no name yet: the document that holds it has.
  AcApDocument* doc = acDocManager ? acDocManager->document(db) : nullptr;
  if (doc)
    text.Format(_T("%p  \"%s\""), static_cast<void*>(db), doc->fileName());
  else if (es == Acad::eNotApplicable)
    text.Format(_T("%p"), static_cast<void*>(db));
  else
    text.Format(_T("%p  %s"), static_cast<void*>(db), errorStatusText(es).GetString());
  return text;
}
