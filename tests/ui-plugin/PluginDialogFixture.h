// A drawing with the plug-in's resources current, its settings in a registry of the test's own
// and its message boxes recorded and answered in turn, for tests that drive a plug-in dialog.
#pragma once
#include "fielddialog/FieldDialogFixture.h"
#include "HostFixture.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "TempPath.h"
#include "registry_fixture.h"
#include <deque>
#include <string>
#include <vector>

class PluginDialogFixture : public HostFixture {
 protected:
  explicit PluginDialogFixture(const char* folder) : m_temp(folder) {}
  void SetUp() override {
    HostFixture::SetUp();
    standin::setRegistryFile(m_temp.path() + "/registry.json");
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    m_previousModule = g_moduleInstance;
    g_moduleInstance = pluginResources();
    clearMessageBoxLog();
    setMessageBoxHandler([this](const MessageBoxRecord& box) {
      boxes.push_back(box.text);
      checkMessageBox(box);
      if (answers.empty()) return defaultMessageBoxAnswer(box.type);
      int answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  void TearDown() override {
    setDialogDriver(nullptr);
    setMessageBoxHandler(nullptr);
    g_moduleInstance = m_previousModule;
    CRegistry::SetRoot(nullptr, _T(""));
    standin::setRegistryFile(sessionRegistryFile());
    HostFixture::TearDown();
  }
  // What every box of the dialog must be (caption, icon).
  virtual void checkMessageBox(const MessageBoxRecord&) {}

  // The values under the product's key as "name=data", in registry order.
  static std::vector<std::string> storedValues(LPCTSTR subkey) {
    CString path;
    path.Format(TvReg::kFullPathFormat, TvReg::kCompany, subkey);
    CStringArray names, data;
    CRegistry::Enumerate(HKEY_CURRENT_USER, path, &names, &data);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) out.push_back(U(names[i] + _T("=") + data[i]));
    return out;
  }

  std::vector<std::string> boxes;
  std::deque<int> answers;
  ScopedTempDir m_temp;

 private:
  HMODULE m_previousModule = nullptr;
};
