// The stand-in's selection sets, filter lists and drag preview, shared by its editor files
// and readable by tests.
#pragma once
#include "acedads.h"
#include "dbextents.h"
#include "gemat3d.h"
#include <vector>

namespace standin {
HOST_API_BEGIN

// How an item came into a set, as acedSSNameX reports it.
enum SelectionMethod { kSelNonSpecific = 0, kSelPick = 1, kSelWindow = 2, kSelCrossing = 3 };
struct SelectedItem {
  SelectedItem(AcDbObjectId id = AcDbObjectId(), SelectionMethod method = kSelNonSpecific,
               AcGePoint3d pickPoint = AcGePoint3d())
      : id(id), method(method), pickPoint(pickPoint) {}
  AcDbObjectId id;
  SelectionMethod method;
  AcGePoint3d pickPoint;
  // A selection of nested entities (":N"): the entity reached inside the main one, then the
  // references that contain it, innermost first, up to the main entity (not listed again).
  std::vector<AcDbObjectId> nested;
};

// A nested pick named by handles, "#ref ... #inner" as acedNEntSelP reads it: the entity, its
// containing references innermost first, and a point on it; false when the words name none.
bool nestedPickByHandles(const std::vector<CString>& words, AcDbObjectId& entity,
                         std::vector<AcDbObjectId>& containers, AcGePoint3d& point);

// A new set holding the items; its name goes to ss.
void newSelectionSet(const std::vector<SelectedItem>& items, ads_name ss);
// The items of a live set, or null.
std::vector<SelectedItem>* selectionSet(const ads_name ss);
// The items of the last set that a selection prompt made ("P" selects them again).
const std::vector<SelectedItem>& previousSelection();
void setPreviousSelection(const std::vector<SelectedItem>& items);
// The pick-first set ("I"), as acedSSSetFirst leaves it.
std::vector<SelectedItem>& pickFirst();
int liveSelectionSetCount();

// A parsed filter list; false with a message when the list is malformed.
class SelectionFilter {
 public:
  bool parse(const resbuf* filter, CString& error);
  bool matches(const AcDbObjectId& id) const;
  bool isEmpty() const { return m_root.children.empty(); }

  struct Node {
    enum Kind { kAll, kAny, kOne, kNone, kGroup, kXData } kind = kAll;
    const resbuf* group = nullptr;
    CString op;
    std::vector<CString> apps;
    std::vector<Node> children;
  };

 private:
  Node m_root;
};

// What the last drag showed: the matrix the callback answered for the final cursor point and
// the extents at which each entity of the set appeared.
struct DragPreview {
  bool shown = false;
  AcGeMatrix3d matrix;
  std::vector<std::pair<AcDbObjectId, AcDbExtents>> entities;
};
const DragPreview& lastDragPreview();

HOST_API_END
}  // namespace standin
