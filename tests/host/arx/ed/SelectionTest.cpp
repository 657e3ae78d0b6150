// Selection sets: filter lists by type, layer and value with the -4 operators, the "X",
// window and crossing modes, and the interactive prompt read from script lines.
#include "HostDrawingFixture.h"
#include "HostFixture.h"
#include "acedads.h"
#include "dbarc.h"
#include "dbattr.h"
#include "dbblkref.h"
#include "dbcircle.h"
#include "dbline.h"
#include "dbpl.h"
#include "standin_selection.h"
#include "standin_inputpoint.h"
#include "standin_resbuf.h"
#include "acutads.h"
#include "standin_dbtext.h"

namespace {
// A chain of filter groups; strings and reals by their group code (the type, group 0, as
// RTDXF0, since 0 would end the list).
struct Group {
  // text is used for string groups; number is used for real groups and, truncated to int, for
  // short groups.
  int code;
  const char* text;
  double number;
};
// Each group becomes a one-element list from acutBuildList, ended with RTNONE, and is linked after
// the previous one. A group whose value kind is not string, real or short fails the test and is
// skipped. An empty vector gives a null filter.
resbuf* chain(const std::vector<Group>& groups) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const Group& g : groups) {
    resbuf* rb = nullptr;
    switch (acutRbValueKind(g.code)) {
      case kRbString:
        rb = acutBuildList(g.code == 0 ? RTDXF0 : g.code, T(g.text).GetString(), RTNONE);
        break;
      case kRbReal:
        rb = acutBuildList(g.code, g.number, RTNONE);
        break;
      case kRbShort:
        rb = acutBuildList(g.code, static_cast<int>(g.number), RTNONE);
        break;
      default:
        ADD_FAILURE() << "group " << g.code;
        continue;
    }
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
  }
  return head;
}

class SelectionTest : public HostDrawingTest {
 protected:
  // The polyline names its layer "WALLS" while the layer was added as "Walls". The filters below
  // treat both as one layer.
  void SetUp() override {
    HostDrawingTest::SetUp();
    addLayer(_T("Walls"));
    addLayer(_T("Doors"));
    line = add(onLayer(new AcDbLine({0, 0, 0}, {10, 0, 0}), _T("Walls")));
    circle = add(onLayer(new AcDbCircle({5, 5, 0}, AcGeVector3d::kZAxis, 2), _T("Doors")));
    arc = add(onLayer(new AcDbArc({20, 20, 0}, 1, 0, M_PI), _T("0")));
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 20));
    pl->addVertexAt(1, AcGePoint2d(4, 24));
    polyline = add(onLayer(pl, _T("WALLS")));
  }
  AcDbEntity* onLayer(AcDbEntity* e, const ACHAR* layer) {
    e->setLayer(layer);
    return e;
  }
  // The handles of a set's members, in set order; the set is freed.
  std::vector<AcDbObjectId> members(ads_name ss) {
    std::vector<AcDbObjectId> ids;
    Adesk::Int32 n = 0;
    // Member names are read by index in set order, so the returned ids keep that order.
    EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      acedSSName(ss, i, e);
      AcDbObjectId id;
      acdbGetObjectId(id, e);
      ids.push_back(id);
    }
    acedSSFree(ss);
    return ids;
  }
  // Uses the "X" mode over the whole drawing and releases the filter straight away. On failure no
  // set exists, so an empty vector is returned with nothing to free.
  std::vector<AcDbObjectId> selectAll(const std::vector<Group>& filter) {
    resbuf* f = chain(filter);
    ads_name ss;
    int rc = acedSSGet(_T("X"), nullptr, nullptr, f, ss);
    acutRelRb(f);
    return rc == RTNORM ? members(ss) : std::vector<AcDbObjectId>();
  }
  AcDbObjectId line, circle, arc, polyline;
};

struct FilterRow {
  const char* name;
  std::vector<Group> filter;
  std::vector<int> expected;  // 0 line, 1 circle, 2 arc, 3 polyline
};
void PrintTo(const FilterRow& r, std::ostream* os) {
  *os << r.name;
}

class SelectionFilters : public SelectionTest, public ::testing::WithParamInterface<FilterRow> {};

// Sets keep creation order, so expected lists its entities in that order. For xorOfTwo the line
// matches both operands and is dropped; the polyline matches only the layer and is kept.
TEST_P(SelectionFilters, AllObjectsMatchingTheFilter) {
  const FilterRow& r = GetParam();
  AcDbObjectId all[] = {line, circle, arc, polyline};
  std::vector<AcDbObjectId> expected;
  for (int i : r.expected) expected.push_back(all[i]);
  EXPECT_EQ(selectAll(r.filter), expected);
}

// clang-format off
const FilterRow kFilters[] = {
  {"noFilter", {}, {0, 1, 2, 3}},
  {"oneType", {{0, "CIRCLE", 0}}, {1}},
  {"typeListInOneGroup", {{0, "LINE,ARC", 0}}, {0, 2}},
  {"typeIgnoresCase", {{0, "lwpolyline", 0}}, {3}},
  {"layerWildcard", {{8, "W*", 0}}, {0, 3}},
  {"layerAndType", {{8, "walls", 0}, {0, "LINE", 0}}, {0}},
  {"orOfAnds", {{-4, "<OR", 0}, {-4, "<AND", 0}, {0, "CIRCLE", 0}, {-4, "AND>", 0},
                {-4, "<AND", 0}, {0, "LWPOLYLINE", 0}, {-4, "AND>", 0}, {-4, "OR>", 0}}, {1, 3}},
  {"notOneLayer", {{-4, "<NOT", 0}, {8, "Doors", 0}, {-4, "NOT>", 0}}, {0, 2, 3}},
  {"xorOfTwo", {{-4, "<XOR", 0}, {8, "Walls", 0}, {0, "LINE", 0}, {-4, "XOR>", 0}}, {3}},
  {"radiusAbove", {{-4, ">", 0}, {40, nullptr, 1.5}}, {1}},
  // A polyline's vertex widths are group 40 too.
  {"radiusAtMost", {{-4, "<=", 0}, {40, nullptr, 1.5}}, {2, 3}},
  {"colourByLayer", {{62, nullptr, 256}}, {0, 1, 2, 3}},
  {"negatedWildcard", {{0, "~*LINE*", 0}}, {1, 2}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Filters, SelectionFilters, ::testing::ValuesIn(kFilters),
                         [](const ::testing::TestParamInfo<FilterRow>& i) {
                           return std::string(i.param.name);
                         });

// An unclosed <OR, a <NOT with two operands, a stray AND> and an unknown operator are each
// refused, and none of them leaves a live set behind.
TEST_F(SelectionTest, MalformedFiltersAreRefused) {
  for (auto filter :
       std::vector<std::vector<Group>>{{{-4, "<OR", 0}, {0, "LINE", 0}},
                                       {{-4, "<NOT", 0}, {0, "LINE", 0}, {0, "ARC", 0}, {-4, "NOT>", 0}},
                                       {{-4, "AND>", 0}},
                                       {{-4, "<MAYBE", 0}, {0, "LINE", 0}, {-4, "MAYBE>", 0}}}) {
    SCOPED_TRACE(filter.front().text);
    resbuf* f = chain(filter);
    ads_name ss;
    EXPECT_EQ(acedSSGet(_T("X"), nullptr, nullptr, f, ss), RTERROR);
    acutRelRb(f);
  }
  EXPECT_EQ(standin::liveSelectionSetCount(), 0);
}

// No entity is a table, so acedSSGet makes no set, and the live count shows none was left behind.
TEST_F(SelectionTest, NothingSelectedMakesNoSet) {
  EXPECT_TRUE(selectAll({{0, "ACAD_TABLE", 0}}).empty());
  EXPECT_EQ(standin::liveSelectionSetCount(), 0);
}

TEST_F(SelectionTest, ErasedEntitiesAreNotSelected) {
  ads_name e;
  acdbGetAdsName(e, circle);
  ASSERT_EQ(acdbEntDel(e), RTNORM);
  EXPECT_EQ(selectAll({}), (std::vector<AcDbObjectId>{line, arc, polyline}));
}

// The window (-1,-1)-(11,8) holds the line and the whole circle, which spans 3..7 on both axes.
// The arc and the polyline lie near y=20 and are left out.
TEST_F(SelectionTest, WindowTakesWhatIsInsideCrossingWhatItTouches) {
  ads_point a = {-1, -1, 0}, b = {11, 8, 0};
  ads_name ss;
  ASSERT_EQ(acedSSGet(_T("W"), a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{line, circle}));
  // The crossing box touches the circle's edge and the polyline's middle, not the arc.
  ads_point c = {1, 4, 0}, d = {3.5, 22.5, 0};
  ASSERT_EQ(acedSSGet(_T("C"), c, d, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{circle, polyline}));
  ASSERT_EQ(acedSSGet(_T("_W"), c, d, nullptr, ss), RTERROR);
}

// Two handles on one line find 2. The window -1,19 5,25 adds the polyline. R switches to removal,
// where #ZZZ is reported as not an object, and the empty line ends selection, so "ignored" stays
// unread.
TEST_F(SelectionTest, InteractiveLinesPicksWindowsAndRemoval) {
  CString picks =
      CString(_T("#")) + standin::handleText(line.handle()) + _T(" #") + standin::handleText(arc.handle());
  CStringA first(picks);
  answer({first.GetString(), "W -1,19 5,25", "R", "#ZZZ", "", "ignored"});
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{line, arc, polyline}));
  EXPECT_EQ(unreadAnswers(), 1u);
  EXPECT_NE(printed().find("2 found, 2 total"), std::string::npos) << printed();
  EXPECT_NE(printed().find("1 found, 3 total"), std::string::npos);
  EXPECT_NE(printed().find("Remove objects: #ZZZ"), std::string::npos);
  EXPECT_NE(printed().find("#ZZZ is not an object."), std::string::npos);
}

// Each ALL finds all four entities, and the filter drops the line and the arc. On the second ALL
// the two that pass are already in the set and are reported as duplicates.
TEST_F(SelectionTest, InteractiveFilterAndDuplicatesAreReported) {
  resbuf* f = chain({{0, "CIRCLE,LWPOLYLINE", 0}});
  answer({"ALL", "ALL", ""});
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, f, ss), RTNORM);
  acutRelRb(f);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{circle, polyline}));
  EXPECT_NE(printed().find("4 found, 2 total\n2 were filtered out."), std::string::npos) << printed();
  EXPECT_NE(printed().find("4 found (2 duplicate), 2 total"), std::string::npos) << printed();
}

// *CANCEL* gives RTCAN. An unknown word is reported as invalid, and the empty line after it ends
// with RTERROR; neither leaves a set alive.
TEST_F(SelectionTest, CancelAndEmptyAnswers) {
  answer({"*CANCEL*"});
  ads_name ss;
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
  answer({"nonsense", ""});
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTERROR);
  EXPECT_NE(printed().find("*Invalid selection*"), std::string::npos);
  EXPECT_EQ(standin::liveSelectionSetCount(), 0);
}

// P recalls the previous selection even though that set was freed. L gives the last entity added,
// which is the polyline.
TEST_F(SelectionTest, PreviousAndLast) {
  ads_point a = {-1, -1, 0}, b = {11, 8, 0};
  ads_name ss;
  ASSERT_EQ(acedSSGet(_T("W"), a, b, nullptr, ss), RTNORM);
  acedSSFree(ss);
  ASSERT_EQ(acedSSGet(_T("P"), nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{line, circle}));
  ASSERT_EQ(acedSSGet(_T("L"), nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{polyline}));
}

TEST_F(SelectionTest, NameXDescribesHowItemsWereSelected) {
  CStringA pick(CString(_T("#")) + standin::handleText(circle.handle()));
  answer({pick.GetString(), "W -1,-1 11,1", ""});
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  resbuf* rb = nullptr;
  // Index -1 describes every member. Each member's sublist carries its selection method as the
  // RTSHORT at depth 1: a pick for the circle, a window for the line.
  ASSERT_EQ(acedSSNameX(&rb, ss, -1), RTNORM);
  std::vector<int> methods;
  int depth = 0;
  for (resbuf* r = rb; r; r = r->rbnext) {
    if (r->restype == RTLB) ++depth;
    if (r->restype == RTLE) --depth;
    if (r->restype == RTSHORT && depth == 1) methods.push_back(r->resval.rint);
  }
  acutRelRb(rb);
  EXPECT_EQ(methods, (std::vector<int>{standin::kSelPick, standin::kSelWindow}));
  // The set has two members, so index 2 is out of range.
  EXPECT_EQ(acedSSNameX(&rb, ss, 2), RTERROR);
  acedSSFree(ss);
}

TEST_F(SelectionTest, AddDeleteAndMembership) {
  ads_name e1, e2, ss, same;
  acdbGetAdsName(e1, line);
  acdbGetAdsName(e2, arc);
  // A null entity and a null set make a new, empty set.
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  Adesk::Int32 n = -1;
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(acedSSAdd(e1, ss, same), RTNORM);
  // Adding the line again keeps a single copy, as members() shows below.
  ASSERT_EQ(acedSSAdd(e1, ss, same), RTNORM);
  ASSERT_EQ(acedSSAdd(e2, ss, same), RTNORM);
  EXPECT_EQ(acedSSMemb(e2, ss), RTNORM);
  EXPECT_EQ(acedSSDel(e2, ss), RTNORM);
  EXPECT_EQ(acedSSMemb(e2, ss), RTERROR);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{line}));
  // members() already freed the set, so freeing it again fails.
  EXPECT_EQ(acedSSFree(ss), RTERROR);
  // An entity name is never taken for a set.
  EXPECT_EQ(acedSSLength(e1, &n), RTERROR);
}

// With sub-entity windows on, a nested window gives each entity inside a reference with the
// references above it; blocks nested too deep to keep every entity's references leave the
// references selected, and say so.
class NestedWindowTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Sub-entity window selection is switched on, so W:N windows report nested paths.
    doc->inputPointManager()->turnOnSubentityWindowSelection();
  }
  AcDbObjectId block(const ACHAR* name) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
  // The items are copied out before the set is freed. A failed selection gives an empty list.
  std::vector<standin::SelectedItem> window(double x0, double y0, double x1, double y1) {
    ads_point a = {x0, y0, 0}, b = {x1, y1, 0};
    ads_name ss;
    if (acedSSGet(_T("W:N"), a, b, nullptr, ss) != RTNORM) return {};
    std::vector<standin::SelectedItem> items = *standin::selectionSet(ss);
    acedSSFree(ss);
    return items;
  }
};

// The top reference inserts OUTER, which holds a line and a reference to INNER, and INNER holds
// another line. Every item reports the top reference, and its path lists the innermost entity
// first, e.g. {far, innerRef}.
TEST_F(NestedWindowTest, ReachesEachEntityAlongItsReferences) {
  AcDbObjectId outer = block(_T("OUTER")), inner = block(_T("INNER"));
  AcDbObjectId near = appendTo(outer, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbObjectId innerRef = appendTo(outer, new AcDbBlockReference(AcGePoint3d(0, 1, 0), inner));
  AcDbObjectId far = appendTo(inner, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbObjectId top = addToModelSpace(new AcDbBlockReference(AcGePoint3d::kOrigin, outer));
  using Path = std::vector<AcDbObjectId>;
  std::vector<Path> paths;
  for (const standin::SelectedItem& item : window(-1, -1, 3, 3)) {
    EXPECT_EQ(item.id, top);
    paths.push_back(item.nested);
  }
  EXPECT_EQ(paths, (std::vector<Path>{{near}, {innerRef}, {far, innerRef}}));
}

TEST_F(NestedWindowTest, BlocksTooDeepForTheirPathsLeaveTheReferencesSelected) {
  const int kDepth = 4000;  // paths of 1 + 2 + ... + 4000 references
  // Builds a chain of 4000 anonymous blocks, each holding a reference to the one below, with one
  // line at the bottom. That line lies inside the window (-1,-1)-(2,1).
  AcDbObjectId below = block(_T("*U"));
  appendTo(below, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  for (int i = 1; i < kDepth; ++i) {
    AcDbObjectId holder = block(_T("*U"));
    appendTo(holder, new AcDbBlockReference(AcGePoint3d::kOrigin, below));
    below = holder;
  }
  AcDbObjectId top = addToModelSpace(new AcDbBlockReference(AcGePoint3d::kOrigin, below));
  // Cleared so that the message found below can only come from this selection.
  output.clear();
  std::vector<standin::SelectedItem> items = window(-1, -1, 2, 1);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].id, top);
  EXPECT_TRUE(items[0].nested.empty());
  EXPECT_NE(output.find("Too many objects inside the blocks in the window: the blocks are selected."),
            std::string::npos);
}
}  // namespace
