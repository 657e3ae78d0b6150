// The units and precision pieces that the area, length and formula pages share: the units list,
// the units and precision parts of the format string, the precision samples shown for a units
// choice, and reading both back from a field's format.
#pragma once
#include "afx.h"
#include <vector>

// Which page formats the number: the area page writes square feet for feet-and-inch units.
enum class CFormatPage { kArea, kLength, kFormula };

// One item of the units list: its text in the string table and its data, the host's linear
// units code (-1 the drawing's current units, 0 no units format).
struct CUnitsItem {
  UINT textId;
  int data;
};
// In list order; the list is not sorted.
extern const CUnitsItem kUnitsItems[7];

// Units part for the data of the selected units item; nothing when no item is selected.
CString buildUnitsFormat(CFormatPage page, bool selected, int unitsData);
// Precision part ("%pr<data>") when the list is enabled, has a selection and its data is 0 or
// more; nothing otherwise, so "Current precision" writes nothing.
CString buildPrecisionFormat(bool enabled, bool selected, int precisionData);

// What the precision list shows after the units choice changed: its state, and the samples with
// data 0 to 8 that follow "Current precision" (data -1) when it is enabled.
struct CPrecisionList {
  enum State { kUnchanged, kDisabled, kEnabled };
  struct Sample {
    CString text;
    int data;
  };
  State state = kUnchanged;
  std::vector<Sample> samples;
};
// The samples are the host's own texts of 0 (or of 1/2^i for fractions on the length and
// formula pages) with DIMZIN set to 1 while they are made, and restored afterwards.
CPrecisionList buildPrecisionList(CFormatPage page, int unitsData);

// The number after "%lu" and after "%pr" in a format; false when there is none.
bool readUnitsData(const CString& format, int* unitsData);
bool readPrecisionData(const CString& format, int* precisionData);
// The data of the units item that writes the format's units part again, so that a field loaded
// and built again keeps its format: "%lu6" is "Current units", and the area page's square feet
// ("%lu2%ct4%qf1 SQ. FT.") is Architectural or Engineering, whichever of the two is current
// (Architectural when neither is). Else the number after "%lu"; false when there is none.
bool readUnitsItem(CFormatPage page, const CString& format, int currentData, int* unitsData);
