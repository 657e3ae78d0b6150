// The working-database scope: the drawing before comes back when the scope ends, whether it ends
// normally, by an exception, or inside another such scope.
#include "HostFixture.h"
#include "WorkingDatabase.h"
#include <stdexcept>

namespace {

class WorkingDatabase : public HostFixture {
 protected:
  static AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }
};

TEST_F(WorkingDatabase, PreviousDrawingIsBackOnEveryWayOut) {
  AcDbDatabase* before = working();
  AcDbDatabase side(false, true), inner(false, true);
  {
    CWorkingDatabaseScope scope(&side);
    EXPECT_EQ(working(), &side);
    {
      CWorkingDatabaseScope nested(&inner);
      EXPECT_EQ(working(), &inner);
    }
    EXPECT_EQ(working(), &side);
  }
  EXPECT_EQ(working(), before);
  try {
    CWorkingDatabaseScope scope(&side);
    throw std::runtime_error("cancelled");
  } catch (const std::runtime_error&) {
    EXPECT_EQ(working(), before);
  }
}

}  // namespace
