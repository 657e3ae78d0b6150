/*
 * Turns host enumeration values into display text by searching small fixed tables of value and
 * name pairs. Kinds that hold a single value go through lookUp. It scans a table in order and,
 * when no row matches, writes the fallback that each public routine chooses. Bit sets go through
 * joinBits, which joins the names of every row whose bits are all present. Each public routine
 * writes into the caller's CString and returns that string's buffer, so the pointer is valid only
 * until the caller changes or destroys that string.
 */
#include "r16/EnumText.h"

namespace {

// One table row: the host's numeric value and its display text. The text points to a string
// literal, so the tables need no cleanup.
struct Name {
  int value;
  const TCHAR* text;
};

// How a value missing from its table is written. For value 7 the three choices give "*Unknown*",
// "*Unknown* (7)" and "7".
enum class Fallback { Unknown, UnknownWithNumber, Number };

// N comes from the array reference, so each table is passed directly with no separate count, and
// adding a row needs no other change.
template <size_t N>
const TCHAR* lookUp(const Name (&names)[N], int value, Fallback fallback, CString& text) {
  // A linear scan in which the first matching row wins, so if a table held duplicate values, any
  // later row with the same value would never be shown.
  for (const Name& n : names)
    if (n.value == value) {
      // The name is copied into the caller's string and the return converts that string to its
      // buffer, so the pointer belongs to the string, not to the table.
      text = n.text;
      return text;
    }
  // Reached only when no row matched. Every Fallback value has a case, so text is always assigned
  // before the return.
  switch (fallback) {
    case Fallback::Unknown:
      text = _T("*Unknown*");
      break;
    case Fallback::UnknownWithNumber:
      text.Format(_T("*Unknown* (%d)"), value);
      break;
    case Fallback::Number:
      text.Format(_T("%d"), value);
      break;
  }
  return text;
}

// Bits are tested in table order; an entry of several bits needs all of them.
template <size_t N>
const TCHAR* joinBits(const Name (&names)[N], int bits, CString& text) {
  // Emptied first so that a value with no matching bits yields an empty string and never the
  // string's earlier contents.
  text.Empty();
  for (const Name& n : names)
    if ((bits & n.value) == n.value) {
      // The separator goes before every name except the first, so no leading or trailing " | "
      // appears.
      if (!text.IsEmpty()) text += _T(" | ");
      text += n.text;
    }
  return text;
}

const Name kVertex3dTypes[] = {{0, _T("3D Vertex")}, {1, _T("3D Control Vertex")}, {2, _T("3D Fit Vertex")}};
const Name kTextHorzModes[] = {{0, _T("Left")},  {1, _T("Center")}, {2, _T("Right")},
                               {3, _T("Align")}, {4, _T("Mid")},    {5, _T("Fit")}};
const Name kTextVertModes[] = {
    {0, _T("Baseline")}, {1, _T("Bottom")}, {2, _T("Vertical Mid")}, {3, _T("Top")}};
const Name kHatchPatternTypes[] = {
    {0, _T("User Defined")}, {1, _T("Pre Defined")}, {2, _T("Custom Defined")}};
const Name kHatchStyles[] = {{0, _T("Normal")}, {1, _T("Outer")}, {2, _T("Ignore")}};
const Name kHatchLoopTypes[] = {{0, _T("Default")},     {1, _T("External")},          {2, _T("Polyline")},
                                {4, _T("Derived")},     {8, _T("Textbox")},           {16, _T("Outermost")},
                                {32, _T("Not Closed")}, {64, _T("Self Intersecting")}};
const Name kMtextAttachments[] = {{1, _T("Top Left")},    {2, _T("Top Center")},    {3, _T("Top Right")},
                                  {4, _T("Middle Left")}, {5, _T("Middle Center")}, {6, _T("Middle Right")},
                                  {7, _T("Bottom Left")}, {8, _T("Bottom Center")}, {9, _T("Bottom Right")}};
const Name kMtextFlowDirections[] = {{1, _T("Left to Right")},
                                     {2, _T("Right to Left")},
                                     {3, _T("Top to Bottom")},
                                     {4, _T("Bottom to Top")},
                                     {5, _T("By Style")}};
const Name kLineSpacingStyles[] = {{1, _T("At Least")}, {2, _T("Exactly")}};
const Name kProxyGraphics[] = {{0, _T("No Metafile")}, {1, _T("Bounding Box")}, {2, _T("Full Graphics")}};
// Only negative values are named here. Positive weights are matched against kLineWeights first, so
// the two tables never compete.
const Name kLineWeightNames[] = {{-1, _T("ByLayer")}, {-2, _T("ByBlock")}, {-3, _T("ByLwDefault")}};
// Only these exact values are formatted as millimetres. Any other non-negative value, such as 12,
// falls through to the name table and becomes "*Unknown*".
const int kLineWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
const Name kDuplicateRecordHandling[] = {{0, _T("Not Applicable")}, {1, _T("Ignore")},
                                         {2, _T("Replace")},        {3, _T("Xref Mangle Name")},
                                         {4, _T("Mangle Name")},    {5, _T("Unmangle Name")}};
const Name kPlotScales[] = {
    {0, _T("Scaled To Fit")}, {1, _T("Custom Scale")}, {2, _T("1:1")},          {3, _T("1:2")},
    {4, _T("1:4")},           {5, _T("1:8")},          {6, _T("1:10")},         {7, _T("1:16")},
    {8, _T("1:20")},          {9, _T("1:30")},         {10, _T("1:40")},        {11, _T("1:50")},
    {12, _T("1:100")},        {13, _T("2:1")},         {14, _T("4:1")},         {15, _T("8:1")},
    {16, _T("10:1")},         {17, _T("100:1")},       {18, _T("1/128\"= 1'")}, {19, _T("1/64\"= 1'")},
    {20, _T("1/32\"= 1'")},   {21, _T("1/16\"= 1'")},  {22, _T("3/32\"= 1'")},  {23, _T("1/8\" = 1'")},
    {24, _T("3/16\"= 1'")},   {25, _T("1/4\" = 1'")},  {26, _T("3/8\" = 1'")},  {27, _T("1/2\" = 1'")},
    {28, _T("3/4\" = 1'")},   {29, _T("1\"= 1'")},     {31, _T("3\"= 1'")},     {32, _T("6\"= 1'")},
    {33, _T("1'= 1'")}};
// dwgVersionToText puts the number in front of the name, so every result shows the value even when
// the name is the fallback.
const Name kDwgVersions[] = {{0, _T("kDHL_MC0_0")},
                             {1, _T("kDHL_AC1_2")},
                             {2, _T("kDHL_AC1_40")},
                             {3, _T("kDHL_AC1_50")},
                             {4, _T("kDHL_AC2_20")},
                             {5, _T("kDHL_AC2_10")},
                             {6, _T("kDHL_AC2_21")},
                             {7, _T("kDHL_AC2_22")},
                             {8, _T("kDHL_1001")},
                             {9, _T("kDHL_1002  (AutoCAD 2.5)")},
                             {10, _T("kDHL_1003  (AutoCAD 2.6)")},
                             {11, _T("kDHL_1004  (Release 9)")},
                             {12, _T("kDHL_1005")},
                             {13, _T("kDHL_1006  (Release 10)")},
                             {14, _T("kDHL_1007")},
                             {15, _T("kDHL_1008")},
                             {16, _T("kDHL_1009  (R11 and R12)")},
                             {17, _T("kDHL_1010")},
                             {18, _T("kDHL_1011")},
                             {19, _T("kDHL_1012  (Release 13)")},
                             {20, _T("kDHL_1013  (R14 Mid Version)")},
                             {21, _T("kDHL_1014  (R14 Final Version)")},
                             {22, _T("kDHL_1500  (R2000 Development)")},
                             {23, _T("kDHL_1015  (R2000 Final Version)")}};
const Name kOrthoViews[] = {{0, _T("Non Ortho")}, {1, _T("Top")},  {2, _T("Bottom")}, {3, _T("Front")},
                            {4, _T("Back")},      {5, _T("Left")}, {6, _T("Right")}};
const Name kRenderModes[] = {{0, _T("2D Optimized")},
                             {1, _T("Wireframe")},
                             {2, _T("Hidden Line")},
                             {3, _T("Flat Shaded")},
                             {4, _T("Gouraud Sahded")},
                             {5, _T("Flat Shaded With Wireframe")},
                             {6, _T("Gouraud Shaded With Wireframe")}};
const Name kMeasurements[] = {{0, _T("English")}, {1, _T("Metric")}};
const Name kInsertUnits[] = {{0, _T("Undefined")},     {1, _T("Inches")},       {2, _T("Feet")},
                             {3, _T("Miles")},         {4, _T("Millimeters")},  {5, _T("Centimeters")},
                             {6, _T("Meters")},        {7, _T("Kilometers")},   {8, _T("Microinches")},
                             {9, _T("Mils")},          {10, _T("Yards")},       {11, _T("Angstroms")},
                             {12, _T("Nanometers")},   {13, _T("Microns")},     {14, _T("Decimeters")},
                             {15, _T("Dekameters")},   {16, _T("Hectometers")}, {17, _T("Gigameters")},
                             {18, _T("Astronomical")}, {19, _T("Light Years")}, {20, _T("Parsecs")}};
const Name kXrefStatuses[] = {{0, _T("Not An Xref")},         {1, _T("Xref Resolved")},
                              {2, _T("Xref Unloaded")},       {3, _T("Xref Unreferenced")},
                              {4, _T("Xref File Not Found")}, {5, _T("Xref Unresolved")}};
// -1 has a row of its own, so an invalid format prints "Invalid" and not the fallback marker.
const Name kSaveFormats[] = {{-1, _T("Invalid")},
                             {1, _T("AutoCAD R12/LT2 DXF (*.dxf)")},
                             {4, _T("AutoCAD R13/LT95 Drawing (*.dwg)")},
                             {5, _T("AutoCAD R13/LT95 DXF (*.dxf)")},
                             {8, _T("AutoCAD R14/LT97 Drawing (*.dwg)")},
                             {9, _T("AutoCAD R14/LT97 DXF (*.dxf)")},
                             {12, _T("AutoCAD 2000 Drawing (*.dwg)")},
                             {13, _T("AutoCAD 2000 DXF (*.dxf)")},
                             {14, _T("AutoCAD 2000 Drawing Template File (*.dwt)")}};
const Name kDatabaseRelations[] = {
    {0, _T("Same Database")}, {1, _T("Xref Database")}, {2, _T("Unrelated Database")}};
const Name kDeepCloneContexts[] = {{0, _T("Copy")},         {1, _T("Explode")},        {2, _T("Block")},
                                   {3, _T("Xref Bind")},    {4, _T("Sym Tbl Merge")},  {6, _T("Insert")},
                                   {7, _T("Wblock")},       {8, _T("Objects")},        {9, _T("XRef Insert")},
                                   {10, _T("Insert Copy")}, {11, _T("Wblock Objects")}};
const Name kResultCodes[] = {{5000, _T("None")},     {5100, _T("Normal")},    {-5001, _T("Error")},
                             {-5002, _T("Cancel")},  {-5003, _T("Rejected")}, {-5004, _T("Failed")},
                             {-5005, _T("Keyword")}, {-5999, _T("Direct")}};
const Name kFilerTypes[] = {{0, _T("File")},    {1, _T("Copy")},       {2, _T("Undo")},      {3, _T("Bag")},
                            {4, _T("IdXlate")}, {5, _T("Page")},       {6, _T("DeepClone")}, {7, _T("Id")},
                            {8, _T("Purge")},   {9, _T("WblockClone")}};
const Name kOsnapModes[] = {{1, _T("End")}, {2, _T("Mid")},  {3, _T("Cen")}, {4, _T("Node")}, {5, _T("Quad")},
                            {7, _T("Ins")}, {8, _T("Perp")}, {9, _T("Tan")}, {10, _T("Near")}};
// Read only through joinBits. 0x14 needs both 0x10 and 0x4; 0x10 alone has no row, so it adds no
// name.
const Name kDocLockBits[] = {{0x1, _T("Auto Write")}, {0x2, _T("Not Locked")},
                             {0x4, _T("Write")},      {0x14, _T("Protected Auto Write")},
                             {0x20, _T("Read")},      {0x40, _T("X Write")}};
// One bit per row, so each set bit from 0x1 to 0x100 adds exactly its own name; 0x5 gives "NoNull
// | NoNeg".
const Name kPromptFlagBits[] = {{0x1, _T("NoNull")}, {0x2, _T("NoZero")}, {0x4, _T("NoNeg")},
                                {0x8, _T("NoLim")},  {0x10, _T("GetZ")},  {0x20, _T("Dash")},
                                {0x40, _T("2D")},    {0x80, _T("Other")}, {0x100, _T("DdDistFirst")}};

}  // namespace

// Kinds with a closed set of values use the plain "*Unknown*" marker when the value is not listed.
const TCHAR* vertex3dTypeToText(int v, CString& t) {
  return lookUp(kVertex3dTypes, v, Fallback::Unknown, t);
}
const TCHAR* textHorzModeToText(int v, CString& t) {
  return lookUp(kTextHorzModes, v, Fallback::Unknown, t);
}
const TCHAR* textVertModeToText(int v, CString& t) {
  return lookUp(kTextVertModes, v, Fallback::Unknown, t);
}
const TCHAR* hatchPatternTypeToText(int v, CString& t) {
  // The hatch kinds and proxy graphics fall back to the bare number, so an unlisted value such as
  // 3 prints "3".
  return lookUp(kHatchPatternTypes, v, Fallback::Number, t);
}
const TCHAR* hatchStyleToText(int v, CString& t) {
  return lookUp(kHatchStyles, v, Fallback::Number, t);
}
const TCHAR* hatchLoopTypeToText(int v, CString& t) {
  return lookUp(kHatchLoopTypes, v, Fallback::Number, t);
}
const TCHAR* mtextAttachmentToText(int v, CString& t) {
  return lookUp(kMtextAttachments, v, Fallback::Unknown, t);
}
const TCHAR* mtextFlowDirectionToText(int v, CString& t) {
  return lookUp(kMtextFlowDirections, v, Fallback::Unknown, t);
}
const TCHAR* lineSpacingStyleToText(int v, CString& t) {
  return lookUp(kLineSpacingStyles, v, Fallback::Unknown, t);
}
const TCHAR* proxyGraphicsToText(int v, CString& t) {
  return lookUp(kProxyGraphics, v, Fallback::Number, t);
}
const TCHAR* lineWeightToText(int v, CString& t) {
  // Checked before the named weights because positive weights are formatted from the value itself,
  // not stored as text.
  for (int w : kLineWeights)
    if (w == v) {
      // Splits hundredths into whole and fractional millimetres, with two digits after the point.
      // 25 gives "0.25 mm", 211 gives "2.11 mm" and 5 gives "0.05 mm".
      t.Format(_T("%d.%02d mm"), v / 100, v % 100);
      return t;
    }
  // Negative special values and every unlisted weight end here. -2 gives "ByBlock" and 12 gives
  // "*Unknown*".
  return lookUp(kLineWeightNames, v, Fallback::Unknown, t);
}
const TCHAR* duplicateRecordHandlingToText(int v, CString& t) {
  // The numbered fallback lets an unexpected handling value still show which number arrived.
  return lookUp(kDuplicateRecordHandling, v, Fallback::UnknownWithNumber, t);
}
const TCHAR* plotScaleToText(int v, CString& t) {
  return lookUp(kPlotScales, v, Fallback::Unknown, t);
}
const TCHAR* dwgVersionToText(int v, CString& t) {
  // The name needs a string of its own because t is then overwritten by the combined text. For 99
  // the result is "99 = *Unknown*".
  CString name;
  lookUp(kDwgVersions, v, Fallback::Unknown, name);
  // GetString hands %s a plain character pointer, as the variadic Format expects.
  t.Format(_T("%d = %s"), v, name.GetString());
  return t;
}
const TCHAR* orthoViewToText(int v, CString& t) {
  return lookUp(kOrthoViews, v, Fallback::Unknown, t);
}
const TCHAR* renderModeToText(int v, CString& t) {
  return lookUp(kRenderModes, v, Fallback::Unknown, t);
}
const TCHAR* measurementToText(int v, CString& t) {
  return lookUp(kMeasurements, v, Fallback::Unknown, t);
}
const TCHAR* insertUnitsToText(int v, CString& t) {
  return lookUp(kInsertUnits, v, Fallback::Unknown, t);
}
const TCHAR* xrefStatusToText(int v, CString& t) {
  return lookUp(kXrefStatuses, v, Fallback::Unknown, t);
}
const TCHAR* saveFormatToText(int v, CString& t) {
  return lookUp(kSaveFormats, v, Fallback::Unknown, t);
}
const TCHAR* databaseRelationToText(int v, CString& t) {
  return lookUp(kDatabaseRelations, v, Fallback::Unknown, t);
}
const TCHAR* deepCloneContextToText(int v, CString& t) {
  return lookUp(kDeepCloneContexts, v, Fallback::Unknown, t);
}
const TCHAR* resultCodeToText(int v, CString& t) {
  // Result codes, filer types and osnap modes use the numbered marker, so an unlisted code such as
  // -5006 gives "*Unknown* (-5006)".
  return lookUp(kResultCodes, v, Fallback::UnknownWithNumber, t);
}
const TCHAR* filerTypeToText(int v, CString& t) {
  return lookUp(kFilerTypes, v, Fallback::UnknownWithNumber, t);
}
const TCHAR* osnapModeToText(int v, CString& t) {
  return lookUp(kOsnapModes, v, Fallback::UnknownWithNumber, t);
}
const TCHAR* docLockModeToText(int v, CString& t) {
  // Bits that have no row are dropped silently, so 0x8 alone gives an empty string, just as 0
  // does.
  return joinBits(kDocLockBits, v, t);
}
const TCHAR* promptFlagsToText(int v, CString& t) {
  // 0x200 and any higher bit have no row and leave no trace in the text.
  return joinBits(kPromptFlagBits, v, t);
}
