// The host's C interface for entities and the editor: commands, applications, menus, system
// variables, typed input, entity names, selection sets, picks, dragging, coordinate systems and
// number-to-text conversion.
#pragma once
#include "adscodes.h"
#include "dbid.h"
HOST_API_BEGIN

class AcGeMatrix3d;
class AcDbDatabase;

// Runs host commands with their answers: a list of RTSTR/RTREAL/RTPOINT... values ending with RTNONE.
int acedCommand(int type, ...);
int acedCmd(const resbuf* args);

int acedArxLoad(const ACHAR* path);
int acedArxUnload(const ACHAR* name);
resbuf* acedArxLoaded();

// Menus: "P%d.1=?" asks for a pull-down; "P%d=+GROUP.POP1" inserts one.
int acedMenuCmd(const ACHAR* command);

int acedGetVar(const ACHAR* name, resbuf* result);
int acedSetVar(const ACHAR* name, const resbuf* value);

// Typed input.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen);
int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
int acedGetInt(const ACHAR* prompt, int* result);
int acedGetKword(const ACHAR* prompt, ACHAR* result);
int acedInitGet(int flags, const ACHAR* keywords);
// The host's file dialog: RTNORM with an RTSTR chain of full paths in result (the flag 4096 lets
// the user choose several), which the caller releases with acutRelRb; RTCAN when cancelled.
int acedGetFileNavDialog(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, const ACHAR* dlgname,
                         int flags, resbuf** result);

// Entity names. A name stays valid while its database is open.
int acdbHandEnt(const ACHAR* handle, ads_name entres);
int acdbEntDel(const ads_name ent);
// The entity's data list (group codes as the host's exchange format numbers them); the
// caller releases it with acutRelRb.
resbuf* acdbEntGet(const ads_name ent);
int acdbEntLast(ads_name result);
// After an insert come its attributes, then the next main entity; a null name starts at the first.
int acdbEntNext(const ads_name ent, ads_name result);

// Selection sets. Modes: null or "" (interactive), "X" (all, filtered), "W" and "C" (window and
// crossing between two points), "L" (last), "P" (previous), "I" (pick-first), ":S" (one line).
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
int acedSSFree(const ads_name ss);
int acedSSLength(const ads_name ss, Adesk::Int32* len);
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
// How item i was selected (i = -1: every item); the caller releases the list with acutRelRb.
int acedSSNameX(resbuf** rbpp, const ads_name ss, Adesk::Int32 i, unsigned int flags = 0);
// Adds an entity to a set; with no set a new one; with neither a new empty set.
int acedSSAdd(const ads_name ename, const ads_name ss, ads_name result);
int acedSSDel(const ads_name ename, const ads_name ss);
int acedSSMemb(const ads_name ename, const ads_name ss);
int acedSSSetFirst(const ads_name pset, const ads_name unused);
int acedSSGetFirst(resbuf** gset, resbuf** pset);

// Picks.
int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres);
int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres);
int acedNEntSel(const ACHAR* str, ads_name entres, ads_point ptres, ads_point xformres[4],
                resbuf** refstkres);
int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result);

// Dragging: the callback gets each cursor point and answers the matrix that shows the set there.
int acedDragGen(const ads_name ss, const ACHAR* pmt, int cursor, int (*scnf)(ads_point pt, ads_matrix mt),
                ads_point p);
int acedXformSS(const ads_name ssname, ads_matrix genmat);
int acedRedraw(const ads_name ent, int mode);
// Entities made from data lists. The stand-in makes block definitions: a "BLOCK" header list,
// then an "ENDBLK" list; an anonymous block's end answers RTKWORD, and acedGetInput then gives
// its name.
int acdbEntMake(const resbuf* ent);
int acedGetInput(ACHAR* str);
// Reports a programming error on the command line.
void acdbFail(const ACHAR* str);
// Regenerates the current drawing, evaluating its fields as REGEN does.
int ads_regen();
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);

// Coordinate systems: RTSHORT 0 world, 1 user (UCS), 2 display, 3 paper-space display; an
// RTENAME for an entity's object system; RT3DPOINT for the object system of that normal.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat);
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat);
bool acdbUcsMatrix(AcGeMatrix3d& mat, AcDbDatabase* db = nullptr);

// Support files: a name found beside the current drawing or in the current folder (a full path
// as it is) gives its full path in result and RTNORM; else RTERROR.
int acedFindFile(const ACHAR* fname, ACHAR* result, size_t bufLen);
template <size_t N>
inline int acedFindFile(const ACHAR* fname, ACHAR (&result)[N]) {
  return acedFindFile(fname, result, N);
}
// The host's file dialog: flag 1 asks for a file to save to, any other for a file to open; the
// other flags pass through. A chosen path is an RTSTR the caller frees; a cancelled
// dialog gives RTCAN.
int acedGetFileD(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, int flags, resbuf* result);

// Numbers as text in the linear units (1 scientific, 2 decimal, 3 engineering, 4 architectural,
// 5 fractional; -1 LUNITS) and precision (-1 LUPREC), and angles in the angular units (0
// degrees, 1 degrees/minutes/seconds, 2 grads, 3 radians, 4 surveyor's; -1 AUNITS).
int acdbRToS(ads_real val, int unit, int prec, ACHAR* str, size_t bufLen);
int acdbAngToS(ads_real val, int unit, int prec, ACHAR* str, size_t bufLen);
#ifdef CADHOST_RELEASE_16
// The release's form: the buffer holds at least 133 characters, the host's string limit.
int acdbRToS(ads_real val, int unit, int prec, ACHAR* str);
int acdbAngToS(ads_real val, int unit, int prec, ACHAR* str);
#else
template <size_t N>
inline int acdbRToS(ads_real val, int unit, int prec, ACHAR (&buf)[N]) {
  return acdbRToS(val, unit, prec, buf, N);
}
template <size_t N>
inline int acdbAngToS(ads_real val, int unit, int prec, ACHAR (&buf)[N]) {
  return acdbAngToS(val, unit, prec, buf, N);
}
#endif

HOST_API_END
