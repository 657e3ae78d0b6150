// System variables: drawing header variables of the working database and host settings.
#include "aced.h"
#include "dbapserv.h"
#include "dbsymtb.h"
#include "standin_editor.h"
#include "standin_pointvars.h"
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include "standin_dbtext.h"

namespace {
// A host-kept variable: type picks which field holds the value, text for RTSTR and number for
// RTSHORT and RTREAL. A short is stored as a double and cast back on read. readOnly makes
// acedSetVar refuse the entry.
struct HostVar {
  int type;  // RTSHORT, RTSTR, RTREAL
  CString text;
  double number;
  bool readOnly;
};
// A function-local static, built on first use and shared by acedGetVar and acedSetVar. Keys are
// upper case to match the upper() applied to every name looked up.
std::map<CString, HostVar>& hostVars() {
  static std::map<CString, HostVar> vars = {
      {_T("CMDECHO"), {RTSHORT, _T(""), 1, false}},
      {_T("FILEDIA"), {RTSHORT, _T(""), 0, false}},
      {_T("CMDDIA"), {RTSHORT, _T(""), 0, false}},
      {_T("PICKFIRST"), {RTSHORT, _T(""), 1, false}},
      {_T("DIMZIN"), {RTSHORT, _T(""), 0, false}},
      {_T("AUNITS"), {RTSHORT, _T(""), 0, false}},
      {_T("AUPREC"), {RTSHORT, _T(""), 0, false}},
      {_T("TEXTSIZE"), {RTREAL, _T(""), 2.5, false}},
      {_T("USERS1"), {RTSTR, _T(""), 0, false}},
      {_T("USERI1"), {RTSHORT, _T(""), 0, false}},
      // Object snaps are kept for the programs that switch them off around a pick.
      {_T("OSMODE"), {RTSHORT, _T(""), 4133, false}},
      {_T("LOCALE"), {RTSTR, _T("ENU"), 0, true}},
      {_T("SYSCODEPAGE"), {RTSTR, _T("UTF-8"), 0, true}},
  };
  return vars;
}
CString upper(CString s) {
  s.MakeUpper();
  return s;
}

// Gives the resbuf its own malloc'd copy of the text, sized for the characters plus the
// terminator.
void setString(resbuf* rb, const CString& s) {
  rb->restype = RTSTR;
  rb->resval.rstring = static_cast<ACHAR*>(malloc((static_cast<size_t>(s.GetLength()) + 1) * sizeof(ACHAR)));
  _tcscpy(rb->resval.rstring, s);
}
void setShort(resbuf* rb, int v) {
  rb->restype = RTSHORT;
  rb->resval.rint = static_cast<short>(v);
}

// Reads a short, long or real resbuf, or a string that parses to its end. For example "2.5" gives
// 2.5, while "2x" fails because end stops short of the terminator, and "" fails on the non-empty
// test.
bool numberOf(const resbuf* v, double& out) {
  switch (v->restype) {
    case RTSHORT:
      out = v->resval.rint;
      return true;
    case RTLONG:
      out = v->resval.rlong;
      return true;
    case RTREAL:
      out = v->resval.rreal;
      return true;
    case RTSTR: {
      ACHAR* end = nullptr;
      out = _tcstod(v->resval.rstring, &end);
      return end && !*end && *v->resval.rstring;
    }
    default:
      return false;
  }
}

// A short variable's value: a number beyond a short (1e20, inf, NaN) is out of range, never cast.
bool shortOf(const resbuf* v, int& out) {
  double number = 0;
  // The negated range test also rejects NaN, since every comparison with NaN is false.
  if (!numberOf(v, number) || !(number >= SHRT_MIN && number <= SHRT_MAX)) return false;
  out = static_cast<int>(number);
  return true;
}
}  // namespace

int acedGetVar(const ACHAR* name, resbuf* result) {
  if (!name || !result) return RTERROR;
  CString n = upper(name);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcApDocument* doc = acDocManager->curDocument();
  // The chain link is cleared first, so every answer is a single resbuf.
  result->rbnext = nullptr;
  if (n == _T("DWGNAME")) {
    CString f = doc ? doc->fileName() : _T("");
    // Only the name part: a document file "C:\d\a.dwg" gives "a.dwg", and no document gives an
    // empty string.
    setString(result, PathFindFileName(f));
    return RTNORM;
  }
  if (n == _T("DWGPREFIX")) {
    TCHAR buf[MAX_PATH] = {0};
    if (doc) {
      // Copying at most MAX_PATH - 1 characters into the zeroed buffer keeps it terminated even
      // for a longer name.
      _tcsncpy(buf, doc->fileName(), MAX_PATH - 1);
      PathRemoveFileSpec(buf);
      // The backslash is added only when a folder remains, so a bare file name gives an empty
      // prefix rather than "\".
      if (buf[0]) PathAddBackslash(buf);
    }
    setString(result, buf);
    return RTNORM;
  }
  if (n == _T("PROGRAM") || n == _T("PRODUCT")) {
    setString(result, acdbHostApplicationServices()->program());
    return RTNORM;
  }
  if (n == _T("ACADVER")) {
    CString v;
    // For example major 24 and minor 1 give "24.1".
    v.Format(_T("%d.%d"), acdbHostApplicationServices()->releaseMajorVersion(),
             acdbHostApplicationServices()->releaseMinorVersion());
    setString(result, v);
    return RTNORM;
  }
  if (n == _T("CMDNAMES")) {
    setString(result, standin::activeCommand());
    return RTNORM;
  }
  if (n == _T("DWGTITLED")) {
    setShort(result, doc && CString(doc->fileName()).Find(_T('/')) >= 0 ? 1 : 0);
    return RTNORM;
  }
  // These variables are answered only while a working database exists; without one their names
  // fall through to the point variables and the host table.
  if (db) {
    if (n == _T("LUNITS")) {
      setShort(result, db->lunits());
      return RTNORM;
    }
    if (n == _T("LUPREC")) {
      setShort(result, db->luprec());
      return RTNORM;
    }
    if (n == _T("INSUNITS")) {
      setShort(result, db->insunits());
      return RTNORM;
    }
    if (n == _T("TILEMODE")) {
      setShort(result, db->tilemode() ? 1 : 0);
      return RTNORM;
    }
    if (n == _T("CLAYER")) {
      AcDbLayerTableRecord* rec = nullptr;
      // The layer record is opened for read only long enough to copy its name.
      if (acdbOpenObject(rec, db->clayer(), AcDb::kForRead) != Acad::eOk) return RTERROR;
      setString(result, standin::recordName(rec));
      rec->close();
      return RTNORM;
    }
  }
  // Point variables are tried before the host table, so the point handler answers any name it
  // claims.
  if (standin::getPointVar(n, result)) return RTNORM;
  auto it = hostVars().find(n);
  if (it == hostVars().end()) return RTERROR;
  if (it->second.type == RTSTR)
    setString(result, it->second.text);
  else if (it->second.type == RTREAL) {
    result->restype = RTREAL;
    result->resval.rreal = it->second.number;
  } else
    setShort(result, static_cast<int>(it->second.number));
  return RTNORM;
}

int acedSetVar(const ACHAR* name, const resbuf* value) {
  if (!name || !value) return RTERROR;
  CString n = upper(name);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  double num = 0;
  // Each database variable must first be a short, then pass its own range; a value out of range,
  // such as LUNITS 6, returns RTERROR and leaves the database unchanged.
  if (db && (n == _T("LUNITS") || n == _T("LUPREC") || n == _T("INSUNITS") || n == _T("TILEMODE"))) {
    int v = 0;
    if (!shortOf(value, v)) return RTERROR;
    if (n == _T("LUNITS")) {
      if (v < 1 || v > 5) return RTERROR;
      db->setLunits(static_cast<short>(v));
    }
    if (n == _T("LUPREC")) {
      if (v < 0 || v > 8) return RTERROR;
      db->setLuprec(static_cast<short>(v));
    }
    if (n == _T("INSUNITS")) {
      if (v < 0 || v > 24) return RTERROR;
      db->setInsunits(static_cast<short>(v));
    }
    if (n == _T("TILEMODE")) {
      if (v != 0 && v != 1) return RTERROR;
      db->setTilemode(v == 1);
    }
    return RTNORM;
  }
  if (db && n == _T("CLAYER")) {
    // CLAYER takes a layer name; a name missing from the layer table fails getAt, and the current
    // layer stays.
    if (value->restype != RTSTR) return RTERROR;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return RTERROR;
    AcDbObjectId id;
    Acad::ErrorStatus es = table->getAt(value->resval.rstring, id);
    // The table is closed once the id is fetched, before setClayer runs.
    table->close();
    return es == Acad::eOk && db->setClayer(id) == Acad::eOk ? RTNORM : RTERROR;
  }
  int pointRc = RTERROR;
  // When the point handler claims the name, pointRc carries its own result.
  if (standin::setPointVar(n, value, pointRc)) return pointRc;
  auto it = hostVars().find(n);
  // Unknown names and read-only entries such as LOCALE are refused.
  if (it == hostVars().end() || it->second.readOnly) return RTERROR;
  if (it->second.type == RTSTR) {
    if (value->restype != RTSTR) return RTERROR;
    it->second.text = value->resval.rstring;
  } else if (it->second.type == RTSHORT) {
    int v = 0;
    // Short entries take any number or numeric string within short range; the cast truncates, so
    // 3.7 is stored as 3.
    if (!shortOf(value, v)) return RTERROR;
    it->second.number = v;
  } else {
    // Real entries refuse infinities and NaN; the string "inf" parses but is rejected here.
    if (!numberOf(value, num) || !std::isfinite(num)) return RTERROR;
    it->second.number = num;
  }
  return RTNORM;
}
