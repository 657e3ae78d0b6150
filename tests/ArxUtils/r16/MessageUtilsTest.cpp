// Message boxes, support files, the host's file dialog, posted commands and locked layers.
#include "HostFixture.h"
#include "TempPath.h"
#include "r16/MessageUtils.h"
#include "dbline.h"
#include "dbsymtb.h"
#include "standin_filedialog.h"
#include "standin_wintables.h"
#include <filesystem>
#include <fstream>

namespace {

// Empties the message box log before and after each test and clears any scripted file dialog, so
// boxes and dialogs from one test never reach the next.
class MessageUtils : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    standin::clearMessageBoxLog();
  }
  void TearDown() override {
    standin::clearMessageBoxLog();
    standin::setFileDialogDriver(nullptr);
    HostFixture::TearDown();
  }
  // Expects exactly one box. On an empty log it returns a static blank record so the caller's
  // field checks fail plainly instead of indexing an empty log.
  const standin::MessageBoxRecord& onlyBox() {
    static standin::MessageBoxRecord none;
    EXPECT_EQ(standin::messageBoxLog().size(), 1u);
    return standin::messageBoxLog().empty() ? none : standin::messageBoxLog()[0];
  }
};

TEST_F(MessageUtils, ArxErrorBoxAndNothingForSuccess) {
  showArxError(Acad::eOk, _T("ArxUtils.cpp"), 10);
  EXPECT_TRUE(standin::messageBoxLog().empty());
  showArxError(Acad::eKeyNotFound, _T("ArxUtils.cpp"), 42);
  const standin::MessageBoxRecord& box = onlyBox();
  EXPECT_EQ(box.text, "ARX ERROR: " + U(acadErrorStatusText(Acad::eKeyNotFound)) + ". ArxUtils.cpp: 42");
  EXPECT_EQ(box.caption, "Tallyver");
  // Masked with MB_ICONMASK so only the icon bits are compared, whatever buttons the box uses.
  EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(MessageUtils, NotImplementedBox) {
  showNotImplemented(_T("explodeAll"));
  EXPECT_EQ(onlyBox().text, "Not Implemented Yet: explodeAll");
  EXPECT_EQ(onlyBox().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

// The pattern file is written beside a drawing saved into a temporary folder, and findStandardFile
// returns its full path there without any box.
TEST_F(MessageUtils, StandardFileBesideTheDrawingIsFound) {
  std::filesystem::path folder = testTempPath("stdfile");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "norvane.pat") << "*PATTERN\n";
  ASSERT_EQ(db->saveAs(T((folder / "plan.dwg").string().c_str())), Acad::eOk);
  CString path;
  EXPECT_EQ(findStandardFile(_T("norvane.pat"), path), Acad::eOk);
  EXPECT_EQ(U(path), (folder / "norvane.pat").string());
  EXPECT_TRUE(standin::messageBoxLog().empty());

  // A name found nowhere gives eInvalidInput and one warning box quoting the name.
  EXPECT_EQ(findStandardFile(_T("missing.pat"), path), Acad::eInvalidInput);
  EXPECT_EQ(onlyBox().text, "Could not find standard AutoCAD file \"missing.pat\".");
  EXPECT_EQ(onlyBox().type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  std::filesystem::remove_all(folder);
}

// Per these calls, save asks with 3 and open with 2. The first option flag adds 16 and the second
// adds 4, so save with the first gives 19 and open with the second gives 6.
TEST_F(MessageUtils, FileDialogFlagsAndAnswers) {
  standin::FileDialogRequest seen;
  standin::setFileDialogDriver([&](const standin::FileDialogRequest& request) {
    seen = request;
    standin::FileDialogAnswer answer;
    answer.chosen = true;
    answer.path = "/work/out/sheet.dwg";
    return answer;
  });
  CString path;
  EXPECT_EQ(askSaveFileName(_T("Save sheet"), _T("sheet"), _T("dwg"), path, true, false), Acad::eOk);
  EXPECT_EQ(U(path), "/work/out/sheet.dwg");
  EXPECT_FALSE(seen.open);
  EXPECT_EQ(seen.title, "Save sheet");
  EXPECT_EQ(seen.flags, 3u | 16u);
  EXPECT_EQ(askOpenFileName(_T("Open"), nullptr, _T("dwg"), path, false, true), Acad::eOk);
  EXPECT_TRUE(seen.open);
  EXPECT_EQ(seen.flags, 2u | 4u);

  // With no scripted dialog the open call fails with eInvalidInput and the path variable keeps its
  // earlier text.
  standin::setFileDialogDriver(nullptr);
  path = _T("kept");
  EXPECT_EQ(askOpenFileName(_T("Open"), nullptr, _T("dwg"), path, false, false), Acad::eInvalidInput);
  EXPECT_EQ(U(path), "kept");
}

// An empty text posts no input. "_REGEN" is posted once and read back unchanged as the next input
// line.
TEST_F(MessageUtils, CommandStringRunsAsTypedInput) {
  sendCommandString(_T(""));
  CString line;
  EXPECT_FALSE(standin::nextInput(line)) << "an empty text posts nothing";
  sendCommandString(_T("_REGEN"));
  ASSERT_TRUE(standin::nextInput(line));
  EXPECT_EQ(U(line), "_REGEN");
}

// Builds a locked layer with one line on it, and a second line on the drawing's default layer.
TEST_F(MessageUtils, LockedLayer) {
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* locked = new AcDbLayerTableRecord();
  locked->setName(_T("Frozen plan"));
  locked->setIsLocked(true);
  AcDbObjectId lockedId;
  ASSERT_EQ(table->add(lockedId, locked), Acad::eOk);
  locked->close();
  table->close();
  auto* onLocked = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  onLocked->setLayer(lockedId);
  AcDbObjectId lockedLine = addToModelSpace(onLocked);
  AcDbObjectId freeLine = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));

  ads_name name;
  acdbGetAdsName(name, freeLine);
  EXPECT_FALSE(isOnLockedLayer(name, true));
  acdbGetAdsName(name, lockedLine);
  // A locked answer without reporting prints nothing; the same entity with reporting on prints the
  // locked-layer line.
  EXPECT_TRUE(isOnLockedLayer(name, false));
  EXPECT_EQ(output.find("locked layer"), std::string::npos);
  EXPECT_TRUE(isOnLockedLayer(name, true));
  EXPECT_NE(output.find("\nSelected entity is on a locked layer."), std::string::npos);
  // An entity that cannot be opened is left alone as if locked.
  ads_name nobody = {0, 0};
  EXPECT_TRUE(isOnLockedLayer(nobody, false));
}

// The locked-layer tests on their failure paths, each against the line its row gives (none
// where the row gives none).
struct LockedLayerFailure {
  const char* name;
  // Which failure path the test drives, and the answer isOnLockedLayer or isEntityOnLockedLayer
  // must give on it.
  enum { kLayerHeldOpen, kErasedEntity, kNullName } path;
  bool expected;
};
void PrintTo(const LockedLayerFailure& r, std::ostream* os) {
  *os << r.name;
}
// Derives from MessageUtils so the box log and file dialog are cleared around each case.
class LockedLayerFailures : public MessageUtils, public testing::WithParamInterface<LockedLayerFailure> {};

TEST_P(LockedLayerFailures, PrintTheirRowsLine) {
  // An unlocked layer "Busy" with one line on it; the table and record are closed before the line
  // is added.
  AcDbObjectId layerId;
  {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(_T("Busy"));
    ASSERT_EQ(table->add(layerId, layer), Acad::eOk);
    layer->close();
    table->close();
  }
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line->setLayer(layerId);
  AcDbObjectId lineId = addToModelSpace(line);
  std::string expected;
  // A null name answers true, and with reporting on still prints nothing.
  if (GetParam().path == LockedLayerFailure::kNullName) {
    ads_name nobody = {0, 0};
    // Output is cleared just before each call so the final comparison sees only that call's text.
    output.clear();
    EXPECT_EQ(isOnLockedLayer(nobody, true), GetParam().expected);
  } else if (GetParam().path == LockedLayerFailure::kErasedEntity) {
    AcDbObjectId gone = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, gone), Acad::eOk);
    AcDbEntity* erased = nullptr;
    ASSERT_EQ(acdbOpenObject(erased, gone, AcDb::kForWrite), Acad::eOk);
    erased->erase();
    erased->close();
    output.clear();
    EXPECT_EQ(isOnLockedLayer(name, true), GetParam().expected);
  } else {
    // The entity's layer is held open for write elsewhere.
    AcDbObject* held = nullptr;
    // The layer is held open for write while the entity is opened for read. The call answers false
    // and prints one ARX error line with the host's status text and the location text as written.
    ASSERT_EQ(acdbOpenObject(held, layerId, AcDb::kForWrite), Acad::eOk);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, lineId, AcDb::kForRead), Acad::eOk);
    output.clear();
    EXPECT_EQ(isEntityOnLockedLayer(entity, true), GetParam().expected);
    // The entity is closed before the held layer, and both before the output check and teardown.
    entity->close();
    held->close();
    expected = "\nARX ERROR: " + U(acadErrorStatusText(Acad::eWasOpenForWrite)) + ". ArxUtils: 4970";
  }
  // Expected stays empty for the null-name and erased-entity paths, so any printed text fails
  // those cases.
  EXPECT_EQ(output, expected);
}

// clang-format off
const LockedLayerFailure kLockedLayerFailures[] = {
    {"LayerHeldOpen", LockedLayerFailure::kLayerHeldOpen, false},
    {"ErasedEntity", LockedLayerFailure::kErasedEntity, true},
    {"NullName", LockedLayerFailure::kNullName, true},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Paths, LockedLayerFailures, testing::ValuesIn(kLockedLayerFailures),
                         [](const testing::TestParamInfo<LockedLayerFailure>& i) {
                           // Each case is named by its row so a failure names the path that broke.
                           return std::string(i.param.name);
                         });

}  // namespace
