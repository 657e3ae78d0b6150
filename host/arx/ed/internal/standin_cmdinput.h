// Answers for the stand-in's drawing commands: points (absolute, "@dx,dy" relative to the last
// point, "@d<angle" polar), distances, angles and keywords, each read from one input line.
// Points are typed in the UCS and handed back in world coordinates.
#pragma once
#include "acedads.h"
#include "dbents.h"
#include "gemat3d.h"

namespace standin {
namespace cmd {

// The answer kinds of a prompt, as the host's input functions return them.
enum Reply { kValue = RTNORM, kKeyword = RTKWORD, kNone = RTNONE, kCancel = RTCAN };

// Keywords are given as the prompt shows them ("CEnter CLose"); the capitals are the shortest
// answer that picks a keyword, and an answer matches when it begins the keyword that far.
CString matchKeyword(const CString& answer, const CString& keywords);

// Each reads answers until one fits (an unfitting answer is reported and asked again).
Reply getPoint(const CString& prompt, const CString& keywords, AcGePoint3d& world, CString& keyword);
// A number, or a point whose distance from the base (world) is taken.
Reply getDistance(const CString& prompt, const CString& keywords, const AcGePoint3d* base, double& value,
                  CString& keyword);
// Degrees in the UCS, or a point whose direction from the base is taken; the result is a world
// angle in radians about the world Z axis.
Reply getAngle(const CString& prompt, const CString& keywords, const AcGePoint3d* base, double& radians,
               CString& keyword);
Reply getText(const CString& prompt, CString& text);

// "x,y" or "x,y,z", blanks around the numbers allowed; false for anything else.
bool parseCoordinates(const CString& text, AcGePoint3d& p);
// The words of a line, split at blanks and tabs.
std::vector<CString> splitWords(const CString& line);

// The current UCS and its turn about the world Z axis.
AcGeMatrix3d ucs();
double ucsRotation();
// The last point given, in world coordinates ("@" answers start from it).
void setLastPoint(const AcGePoint3d& world);

// The working drawing; when there is none, says so and gives null.
AcDbDatabase* workingDrawing();
// Adds the entity to the current space on the current layer and closes it; null id on failure
// (the entity is deleted and the failure printed).
AcDbObjectId append(AcDbEntity* entity);
// Lets the user select objects; false when nothing was selected. The caller frees the set.
bool selectObjects(ads_name ss);
std::vector<AcDbObjectId> members(const ads_name ss);
// Decimal text in the drawing's units, for prompts' defaults and listings.
CString number(double value);

// Puts the text into the first table cell selected at the command prompt (a field code makes the
// cell's field, evaluated at once) and ends the selection; false when no cell is selected.
bool setSubSelectedCellText(AcDbDatabase* db, const CString& text);

}  // namespace cmd
}  // namespace standin
