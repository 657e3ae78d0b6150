// Reading points, distances, angles and keywords for the drawing commands.
#include "standin_cmdinput.h"
#include "standin_entities.h"
#include "standin_host.h"
#include "standin_editor.h"
#include "aced.h"
#include "dbapserv.h"
#include "dbsymtb.h"

namespace standin {
namespace cmd {
namespace {
// Holds world coordinates, set by getPoint and setLastPoint; relative input is measured from it.
AcGePoint3d& lastPoint() {
  static AcGePoint3d p;
  return p;
}

bool parseNumber(CString text, double& value) {
  text.Trim();
  if (text.IsEmpty()) return false;
  TCHAR* end = nullptr;
  // _tcstod stops at the first character it cannot read; the check below requires the whole
  // trimmed text to be read, so "12abc" fails.
  value = _tcstod(text, &end);
  // "inf", "nan" and numbers past the double's range give nothing a drawing can hold.
  return end && !*end && std::isfinite(value);
}

bool finite(const AcGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// "x,y[,z]", "@dx,dy[,dz]", "d<angle" or "@d<angle" (degrees), in UCS coordinates.
bool parsePoint(CString text, AcGePoint3d& ucsPoint) {
  text.Trim();
  bool relative = text.Left(1) == _T("@");
  if (relative) text = text.Mid(1);
  // lastPoint is in world coordinates, so it is turned back into UCS before the offset is added.
  AcGePoint3d base = relative ? ucs().inverse() * lastPoint() : AcGePoint3d::kOrigin;
  int polar = text.Find(_T('<'));
  if (polar >= 0) {
    double d, a;
    if (!parseNumber(text.Left(polar), d) || !parseNumber(text.Mid(polar + 1), a)) return false;
    // Degrees become radians in the UCS XY plane; "@10<90" from a last point of (2,3,0) with a
    // world UCS gives (2,13,0).
    ucsPoint = base + AcGeVector3d(std::cos(a * M_PI / 180), std::sin(a * M_PI / 180), 0) * d;
    return finite(ucsPoint);
  }
  AcGeVector3d offset;
  AcGePoint3d p;
  double dx;
  // A relative single number is an offset along X: "@5" moves 5 units along X from the last point.
  if (relative && parseNumber(text, dx))
    offset.set(dx, 0, 0);
  else if (parseCoordinates(text, p))
    offset = p.asVector();
  else
    return false;
  ucsPoint = base + offset;
  return finite(ucsPoint);
}

// One line; RTNORM with text, RTNONE for a blank line, RTCAN.
int readLine(const CString& prompt, CString& line) {
  // Codes other than RTNORM, such as RTCAN, pass through unchanged.
  int rc = getInputLine(prompt.GetString(), line);
  if (rc != RTNORM) return rc;
  line.Trim();
  return line.IsEmpty() ? RTNONE : RTNORM;
}
}  // namespace

bool parseCoordinates(const CString& text, AcGePoint3d& p) {
  double v[3] = {0, 0, 0};
  int n = 0, start = 0;
  for (;;) {
    // "1,2" gives (1,2,0). "1" fails because n < 2, "1,,2" fails on the empty field, and "1,2,3,4"
    // fails once n reaches 3 with a field still left.
    int comma = text.Find(_T(','), start);
    if (n == 3 || !parseNumber(comma < 0 ? text.Mid(start) : text.Mid(start, comma - start), v[n]))
      return false;
    ++n;
    if (comma < 0) break;
    start = comma + 1;
  }
  if (n < 2) return false;
  p.set(v[0], v[1], v[2]);
  return true;
}

std::vector<CString> splitWords(const CString& line) {
  std::vector<CString> words;
  int pos = 0;
  // Tokenize skips runs of spaces and tabs, so no word is empty; pos becomes -1 after the last
  // token.
  for (CString w = line.Tokenize(_T(" \t"), pos); pos != -1; w = line.Tokenize(_T(" \t"), pos))
    words.push_back(w);
  return words;
}

CString matchKeyword(const CString& answer, const CString& keywords) {
  CString a = answer;
  a.Trim();
  a.MakeUpper();
  if (a.IsEmpty()) return CString();
  int pos = 0;
  for (CString k = keywords.Tokenize(_T(" "), pos); pos != -1; k = keywords.Tokenize(_T(" "), pos)) {
    int capitals = 0;
    while (capitals < k.GetLength() && !_istlower(k[capitals])) ++capitals;
    CString full = k;
    full.MakeUpper();
    if (a.GetLength() >= std::max(capitals, 1) && full.Left(a.GetLength()) == a) return k;
  }
  return CString();
}

AcGeMatrix3d ucs() {
  AcGeMatrix3d m;
  acdbUcsMatrix(m);
  return m;
}

double ucsRotation() {
  AcGeVector3d x = ucs() * AcGeVector3d::kXAxis;
  // The angle of the UCS X axis in the world XY plane; getAngle adds it to typed angles.
  return std::atan2(x.y, x.x);
}

void setLastPoint(const AcGePoint3d& world) {
  lastPoint() = world;
}

Reply getPoint(const CString& prompt, const CString& keywords, AcGePoint3d& world, CString& keyword) {
  for (;;) {
    CString line;
    int rc = readLine(prompt, line);
    // Blank and cancelled lines return readLine's codes cast to Reply.
    if (rc != RTNORM) return static_cast<Reply>(rc);
    AcGePoint3d p;
    // A point that is finite in UCS can still overflow in world coordinates, so the world point is
    // checked too.
    if (parsePoint(line, p) && finite(ucs() * p)) {
      world = ucs() * p;
      lastPoint() = world;
      return kValue;
    }
    keyword = matchKeyword(line, keywords);
    if (!keyword.IsEmpty()) return kKeyword;
    // The loop repeats the prompt until it gets a point, a keyword, a blank line or a cancel.
    hostPrint(keywords.IsEmpty() ? _T("\nInvalid point.") : _T("\nPoint or option keyword required."));
  }
}

Reply getDistance(const CString& prompt, const CString& keywords, const AcGePoint3d* base, double& value,
                  CString& keyword) {
  for (;;) {
    CString line;
    int rc = readLine(prompt, line);
    if (rc != RTNORM) return static_cast<Reply>(rc);
    AcGePoint3d p;
    // A plain number is tried before a point, so "5" is a distance of 5.
    if (parseNumber(line, value)) return kValue;
    // base is in world coordinates, so the typed point is converted from UCS before the distance
    // is measured.
    if (base && parsePoint(line, p) && std::isfinite((ucs() * p).distanceTo(*base))) {
      value = (ucs() * p).distanceTo(*base);
      return kValue;
    }
    keyword = matchKeyword(line, keywords);
    if (!keyword.IsEmpty()) return kKeyword;
    hostPrint(keywords.IsEmpty() ? _T("\nRequires numeric distance or second point.")
                                 : _T("\nRequires numeric distance, second point, or option keyword."));
  }
}

Reply getAngle(const CString& prompt, const CString& keywords, const AcGePoint3d* base, double& radians,
               CString& keyword) {
  for (;;) {
    CString line;
    int rc = readLine(prompt, line);
    if (rc != RTNORM) return static_cast<Reply>(rc);
    AcGePoint3d p;
    double degrees;
    // A huge angle overflows to infinity on the way to radians: refused like any bad angle.
    if (parseNumber(line, degrees) && std::isfinite(degrees * M_PI / 180 + ucsRotation())) {
      // A typed angle counts from the UCS X axis; "90" with a UCS turned 30 degrees gives 120
      // degrees, in radians.
      radians = degrees * M_PI / 180 + ucsRotation();
      return kValue;
    }
    if (base && parsePoint(line, p) && finite(ucs() * p)) {
      AcGeVector3d v = ucs() * p - *base;
      // The vector is already in world coordinates, so no UCS rotation is added here.
      radians = std::atan2(v.y, v.x);
      return kValue;
    }
    keyword = matchKeyword(line, keywords);
    if (!keyword.IsEmpty()) return kKeyword;
    hostPrint(_T("\nRequires valid numeric angle or second point."));
  }
}

Reply getText(const CString& prompt, CString& text) {
  // Unlike readLine, the text is not trimmed, and every code other than RTNORM becomes kCancel.
  return getInputLine(prompt.GetString(), text) == RTNORM ? kValue : kCancel;
}

AcDbDatabase* workingDrawing() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) hostPrint(_T("\nNo drawing is open."));
  return db;
}

AcDbObjectId append(AcDbEntity* entity) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* space = nullptr;
  Acad::ErrorStatus es =
      db ? acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) : Acad::eNoDatabase;
  AcDbObjectId id;
  if (es == Acad::eOk) {
    entity->setDatabaseDefaults(db);
    es = space->appendAcDbEntity(id, entity);
    space->close();
  }
  if (es != Acad::eOk) {
    // On failure the entity is deleted, so the caller must not touch the pointer once a null id
    // comes back.
    delete entity;
    hostPrint(CString(_T("\nThe object cannot be added: ")) + acadErrorStatusText(es) + _T("."));
    return AcDbObjectId();
  }
  // On success the entity is closed, so again the caller's pointer is no longer theirs to use.
  entity->close();
  return id;
}

bool selectObjects(ads_name ss) {
  // A null mode asks for an interactive selection.
  return acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM;
}

std::vector<AcDbObjectId> members(const ads_name ss) {
  std::vector<AcDbObjectId> ids;
  Adesk::Int32 n = 0;
  // If acedSSLength fails, n stays 0 and the vector is empty; names that acedSSName cannot read
  // are skipped.
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    if (acedSSName(ss, i, e) == RTNORM) ids.push_back(idFromName(e));
  }
  return ids;
}

CString number(double value) {
  ACHAR buf[256];
  // -1 and -1 take the units and precision from LUNITS and LUPREC; a failed conversion gives an
  // empty string.
  if (acdbRToS(value, -1, -1, buf, 256) != RTNORM) return CString();
  return buf;
}

}  // namespace cmd
}  // namespace standin
