// Units and precision parts of the option pages' format strings, and the precision samples.
#include "OptionPageFormat.h"
#include "ArxUtils.h"
#include "RegexMatch.h"
#include "acedads.h"
#include "resource.h"

// The data is the number written after %lu, except -1 (written as %lu6) and 0 (no units part). The
// list order differs from the data order.
const CUnitsItem kUnitsItems[7] = {
    {IDS_UNITS_NONE, 0},          {IDS_UNITS_CURRENT, -1},    {IDS_UNITS_DECIMAL, 2},
    {IDS_UNITS_ARCHITECTURAL, 4}, {IDS_UNITS_ENGINEERING, 3}, {IDS_UNITS_FRACTIONAL, 5},
    {IDS_UNITS_SCIENTIFIC, 1},
};

CString buildUnitsFormat(CFormatPage page, bool selected, int unitsData) {
  CString part;
  if (!selected) return part;
  bool area = page == CFormatPage::kArea;
  // Example: Decimal (2) gives "%lu2". On the area page Architectural (4) and Engineering (3) both
  // give "%lu2%ct4%qf1 SQ. FT.".
  switch (unitsData) {
    case 1:
    case 2:
    case 5:
      part.Format(_T("%%lu%d"), unitsData);
      break;
    case 3:
    case 4:
      // An area in feet and inches is shown as decimal square feet: inches squared / 144.
      if (area)
        part.Format(_T("%%lu%d%%ct4%%qf1 SQ. FT."), 2);
      else
        part.Format(_T("%%lu%d"), unitsData);
      break;
    case -1:
      part = area ? _T("%lu6%qf1") : _T("%lu6");
      break;
    // 0 (no units) and any other data write nothing.
    default:
      break;
  }
  return part;
}

CString buildPrecisionFormat(bool enabled, bool selected, int precisionData) {
  CString part;
  if (enabled && selected && precisionData >= 0) part.Format(_T("%%pr%d"), precisionData);
  return part;
}

namespace {
CString realText(double value, int units, int precision) {
  ACHAR buffer[64] = {0};
  acdbRToS(value, units, precision, buffer);
  return CString(buffer);
}
}  // namespace

CPrecisionList buildPrecisionList(CFormatPage page, int unitsData) {
  CPrecisionList list;
  // Data outside -1 to 5 leaves the list kUnchanged with no samples.
  if (unitsData < -1 || unitsData > 5) return list;
  // Current units (-1) and no units (0) have no precision to choose, so the list is disabled.
  if (unitsData <= 0) {
    list.state = CPrecisionList::kDisabled;
    return list;
  }
  // The samples show every decimal place asked for: no zero suppression while they are made.
  int savedDimzin = 0;
  // DIMZIN is restored only if it could be read; otherwise it stays at 1.
  bool restore = getIntSysVar(_T("DIMZIN"), &savedDimzin) == Acad::eOk;
  setShortSysVar(_T("DIMZIN"), 1);
  list.state = CPrecisionList::kEnabled;
  // Nine samples, for precisions 0 to 8.
  for (int i = 0; i <= 8; ++i) {
    CString text;
    // Data 1 to 3 format 0. The area page formats data 4 and 5 as decimal, matching the decimal
    // square feet it writes. Otherwise 1/2^i is formatted; for example, i = 3 formats 0.125 with
    // precision 3.
    if (unitsData <= 3)
      text = realText(0.0, unitsData, i);
    else if (page == CFormatPage::kArea)
      text = realText(0.0, 2, i);
    else
      text = realText(i == 0 ? 0.0 : 1.0 / (1 << i), unitsData, i);
    list.samples.push_back({text, i});
  }
  if (restore) setShortSysVar(_T("DIMZIN"), static_cast<short>(savedDimzin));
  return list;
}

namespace {
bool readNumber(const CString& format, LPCTSTR pattern, int* number) {
  CStringArray groups;
  // Only the first captured group is used, and a match without a group counts as no number.
  if (!regexMatch(format, pattern, &groups) || groups.GetSize() == 0) return false;
  *number = _ttoi(groups[0]);
  return true;
}
}  // namespace

bool readUnitsData(const CString& format, int* unitsData) {
  return readNumber(format, _T("%lu{[0-9]+}"), unitsData);
}

bool readPrecisionData(const CString& format, int* precisionData) {
  return readNumber(format, _T("%pr{[0-9]+}"), precisionData);
}

// Example: "%lu2%ct4%qf1 SQ. FT." with current data 3 gives 3, and with current data 2 gives 4. On
// the length page the same format gives 2.
bool readUnitsItem(CFormatPage page, const CString& format, int currentData, int* unitsData) {
  int number = 0;
  if (!readUnitsData(format, &number)) return false;
  // 6 is what Current units writes, so it maps back to data -1.
  if (number == 6) {
    *unitsData = -1;
  } else if (page == CFormatPage::kArea && format.Find(buildUnitsFormat(page, true, 4)) >= 0) {
    // Both items write the same part: either builds the format again.
    *unitsData = currentData == 3 || currentData == 4 ? currentData : 4;
  } else {
    *unitsData = number;
  }
  return true;
}
