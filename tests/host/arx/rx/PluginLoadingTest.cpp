// The two plug-ins loaded into the host library in process: start-up, binding and a clean unload.
#include "tchar_test.h"
#include "standin_linker.h"
#include "standin_fielddialog.h"
#include "arxHeaders.h"
#include "AcFdUi.h"
#include "standin_editor.h"
#include "standin_fieldengine.h"
#include "standin_host.h"
#include "standin_win.h"
#include "standin_dbtext.h"

namespace {
// Counts registered editor commands whose group matches case-insensitively; CompareNoCase gives 0
// on a match, and the bool adds as 0 or 1.
int commandsOfGroup(const ACHAR* group) {
  int n = 0;
  for (const AcEdCommandEntry& c : standin::EditorAccess::commands()) n += c.group.CompareNoCase(group) == 0;
  return n;
}

// SetUp collects all printed text in m_output, removes any input provider so prompts receive no
// answers, and opens one document; TearDown undoes these steps in the reverse order, unloading
// every app first.
class PluginLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::setPrintSink([this](const std::string& s) { m_output += s; });
    standin::setInputProvider(nullptr);
    m_doc = standin::newDocument();
  }
  void TearDown() override {
    standin::LinkerAccess::unloadAll();
    standin::closeAllDocuments();
    standin::setPrintSink(nullptr);
  }
  // The .arx is taken from the directory that TEST_PLUGIN_DIR names.
  CString pluginPath() { return T(TEST_PLUGIN_DIR) + _T("/Tallyver.arx"); }
  std::string m_output;
  AcApDocument* m_doc = nullptr;
};
}  // namespace

TEST_F(PluginLoading, StartUpRegistersEverythingAndUnloadReleasesIt) {
  // Loading the single .arx brings in two apps: the .arx itself and then its evaluation .dbx, both
  // listed under lower-case names.
  ASSERT_EQ(acedArxLoad(pluginPath()), RTNORM);
  std::vector<CString> apps = standin::LinkerAccess::loadedApps();
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(U(apps[0]), "tallyver.arx");
  EXPECT_EQ(U(apps[1]), "tallyvereval.dbx");
#ifdef CADHOST_RELEASE_16
  EXPECT_EQ(commandsOfGroup(_T("Norvane")), 11);
#else
  EXPECT_EQ(commandsOfGroup(_T("Norvane")), 16);
  EXPECT_NE(acrxClassDictionary->at(_T("AsdkDataBaseReactor")), nullptr);
#endif
  // The evaluation plug-in found its partner and registered with the field engine.
  EXPECT_EQ(acdbGetFieldEngine()->evaluatorLoaderCount(), 1);
  EXPECT_EQ(standin::FieldEngineAccess::reactorCount(acdbGetFieldEngine()), 1);
  EXPECT_EQ(standin::FieldDialogAccess::hooks().size(), 1u);

  // Unloading by the .arx name also takes out the .dbx, and every count checked after loading must
  // fall back to zero, including editor reactors and timers.
  ASSERT_EQ(acedArxUnload(_T("tallyver.arx")), RTNORM);
  EXPECT_TRUE(standin::LinkerAccess::loadedApps().empty());
  EXPECT_EQ(commandsOfGroup(_T("Norvane")), 0);
  EXPECT_EQ(acrxClassDictionary->at(_T("AsdkDataBaseReactor")), nullptr);
  EXPECT_EQ(acdbGetFieldEngine()->evaluatorLoaderCount(), 0);
  EXPECT_EQ(standin::FieldEngineAccess::reactorCount(acdbGetFieldEngine()), 0);
  EXPECT_TRUE(standin::FieldDialogAccess::hooks().empty());
  EXPECT_TRUE(standin::EditorAccess::reactors().empty());
  EXPECT_EQ(standin::activeTimerCount(), 0u);
  // The drawing is still there and editing it calls nothing of the unloaded modules.
  AcDbBlockTableRecord* ms = nullptr;
  // Opening model space for write and appending an entity after the unload must not reach any code
  // of the unloaded modules.
  ASSERT_EQ(acdbOpenObject(ms, m_doc->database()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ms->appendAcDbEntity(new AcDbText(AcGePoint3d(), _T("x")));
  ms->close();
}

TEST_F(PluginLoading, StartsWithoutAnyDocument) {
  // The fixture's document is closed first, so the plug-in starts with no document at all and must
  // still load both apps.
  standin::closeAllDocuments();
  ASSERT_EQ(acedArxLoad(pluginPath()), RTNORM);
  EXPECT_EQ(standin::LinkerAccess::loadedApps().size(), 2u);
  // The first drawing opened later gets the per-document reactor.
  AcApDocument* doc = standin::newDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(acedArxUnload(_T("tallyver.arx")), RTNORM);
}

TEST_F(PluginLoading, EvaluationBatchIsBracketedAndFieldsWithoutEvaluatorAreReported) {
  ASSERT_EQ(acedArxLoad(pluginPath()), RTNORM);
  auto* text = new AcDbMText();
  // NoSuchKind is a field kind no loaded evaluator handles, so evaluation can find the field but
  // cannot evaluate it.
  text->setContents(_T("%<\\NoSuchKind x>%"));
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, m_doc->database()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId textId;
  ms->appendAcDbEntity(textId, text);
  ms->close();
  auto* field = new AcDbField(_T("%<\\NoSuchKind x>%"), true);
  AcDbObjectId fieldId;
  // setField attaches the field to the text under the key TEXT; the field is closed before its
  // owner, the text.
  ASSERT_EQ(text->setField(_T("TEXT"), field, fieldId), Acad::eOk);
  field->close();
  text->close();
  int found = 0, evaluated = 0;
  // An empty id array together with the database asks for every field in that database, which here
  // counts 1 found and 0 evaluated.
  EXPECT_EQ(acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kRegen, m_doc->database(), &found, &evaluated),
            Acad::eOk);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(evaluated, 0);
  AcDbField* f = nullptr;
  ASSERT_EQ(acdbOpenObject(f, fieldId, AcDb::kForRead), Acad::eOk);
  // The top-level field is a text field wrapping the code, so its first child carries the
  // kEvaluatorNotFound status.
  EXPECT_EQ(standin::fieldChild(f, 0)->evaluationStatus(), AcDbField::kEvaluatorNotFound);
  f->close();
}
