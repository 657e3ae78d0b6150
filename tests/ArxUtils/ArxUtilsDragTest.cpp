// Dragging entities into place: accepted, cancelled, an empty set, a user coordinate system,
// and where the preview shows the entities.
#include "HostFixture.h"
#include "ArxUtils.h"
#include "acedads.h"
#include "dbline.h"
#include "gemat3d.h"
#include "standin_selection.h"

namespace {

// Checks dragging entities into place by feeding text answers to the drag prompt through the
// fixture's input queue, where "*CANCEL*" cancels the drag. Each test adds a line from (1,1,0) to
// (2,1,0) and reads its start point back to see where it landed. startOf gives (-999,-999,-999)
// when the line cannot be opened, and no expected point matches that. Tests compare the live
// selection set count before and after the call, so a set that is left unfreed shows up as a
// difference.
class DragIntoPlace : public HostFixture {
 protected:
  AcDbObjectId addLine() { return addToModelSpace(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0))); }
  AcGePoint3d startOf(AcDbObjectId id) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(-999, -999, -999);
    AcGePoint3d p = line->startPoint();
    line->close();
    return p;
  }
};

TEST_F(DragIntoPlace, AcceptedDragMovesFromBasePointToThePointGiven) {
  AcDbObjectId id = addLine();
  input.push_back(_T("10,5"));
  int before = standin::liveSelectionSetCount();
  // The base point (1,1,0) and the picked (10,5) give a move of (9,4,0), so the start point ends
  // at (10,5,0).
  EXPECT_EQ(dragEntityIntoPlace(id, _T("Specify position: "), AcGePoint3d(1, 1, 0)), RTNORM);
  EXPECT_TRUE(startOf(id).isEqualTo(AcGePoint3d(10, 5, 0)));
  EXPECT_EQ(standin::liveSelectionSetCount(), before) << "the set is freed";
  // The preview showed the line where it landed, not moved by the cursor's coordinates.
  const standin::DragPreview& preview = standin::lastDragPreview();
  ASSERT_TRUE(preview.shown);
  // The preview matrix holds the same (9,4,0) translation, and the previewed entity's extents
  // start at (10,5,0), the moved start point.
  EXPECT_TRUE(preview.matrix.translation().isEqualTo(AcGeVector3d(9, 4, 0)));
  ASSERT_EQ(preview.entities.size(), 1u);
  EXPECT_TRUE(preview.entities[0].second.minPoint().isEqualTo(AcGePoint3d(10, 5, 0)));
}

TEST_F(DragIntoPlace, PointGivenInTheUserSystemLandsInWorldCoordinates) {
  AcDbObjectId id = addLine();
  // The UCS is shifted by 100 in x, so the picked (10,5) becomes (110,5,0) in world coordinates,
  // and the start point lands there.
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0))), Acad::eOk);
  input.push_back(_T("10,5"));
  EXPECT_EQ(dragEntityIntoPlace(id, _T("Specify position: "), AcGePoint3d(1, 1, 0)), RTNORM);
  EXPECT_TRUE(startOf(id).isEqualTo(AcGePoint3d(110, 5, 0)));
}

TEST_F(DragIntoPlace, CancelledDragErasesTheEntities) {
  AcDbObjectId id = addLine();
  input.push_back(_T("*CANCEL*"));
  int before = standin::liveSelectionSetCount();
  // Cancelling returns RTCAN and erases the entity rather than leaving it where it was.
  EXPECT_EQ(dragEntityIntoPlace(id, _T("Specify position: "), AcGePoint3d(1, 1, 0)), RTCAN);
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(standin::liveSelectionSetCount(), before);
}

TEST_F(DragIntoPlace, EmptySetIsFreedAndRefused) {
  ads_name empty;
  // Calling acedSSAdd with no entity and no existing set creates a new, empty set.
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, empty), RTNORM);
  int before = standin::liveSelectionSetCount();
  // An empty set returns -1 without prompting, so the input stays unread. The set count drops by
  // one because the helper frees the set it was handed.
  EXPECT_EQ(dragMoveSelection(empty, _T("Specify position: "), AcGePoint3d()), -1);
  EXPECT_EQ(standin::liveSelectionSetCount(), before - 1);
  EXPECT_TRUE(input.empty());
}

}  // namespace
