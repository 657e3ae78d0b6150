// The Field dialog with the product's hook registered, run on a small drawing with the
// plug-in's resources, and an area evaluator that the tests control.
#pragma once
#include "tchar_test.h"
#include "AcFdEval.h"
#include "AsdkCustomOptionDialogHook.h"
#include "AsdkFieldOptionDialog.h"
#include "HostDrawingFixture.h"
#include "standin_win.h"
#include "TallyverGlobals.h"
#include "dbfield.h"
#include "resources/acadres.h"
#include "standin_dialogs.h"
#include "standin_wintables.h"
#include <functional>
#include "standin_dbtext.h"
#include "PluginResources.h"

using namespace standin;

// The system language for one test (the plug-in's texts follow it).
class ScopedLanguage {
 public:
  explicit ScopedLanguage(LANGID lang) { setSystemLanguage(lang); }
  ~ScopedLanguage() { setSystemLanguage(1033); }
};

inline HMODULE pluginResources() {
  return pluginResourceModule();
}

// The area page as it opens on a new drawing: no objects, the drawing's decimal units.
#ifdef TALLYVER_R16
inline const char* const kEmptyAreaCode = "%<\\AcArea Object() \\f \"%lu2\">%";
#else
inline const char* const kEmptyAreaCode = "%<\\AcArea Object(<>) \\f \"%lu2\">%";
#endif

// An area and length evaluator that reports a set status, or 12.5 with the object list as its data.
class AreaEvaluator : public AcFdFieldEvaluator {
 public:
  static int status;
  const ACHAR* evaluatorId() const override { return _T("AcArea"); }
  Acad::ErrorStatus evaluate(AcDbField* field, int, AcDbDatabase*, AcFdFieldResult* result) override {
    if (status) return result->setEvaluationStatus(status);
    CString code = standin::fieldCode(field, AcDbField::kFieldCode);
    const int from = code.Find(_T("Object"));
    const int to = code.Find(_T(')'), from);
    AcValue data(code.Mid(from, to - from + 1));
    field->setData(CString(field->evaluatorId()) + _T(" Data"), &data);
    AcValue value(12.5);
    return result->setFieldValue(&value);
  }
};
inline int AreaEvaluator::status = 0;

class AreaLoader : public AcFdFieldEvaluatorLoader {
 public:
  AcFdFieldEvaluator* getEvaluator(const ACHAR* id) override {
    return CString(id).CompareNoCase(_T("AcArea")) == 0 || CString(id).CompareNoCase(_T("AcLength")) == 0
               ? &evaluator
               : nullptr;
  }
  AcFdFieldEvaluator* findEvaluator(AcDbField*, const ACHAR*& id) override { return getEvaluator(id); }
  AreaEvaluator evaluator;
};

class ScopedAreaEvaluator {
 public:
  explicit ScopedAreaEvaluator(bool loaded) : m_loaded(loaded) {
    if (m_loaded) acdbGetFieldEngine()->registerEvaluatorLoader(&m_loader);
  }
  ~ScopedAreaEvaluator() {
    if (m_loaded) acdbGetFieldEngine()->unregisterEvaluatorLoader(&m_loader);
  }

 private:
  bool m_loaded;
  AreaLoader m_loader;
};

class FieldDialogTestBase : public HostDrawingTest {
 protected:
  void SetUp() override {
    HostDrawingTest::SetUp();
    m_previousModule = g_moduleInstance;
    g_moduleInstance = pluginResources();
    AcFdUiGetFieldManager()->RegisterFieldDialogHook(&hook);
    clearMessageBoxLog();
  }
  void TearDown() override {
    AcFdUiGetFieldManager()->UnregisterFieldDialogHook(&hook);
    setDialogDriver(nullptr);
    setMessageBoxHandler(nullptr);
    g_moduleInstance = m_previousModule;
    HostDrawingTest::TearDown();
  }
  // Runs the Field dialog (editing the field when one is given) with the driver on it.
  INT_PTR run(std::function<void(CAcFdUiFieldDialog&)> drive, AcDbField* edit = nullptr) {
    setDialogDriver([this, drive](CDialog& d) {
      if (auto* fieldDialog = dynamic_cast<CAcFdUiFieldDialog*>(&d))
        drive(*fieldDialog);
      else if (nested)
        nested(d);
    });
    AcDbField* field = edit;
    INT_PTR result = AcFdUiInvokeFieldDialog(field, edit != nullptr, db());
    if (field != edit) delete field;
    return result;
  }
  static UINT currentField(const CAcFdUiFieldDialog& d) {
    UINT id = 0;
    d.GetCurrentField(&id);
    return id;
  }

  AsdkCustomOptionDialogHook hook;
  // Answers the dialogs that a page opens (additional format, object filter).
  std::function<void(CDialog&)> nested;

 private:
  HINSTANCE m_previousModule = nullptr;
};
