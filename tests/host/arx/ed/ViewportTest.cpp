// The editor's current viewport: none in model space; in paper space the viewport entity made
// current, until it is erased; only a paper-space viewport of the working drawing can be.
#include "HostDrawingFixture.h"
#include "aced.h"
#include "dbents.h"

namespace {
// Each test gets its own drawing through HostDrawingTest, whose db() is used here for the tilemode
// switch and to find the model-space and paper-space blocks.
class CurrentViewport : public HostDrawingTest {
 protected:
  // Creates a viewport with a view direction other than the default Z axis, so the test can read
  // that direction back later, then adds it to the given space's block and returns its id.
  AcDbObjectId addViewport(AcDbObjectId space) {
    auto* viewport = new AcDbViewport();
    viewport->setViewDirection(AcGeVector3d(0, -1, 1));
    return add(viewport, space);
  }
  // Opens the viewport for read, passes it to acedSetCurrentVPort and closes it whether or not
  // that call succeeded. If the open fails, its error is returned and nothing is made current.
  Acad::ErrorStatus makeCurrent(AcDbObjectId id) {
    AcDbViewport* viewport = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(viewport, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = acedSetCurrentVPort(viewport);
    viewport->close();
    return es;
  }
};

TEST_F(CurrentViewport, PaperSpaceViewportIsCurrentUntilErased) {
  const AcDbObjectId viewport = addViewport(db()->paperSpaceId());
  EXPECT_EQ(makeCurrent(viewport), Acad::eNotApplicable);  // model space has no viewport entity
  // Turning tilemode off switches to paper space, and no viewport is current until one is set.
  db()->setTilemode(false);
  EXPECT_TRUE(acedGetCurViewportObjectId().isNull());
  ASSERT_EQ(makeCurrent(viewport), Acad::eOk);
  EXPECT_EQ(acedGetCurViewportObjectId(), viewport);
  {
    ReadOpen<AcDbViewport> open(viewport);
    EXPECT_TRUE(open->viewDirection().isEqualTo(AcGeVector3d(0, -1, 1)));
  }
  // Turning tilemode on hides the current viewport. Turning it off again brings back the same
  // viewport rather than leaving none current.
  db()->setTilemode(true);
  EXPECT_TRUE(acedGetCurViewportObjectId().isNull());
  db()->setTilemode(false);
  EXPECT_EQ(acedGetCurViewportObjectId(), viewport);
  AcDbEntity* entity = nullptr;
  // Erasing the current viewport entity clears the current id while paper space stays active.
  ASSERT_EQ(acdbOpenObject(entity, viewport, AcDb::kForWrite), Acad::eOk);
  entity->erase();
  entity->close();
  EXPECT_TRUE(acedGetCurViewportObjectId().isNull());
}

TEST_F(CurrentViewport, ModelSpaceViewportAndNoDirectionAreRefused) {
  db()->setTilemode(false);
  // A viewport in model space is refused with eInvalidInput, even while paper space is active.
  EXPECT_EQ(makeCurrent(addViewport(db()->modelSpaceId())), Acad::eInvalidInput);
  AcDbViewport viewport;
  // A viewport that belongs to no database is refused with eNotInDatabase.
  EXPECT_EQ(acedSetCurrentVPort(&viewport), Acad::eNotInDatabase);
  EXPECT_EQ(acedSetCurrentVPort(nullptr), Acad::eNullObjectPointer);
  // A zero view direction is rejected and leaves the default Z-axis direction in place.
  EXPECT_EQ(viewport.setViewDirection(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
  EXPECT_TRUE(viewport.viewDirection().isEqualTo(AcGeVector3d::kZAxis));
}
}  // namespace
