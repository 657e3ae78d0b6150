// Setters of objects opened only for read refuse with eNotOpenForWrite and change nothing;
// they used to change the object and report success.
#include "HostDrawingFixture.h"
#include <functional>
#include "standin_dbtext.h"

namespace {
// make builds a fresh entity, set calls one setter on it while it is open only for read, and
// unchanged checks that the value make gave it is still stored.
struct ReadOnlySetterRow {
  const char* name;
  std::function<AcDbEntity*()> make;
  std::function<Acad::ErrorStatus(AcDbEntity*)> set;
  std::function<bool(const AcDbEntity*)> unchanged;
};
void PrintTo(const ReadOnlySetterRow& r, std::ostream* os) {
  *os << r.name;
}

// Text at (1, 2, 0) with height 3; these values are what the unchanged checks compare against.
AcDbText* text() {
  return new AcDbText(AcGePoint3d(1, 2, 0), _T("t"), AcDbObjectId::kNull, 3);
}
AcDbMText* mtext() {
  auto* m = new AcDbMText();
  m->setLocation(AcGePoint3d(1, 2, 0));
  m->setTextHeight(3);
  m->setWidth(10);
  return m;
}
const AcDbText* asText(const AcDbEntity* e) {
  return AcDbText::cast(e);
}
const AcDbMText* asMText(const AcDbEntity* e) {
  return AcDbMText::cast(e);
}

// clang-format off
const ReadOnlySetterRow kSetters[] = {
  {"colorIndex", text, [](AcDbEntity* e) { return e->setColorIndex(1); },
   [](const AcDbEntity* e) { return e->colorIndex() == 256; }},
  {"textPosition", text, [](AcDbEntity* e) { return AcDbText::cast(e)->setPosition(AcGePoint3d(9, 9, 9)); },
   [](const AcDbEntity* e) { return asText(e)->position().isEqualTo(AcGePoint3d(1, 2, 0)); }},
  {"textHeight", text, [](AcDbEntity* e) { return AcDbText::cast(e)->setHeight(7); },
   [](const AcDbEntity* e) { return asText(e)->height() == 3; }},
  {"mtextLocation", mtext, [](AcDbEntity* e) { return AcDbMText::cast(e)->setLocation(AcGePoint3d(9, 9, 9)); },
   [](const AcDbEntity* e) { return asMText(e)->location().isEqualTo(AcGePoint3d(1, 2, 0)); }},
  {"mtextHeight", mtext, [](AcDbEntity* e) { return AcDbMText::cast(e)->setTextHeight(7); },
   [](const AcDbEntity* e) { return asMText(e)->textHeight() == 3; }},
  {"mtextWidth", mtext, [](AcDbEntity* e) { return AcDbMText::cast(e)->setWidth(7); },
   [](const AcDbEntity* e) { return asMText(e)->width() == 10; }},
};
// clang-format on

class ReadOnlySetter : public HostDrawingTest, public ::testing::WithParamInterface<ReadOnlySetterRow> {};

// The read-only open lives in its own scope so that it is closed before the entity is opened again
// to check what was stored.
TEST_P(ReadOnlySetter, RefusesAndKeepsTheValue) {
  const ReadOnlySetterRow& r = GetParam();
  AcDbObjectId id = add(r.make());
  {
    ReadOpen<AcDbEntity> open(id);
    ASSERT_EQ(open.status(), Acad::eOk);
    EXPECT_EQ(r.set(open.get()), Acad::eNotOpenForWrite);
  }
  ReadOpen<AcDbEntity> again(id);
  EXPECT_TRUE(r.unchanged(again.get()));
}

INSTANTIATE_TEST_SUITE_P(Entities, ReadOnlySetter, ::testing::ValuesIn(kSetters),
                         [](const ::testing::TestParamInfo<ReadOnlySetterRow>& i) {
                           return std::string(i.param.name);
                         });

using WriteStateTest = HostDrawingTest;

// Both setLayer forms, by name and by id, are refused, and the entity stays on layer "0".
TEST_F(WriteStateTest, LayerOfAReadOnlyEntityStays) {
  AcDbObjectId other = addLayer(_T("OTHER"));
  AcDbObjectId id = add(text());
  {
    ReadOpen<AcDbEntity> open(id);
    EXPECT_EQ(open->setLayer(_T("OTHER")), Acad::eNotOpenForWrite);
    EXPECT_EQ(open->setLayer(other), Acad::eNotOpenForWrite);
  }
  ReadOpen<AcDbEntity> again(id);
  EXPECT_STREQ(standin::layerName(again.get()), _T("0"));
}

// The setters' return values are not checked here; only the stored flags and the color, which
// stays at 7, have to show that nothing changed.
TEST_F(WriteStateTest, LayerFlagsOfAReadOnlyLayerStay) {
  AcDbObjectId layer = addLayer(_T("OTHER"));
  {
    ReadOpen<AcDbLayerTableRecord> open(layer);
    ASSERT_EQ(open.status(), Acad::eOk);
    open->setIsOff(true);
    open->setIsFrozen(true);
    open->setIsLocked(true);
    open->setColorIndex(5);
  }
  ReadOpen<AcDbLayerTableRecord> again(layer);
  EXPECT_FALSE(again->isOff());
  EXPECT_FALSE(again->isFrozen());
  EXPECT_FALSE(again->isLocked());
  EXPECT_EQ(again->colorIndex(), 7);
}
}  // namespace
