// Formatting collected per kind and applied later in groups: one Excel call formats many
// references at once, as one range of several areas.
#include "ExcelRangeCalls.h"
#include "afxtempl.h"
#include <functional>
#include <vector>

using namespace ExcelRangeCalls;

namespace {

// Maps one format value, a colour index or an alignment, to the comma-joined references waiting
// for it. All rectangles that share a value can then be formatted by the same calls.
typedef CMap<long, long, CString, LPCTSTR> CPendingMap;

// References waiting for their formatting, joined by ","; they live as long as the plug-in.
CString g_boldList;
CString g_italicList;
CString g_wrapList;
CPendingMap g_colorMap(10);       // colour index -> references
CPendingMap g_horizontalMap(10);  // horizontal alignment -> references
CPendingMap g_verticalMap(10);    // vertical alignment -> references

// A group is at most this many references, in an address no longer than Excel takes.
const int kReferencesPerCall = 20;
const int kLongestAddress = 255;

// Commas go only between entries, so groupsOf can split on them; an empty list gets no leading
// comma.
void appendTo(CString& list, const CString& reference) {
  if (!list.IsEmpty()) list += _T(',');
  list += reference;
}

// Checked before any reference is built, because cellReference shows a message box for a corner
// below 1.
bool validCorners(int row1, int column1, int row2, int column2) {
  return row1 > 0 && column1 > 0 && row2 > 0 && column2 > 0;
}

// Starts from the list already stored under this key, if there is one, and stores the longer list
// back, since CMap holds its values as copies.
void appendTo(CPendingMap& map, long key, int row1, int column1, int row2, int column2) {
  CString list;
  map.Lookup(key, list);
  appendTo(list, rectangleReference(row1, column1, row2, column2));
  map.SetAt(key, list);
}

// The list cut into the address texts of one call each.
std::vector<CString> groupsOf(const CString& list) {
  std::vector<CString> groups;
  CString group;
  int count = 0;
  // start runs one past the final comma, which ends the loop after the last piece. Empty pieces
  // are skipped, so an empty list yields no groups at all.
  for (int start = 0; start <= list.GetLength();) {
    int comma = list.Find(_T(','), start);
    if (comma < 0) comma = list.GetLength();
    CString reference = list.Mid(start, comma - start);
    start = comma + 1;
    if (reference.IsEmpty()) continue;
    // A group is closed at 20 references, or when adding the next one would push the address past
    // 255 characters. 45 short references make groups of 20, 20 and 5. A single longer reference
    // still forms a group alone, because count is 0 then.
    if (count == kReferencesPerCall ||
        (count > 0 && group.GetLength() + 1 + reference.GetLength() > kLongestAddress)) {
      groups.push_back(group);
      group.Empty();
      count = 0;
    }
    appendTo(group, reference);
    ++count;
  }
  // Flushes the last, partly filled group.
  if (count) groups.push_back(group);
  return groups;
}

// Makes one Range request and one formatting call per group, and the driver releases that range at
// the end of each pass.
void applyList(const CString& list, const std::function<void(COleDispatchDriver&)>& format) {
  for (const CString& group : groupsOf(list)) {
    COleDispatchDriver range(worksheetRange(group));
    format(range);
  }
}

// Applies every entry of a map with its key; the map is emptied only when all went through.
int applyMap(CPendingMap& map, const std::function<void(COleDispatchDriver&, long)>& format) {
  // If any group throws, atEdge reports it and returns 0 with the whole map kept, so a later apply
  // formats again the entries that had already gone through.
  return atEdge(0, [&] {
    for (POSITION position = map.GetStartPosition(); position;) {
      long key = 0;
      CString list;
      map.GetNextAssoc(position, key, list);
      applyList(list, [&](COleDispatchDriver& range) { format(range, key); });
    }
    map.RemoveAll();
    return 1;
  });
}

// Only ever sets the flag to 1; nothing on this path turns bold or italic off.
void putFontFlag(COleDispatchDriver& range, DISPID flag) {
  COleDispatchDriver font(getObjectProperty(range, kFont));
  font.SetProperty(flag, VT_I2, static_cast<short>(1));
}
}  // namespace

int ExcelRangeTools::AddPendingColor(int row1, int column1, int row2, int column2, int colorIndex) {
  // Returns 0 and queues nothing when any corner is below 1; otherwise queues the rectangle under
  // its colour and returns 1.
  if (!validCorners(row1, column1, row2, column2)) return 0;
  appendTo(g_colorMap, colorIndex, row1, column1, row2, column2);
  return 1;
}

int ExcelRangeTools::ApplyPendingColors() {
  return applyMap(g_colorMap, [](COleDispatchDriver& range, long colorIndex) {
    COleDispatchDriver interior(getObjectProperty(range, kInterior));
    interior.SetProperty(kColorIndex, VT_I2, static_cast<short>(colorIndex));
  });
}

int ExcelRangeTools::AddPendingFontStyle(int row1, int column1, int row2, int column2, int bold, int italic) {
  if (!validCorners(row1, column1, row2, column2)) return 0;
  // A request with neither style has nothing to queue and still counts as success.
  if (!bold && !italic) return 1;
  CString reference = rectangleReference(row1, column1, row2, column2);
  // A rectangle that is both bold and italic goes into both lists and is formatted by two separate
  // calls.
  if (bold) appendTo(g_boldList, reference);
  if (italic) appendTo(g_italicList, reference);
  return 1;
}

int ExcelRangeTools::ApplyPendingFontStyles() {
  return atEdge(0, [] {
    // Bold is applied before italic. If either throws, both lists keep their contents.
    applyList(g_boldList, [](COleDispatchDriver& range) { putFontFlag(range, kBold); });
    applyList(g_italicList, [](COleDispatchDriver& range) { putFontFlag(range, kItalic); });
    g_boldList.Empty();
    g_italicList.Empty();
    return 1;
  });
}

int ExcelRangeTools::AddPendingHorizontalAlignment(int row1, int column1, int row2, int column2, int value) {
  if (!validCorners(row1, column1, row2, column2)) return 0;
  appendTo(g_horizontalMap, value, row1, column1, row2, column2);
  return 1;
}

int ExcelRangeTools::ApplyPendingHorizontalAlignments() {
  return applyMap(g_horizontalMap, [](COleDispatchDriver& range, long value) {
    range.SetProperty(kHorizontalAlignment, VT_I4, static_cast<LONG>(value));
  });
}

int ExcelRangeTools::AddPendingVerticalAlignment(int row1, int column1, int row2, int column2, int value) {
  if (!validCorners(row1, column1, row2, column2)) return 0;
  appendTo(g_verticalMap, value, row1, column1, row2, column2);
  return 1;
}

int ExcelRangeTools::ApplyPendingVerticalAlignments() {
  return applyMap(g_verticalMap, [](COleDispatchDriver& range, long value) {
    range.SetProperty(kVerticalAlignment, VT_I4, static_cast<LONG>(value));
  });
}

int ExcelRangeTools::AddPendingWrapText(int row1, int column1, int row2, int column2) {
  if (!validCorners(row1, column1, row2, column2)) return 0;
  appendTo(g_wrapList, rectangleReference(row1, column1, row2, column2));
  return 1;
}

int ExcelRangeTools::ApplyPendingWrapText() {
  return atEdge(0, [] {
    applyList(g_wrapList,
              [](COleDispatchDriver& range) { range.SetProperty(kWrapText, VT_I2, static_cast<short>(1)); });
    g_wrapList.Empty();
    return 1;
  });
}
