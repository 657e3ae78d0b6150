// The drawing object model over one drawing with external references, layouts, anonymous and
// dynamic blocks: which blocks it lists, their definitions and references, the collectors,
// layer flags, and reading a drawing file.
#include "StringArrayItems.h"
#include "AcadDatabase.h"
#include "fieldcodes/BlockCountCode.h"
#include "BlockDrawing.h"
#include "HostDrawingFixture.h"
#include "TempPath.h"
#include <vector>
#include "standin_dbtext.h"

namespace {

// Builds the test drawing on db(), adds one more block and reads every block once into blocks.
// Each test then only inspects that array or the database.
class DrawingModel : public HostDrawingTest {
 protected:
  void SetUp() override {
    HostDrawingTest::SetUp();
    // CBlockDrawing must fill db() before ReadDrawing, and the XR|INNER record is added between
    // the two so the read sees it.
    drawing = std::make_unique<CBlockDrawing>(db());
    // A block of an external reference's own drawing: never listed.
    addBlockRecord(db(), _T("XR|INNER"), {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
    // An ASSERT failure here stops the test before its body runs.
    ASSERT_EQ(blocks.ReadDrawing(), Acad::eOk);
  }
  // Searches linearly by m_nameCopy, the name an entry is listed under, and returns the first
  // match or nullptr.
  const AcadBlock* block(const char* nameCopy) const {
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i)
      if (U(blocks[i].m_nameCopy) == nameCopy) return &blocks[i];
    return nullptr;
  }
  std::unique_ptr<CBlockDrawing> drawing;
  AcadBlockArray blocks;
};

TEST_F(DrawingModel, ListsNamedBlocksAndDynamicRepresentationsOnly) {
  std::vector<std::string> copies, names;
  for (INT_PTR i = 0; i < blocks.GetSize(); ++i) {
    copies.push_back(U(blocks[i].m_nameCopy));
    names.push_back(U(blocks[i].m_name));
  }
  // Layouts, the plain anonymous block, unloaded and overlaid references, "|" names and the
  // table's block are left out; the two representations of CHAIR take its name.
  EXPECT_EQ(copies, (std::vector<std::string>{"DOOR", "BOX", "TABLEBLK", "ROOM", "Window1", "Layer2", "CHAIR",
                                              "XR", "*U2", "*U3"}));
  // The last entry, *U3, is a representation of CHAIR, so its m_name is CHAIR while its m_nameCopy
  // stays *U3.
  EXPECT_EQ(names.back(), "CHAIR");
  CStringArrayEx listed;
  // CollectBlockNames gives the 10 entries minus the two representations: 8 names.
  blocks.CollectBlockNames(listed);
  EXPECT_EQ(items(listed), (std::vector<std::string>{"DOOR", "BOX", "TABLEBLK", "ROOM", "Window1", "Layer2",
                                                     "CHAIR", "XR"}));
  EXPECT_EQ(block("XR")->m_fromExternalReference, 1);
  // *U2 counts as a dynamic block's representation, not as an anonymous block.
  EXPECT_EQ(block("*U2")->m_anonymous, 0);
  // m_drawing is empty when blocks are read from the open database and holds the path when they
  // are read from a file.
  EXPECT_TRUE(block("DOOR")->m_drawing.IsEmpty());
}

TEST_F(DrawingModel, DefinitionsStartWithTheReferenceProperties) {
  const AcadAttributeDefArray& defs = block("DOOR")->m_definitions;
  // 9 definitions: the 8 reference properties at indices 0 to 7, ending with Layer, then the real
  // attribute SIZE.
  ASSERT_EQ(defs.GetSize(), 9);
  EXPECT_EQ(U(defs[0].m_tag), "X insertion point");
  EXPECT_EQ(U(defs[7].m_tag), "Layer");
  EXPECT_EQ(defs[7].m_blockRefProperty, 1);
  EXPECT_EQ(defs[7].m_real, 0);
  EXPECT_EQ(U(defs[8].m_tag), "SIZE");
  EXPECT_EQ(U(defs[8].m_prompt), "Door size");
  EXPECT_EQ(defs[8].m_real, 1);
  // FindByTag ignores case and returns the index, or -1 when the tag is absent.
  EXPECT_EQ(defs.FindByTag(_T("size")), 8);
  EXPECT_EQ(defs.FindByTag(_T("COLOR")), -1);
  EXPECT_EQ(block("DOOR")->m_hasAttributeDefinitions, 1);
}

TEST_F(DrawingModel, AnonymousRepresentationsDefineTheDynamicProperties) {
  const AcadBlock* rep = block("*U2");
  ASSERT_NE(rep, nullptr);
  std::vector<std::string> tags;
  // The loop starts at 8 to pass over the eight reference properties that begin every definition
  // list.
  for (INT_PTR i = 8; i < rep->m_definitions.GetSize(); ++i) tags.push_back(U(rep->m_definitions[i].m_tag));
  // The point property has no text and is passed over.
  EXPECT_EQ(tags, (std::vector<std::string>{"Width", "Label", "Legs", "Serial"}));
  EXPECT_EQ(rep->m_definitions[8].m_invisible, 1);  // shown
  ASSERT_EQ(rep->m_references.GetSize(), 2);
  const AcadBlockRef& ref = rep->m_references[0];
  ASSERT_EQ(ref.m_attributes.GetSize(), 4);
  EXPECT_EQ(U(ref.m_attributes[0].GetValue()), "20");
  EXPECT_EQ(U(ref.m_attributes[1].GetValue()), "std");
  EXPECT_EQ(U(ref.m_attributes[3].GetValue()), "100");
  // Defaults only: the block itself has the properties on its reference, not as definitions.
  const AcadBlock* chair = block("CHAIR");
  // Only the 8 reference properties: CHAIR's dynamic properties reach it through its reference's
  // attributes instead.
  EXPECT_EQ(chair->m_definitions.GetSize(), 8);
  ASSERT_EQ(chair->m_references.GetSize(), 1);
  EXPECT_EQ(U(chair->m_references[0].m_attributes[0].GetTag()), "Width");
  EXPECT_EQ(U(chair->m_references[0].m_attributes[0].GetValue()), "10");
}

TEST_F(DrawingModel, ReferencesAreTheDirectOnesWithPlacementAndLayer) {
  const AcadBlockRefArray& refs = block("DOOR")->m_references;
  // i1 and i2 inside TABLEBLK, d1 to d3 in model space, p1 in paper space.
  ASSERT_EQ(refs.GetSize(), 6);
  EXPECT_EQ(U(refs[2].m_handle), U(standin::handleText(drawing->d1.handle())));
  EXPECT_EQ(U(refs[2].m_layer.m_name), "L1");
  EXPECT_DOUBLE_EQ(refs[3].m_position.x, 5);
  EXPECT_DOUBLE_EQ(refs[3].m_scale.sx, 1);
  EXPECT_EQ(U(refs[3].m_attributes[0].GetTag()), "SIZE");
  EXPECT_EQ(U(refs[3].m_attributes[0].GetValue()), "9.5");
  EXPECT_EQ(block("TABLEBLK")->m_references.GetSize(), 4);
}

TEST_F(DrawingModel, CollectorsListEachTagAndValueOnce) {
  CStringArrayEx tags, all, values, widths;
  // With false the 8 reference properties are left out, leaving 5 tags. With true they come first,
  // giving 5 + 8 = 13.
  blocks.CollectAttributeTags(tags, false);
  EXPECT_EQ(items(tags), (std::vector<std::string>{"SIZE", "Width", "Label", "Legs", "Serial"}));
  blocks.CollectAttributeTags(all, true);
  ASSERT_EQ(all.GetSize(), 13);
  EXPECT_EQ(U(all[0]), "X insertion point");
  // The tag is matched without regard to case, and a value shared by several references appears
  // once.
  blocks.CollectAttributeValues(_T("size"), values);
  EXPECT_EQ(items(values), (std::vector<std::string>{"10", "20", "9.5", "Wide"}));
  blocks.CollectAttributeValues(_T("WIDTH"), widths);
  EXPECT_EQ(items(widths), (std::vector<std::string>{"10", "20", "30"}));
}

TEST_F(DrawingModel, LayerFlagsAndAMissingLayer) {
  AcDbLayerTableRecord* layer = nullptr;
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  // L2 is opened for write through the table, and the table is closed before the layer is changed.
  ASSERT_EQ(table->getAt(_T("L2"), layer, AcDb::kForWrite), Acad::eOk);
  table->close();
  ASSERT_NE(layer, nullptr);
  layer->setIsFrozen(true);
  layer->setIsLocked(true);
  layer->close();
  AcadLayer flags;
  AcadLayer::ReadFlags(_T("L2"), flags, db());
  EXPECT_EQ(flags.m_frozen, 1);
  EXPECT_EQ(flags.m_locked, 1);
  EXPECT_EQ(flags.m_off, 0);

  AcadLayer missing;
  // Clearing first means the check below finds only what the read of the missing layer printed.
  clearPrinted();
  AcadLayer::ReadFlags(_T("NOPE"), missing, db());
  // The name is kept even though no layer has it, and every flag stays 0.
  EXPECT_EQ(U(missing.m_name), "NOPE");
  EXPECT_EQ(missing.m_frozen + missing.m_off + missing.m_locked, 0);
  EXPECT_NE(printed().find("AcadDatabase: 92"), std::string::npos) << printed();
  AcadLayer untouched;
  // An empty name or a null database leaves the AcadLayer untouched, so its name stays empty.
  AcadLayer::ReadFlags(_T(""), untouched, db());
  AcadLayer::ReadFlags(_T("L1"), untouched, nullptr);
  EXPECT_TRUE(untouched.m_name.IsEmpty());
}

TEST_F(DrawingModel, ReadsADrawingFileOrLeavesTheArrayAsItWas) {
  ScopedTempDir dir("acaddatabase");
  CString path = T((dir.path() + "/blocks.dwg").c_str());
  // Saving the fixture's database gives a file with exactly the same blocks for the file read to
  // compare against.
  ASSERT_EQ(db()->saveAs(path), Acad::eOk);
  AcadBlockArray fromFile;
  ASSERT_EQ(fromFile.ReadDrawing(path), Acad::eOk);
  ASSERT_EQ(fromFile.GetSize(), blocks.GetSize());
  EXPECT_EQ(fromFile[0].m_drawing, path);
  CStringArrayEx widths;
  fromFile.CollectAttributeValues(_T("width"), widths);
  EXPECT_EQ(items(widths), (std::vector<std::string>{"10", "20", "30"}));

  // A failed read leaves the array holding what the previous read left in it.
  EXPECT_NE(fromFile.ReadDrawing(path + _T(".missing")), Acad::eOk);
  EXPECT_EQ(fromFile.GetSize(), blocks.GetSize());
}

}  // namespace

namespace {
TEST(BlockCountWindowOption, CornersReadBackExactly) {
  CString option =
      buildBlockCountWindowOption(_T("1F"), AcGePoint3d(1234567.8, -0.1, 0), AcGePoint3d(1e-7, 2.5, 1.0 / 3));
  // The corners are separated by ':' and their coordinates by ','. Each number is printed with
  // just enough digits to read back exactly: 1e-7 gives 1e-07, and 1.0/3 gives 0.3333333333333333.
  EXPECT_EQ(U(option), " \\Space(1F) \\Window(1234567.8,-0.1,0:1e-07,2.5,0.3333333333333333)");
}
}  // namespace
