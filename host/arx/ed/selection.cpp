// Selection sets: their table, the calls that read and change them, and the pick-first set.
#include "standin_selection.h"
#include "standin_entities.h"
#include "acutads.h"
#include <map>

namespace {
// Set names carry this mark in their second word, so an entity name is never taken for a set.
const Adesk::IntPtr kSetMark = 0x53534554;

// Shared state for every call in this file. live maps a set's first word to its items. next
// numbers new sets from 1 and only ever increases, so a freed number is not handed out again.
// previous and pickFirst hold plain item lists, not sets.
struct Sets {
  std::map<Adesk::IntPtr, std::vector<standin::SelectedItem>> live;
  Adesk::IntPtr next = 1;
  std::vector<standin::SelectedItem> previous, pickFirst;
};
// A function-local static, so the table is built on first use whatever the order of static
// initialisation.
Sets& sets() {
  static Sets s;
  return s;
}

// Appends rb to a singly linked list kept by head and tail; the first append sets head, so both
// must start null.
void appendItem(resbuf*& head, resbuf*& tail, resbuf* rb) {
  if (tail)
    tail->rbnext = rb;
  else
    head = rb;
  tail = rb;
}
}  // namespace

namespace standin {

// Copies items into a new set and writes its name into ss: ss[0] is the key into live and ss[1]
// the mark. The first set made is named {1, kSetMark}.
void newSelectionSet(const std::vector<SelectedItem>& items, ads_name ss) {
  Adesk::IntPtr n = sets().next++;
  sets().live[n] = items;
  ss[0] = n;
  ss[1] = kSetMark;
}

// Null for a null name, a name without the mark (an entity name, say) or a freed set. The pointer
// refers into the map, so it stays valid until that set is erased.
std::vector<SelectedItem>* selectionSet(const ads_name ss) {
  if (!ss || ss[1] != kSetMark) return nullptr;
  auto it = sets().live.find(ss[0]);
  return it == sets().live.end() ? nullptr : &it->second;
}

const std::vector<SelectedItem>& previousSelection() {
  return sets().previous;
}
// Keeps a copy, which acedSSGet hands back for the P mode.
void setPreviousSelection(const std::vector<SelectedItem>& items) {
  sets().previous = items;
}
// A reference, so callers replace or change the pick-first list in place.
std::vector<SelectedItem>& pickFirst() {
  return sets().pickFirst;
}
int liveSelectionSetCount() {
  return static_cast<int>(sets().live.size());
}

}  // namespace standin

// Fails for any name selectionSet rejects, so a second free of the same set returns RTERROR.
int acedSSFree(const ads_name ss) {
  if (!standin::selectionSet(ss)) return RTERROR;
  sets().live.erase(ss[0]);
  return RTNORM;
}

int acedSSLength(const ads_name ss, Adesk::Int32* len) {
  auto* items = standin::selectionSet(ss);
  if (!items || !len) return RTERROR;
  *len = static_cast<Adesk::Int32>(items->size());
  return RTNORM;
}

// i is zero-based; a negative i, or one equal to or past the length, fails without writing entres.
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres) {
  auto* items = standin::selectionSet(ss);
  if (!items || !entres || i < 0 || static_cast<size_t>(i) >= items->size()) return RTERROR;
  standin::nameFromId((*items)[static_cast<size_t>(i)].id, entres);
  return RTNORM;
}

// Each item: (method name marker [pick point] [nested names]) as the host lists it.
int acedSSNameX(resbuf** rbpp, const ads_name ss, Adesk::Int32 i, unsigned int) {
  auto* items = standin::selectionSet(ss);
  if (!rbpp || !items) return RTERROR;
  *rbpp = nullptr;
  // *rbpp is already null here, so a bad index leaves the caller with no list.
  if (i != -1 && (i < 0 || static_cast<size_t>(i) >= items->size())) return RTERROR;
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // i == -1 lists every item; any other valid i lists only that one. For 3 items, -1 gives 0 to 3
  // and 1 gives 1 to 2.
  size_t from = i == -1 ? 0 : static_cast<size_t>(i);
  size_t to = i == -1 ? items->size() : from + 1;
  for (size_t k = from; k < to; ++k) {
    const standin::SelectedItem& item = (*items)[k];
    appendItem(head, tail, acutNewRb(RTLB));
    resbuf* method = acutNewRb(RTSHORT);
    method->resval.rint = static_cast<short>(item.method);
    appendItem(head, tail, method);
    resbuf* name = acutNewRb(RTENAME);
    standin::nameFromId(item.id, name->resval.rlname);
    appendItem(head, tail, name);
    resbuf* marker = acutNewRb(RTLONG);
    marker->resval.rlong = 0;
    appendItem(head, tail, marker);
    // Only picks carry the point sublist, whose first element is written as 0.
    if (item.method == standin::kSelPick) {
      appendItem(head, tail, acutNewRb(RTLB));
      resbuf* kind = acutNewRb(RTSHORT);
      kind->resval.rint = 0;
      appendItem(head, tail, kind);
      resbuf* pt = acutNewRb(RT3DPOINT);
      pt->resval.rpoint[0] = item.pickPoint.x;
      pt->resval.rpoint[1] = item.pickPoint.y;
      pt->resval.rpoint[2] = item.pickPoint.z;
      appendItem(head, tail, pt);
      appendItem(head, tail, acutNewRb(RTLE));
    }
    // A nested selection names the entity reached inside the main one and its containers.
    for (const AcDbObjectId& id : item.nested) {
      resbuf* inner = acutNewRb(RTENAME);
      standin::nameFromId(id, inner->resval.rlname);
      appendItem(head, tail, inner);
    }
    // Closes this item's sublist after any nested names.
    appendItem(head, tail, acutNewRb(RTLE));
  }
  *rbpp = head;
  return RTNORM;
}

// A name whose two words are both zero counts as absent, and so does such a set. Without a set, a
// new set is made holding the entity or nothing. With a set, the entity is appended unless it is
// already there, and result names that same set.
int acedSSAdd(const ads_name ename, const ads_name ss, ads_name result) {
  if (!result) return RTERROR;
  bool haveName = ename && (ename[0] || ename[1]);
  bool haveSet = ss && (ss[0] || ss[1]);
  AcDbObjectId id = haveName ? standin::idFromName(ename) : AcDbObjectId();
  // A name that maps to no object fails before any set is made.
  if (haveName && id.isNull()) return RTERROR;
  if (!haveSet) {
    std::vector<standin::SelectedItem> items;
    if (haveName) items.push_back({id});
    standin::newSelectionSet(items, result);
    return RTNORM;
  }
  auto* items = standin::selectionSet(ss);
  if (!items) return RTERROR;
  if (haveName) {
    bool present = false;
    for (auto& item : *items) present = present || item.id == id;
    if (!present) items->push_back({id});
  }
  result[0] = ss[0];
  result[1] = ss[1];
  return RTNORM;
}

// Removes only the first item with that entity; RTERROR when the entity is not in the set.
int acedSSDel(const ads_name ename, const ads_name ss) {
  auto* items = standin::selectionSet(ss);
  AcDbObjectId id = standin::idFromName(ename);
  if (!items || id.isNull()) return RTERROR;
  for (auto it = items->begin(); it != items->end(); ++it)
    if (it->id == id) {
      items->erase(it);
      return RTNORM;
    }
  return RTERROR;
}

// Membership compares entities only; nested paths are ignored.
int acedSSMemb(const ads_name ename, const ads_name ss) {
  auto* items = standin::selectionSet(ss);
  AcDbObjectId id = standin::idFromName(ename);
  if (!items || id.isNull()) return RTERROR;
  for (auto& item : *items)
    if (item.id == id) return RTNORM;
  return RTERROR;
}

// A null pset clears pick-first, and a name that is not a live set fails and leaves it as it was.
// The items are copied, so a later acedSSFree of pset does not empty pick-first.
int acedSSSetFirst(const ads_name pset, const ads_name) {
  auto* items = pset ? standin::selectionSet(pset) : nullptr;
  if (pset && !items) return RTERROR;
  standin::pickFirst() = items ? *items : std::vector<standin::SelectedItem>();
  return RTNORM;
}

// gset is always returned null. Each call with a non-empty pick-first list makes a new live set
// from a copy of it and returns that set in an RTPICKS resbuf. With an empty list, *pset stays
// null and the call still returns RTNORM.
int acedSSGetFirst(resbuf** gset, resbuf** pset) {
  if (gset) *gset = nullptr;
  if (!pset) return RTNORM;
  *pset = nullptr;
  if (standin::pickFirst().empty()) return RTNORM;
  resbuf* rb = acutNewRb(RTPICKS);
  standin::newSelectionSet(standin::pickFirst(), rb->resval.rlname);
  *pset = rb;
  return RTNORM;
}
