// The script's drivers installed together, as cadhost and the script fuzz target install them:
// a dialog and a message box take their answers from the script's lines, and once the drivers
// are removed both get their defaults and the lines stay unread.
#include "SampleResources.h"
#include "AcExtensionModule.h"
#include "afxwin.h"
#include "script_reader.h"
#include "standin_host.h"
#include "tchar_test.h"
#include <sstream>

namespace {

struct Outcome {
  INT_PTR dialog = 0;
  int box = 0;
  std::string left;  // lines not read
};

// The Numbers dialog, then a Yes/No box, with the script's drivers installed or not.
Outcome run(const std::string& script, bool installed) {
  std::istringstream in(script);
  ScriptReader reader(in);
  if (installed) installScriptDrivers(reader);
  standin::setPrintSink([](const std::string&) {});
  Outcome out;
  {
    CAcModuleResourceOverride resources(sampleModule());
    CDialog dlg(IDD_NUMBERS);
    out.dialog = dlg.DoModal();
  }
  out.box = AfxMessageBox(_T("Keep it?"), MB_YESNO);
  standin::setPrintSink(nullptr);
  removeScriptDrivers();
  CString line;
  while (reader.next(line)) out.left += U(line) + "\n";
  return out;
}

TEST(ScriptDrivers, DialogsAndBoxesTakeTheScriptsLines) {
  const std::string script = "@set IDC_COUNT 7\n@click IDOK\n@click IDNO\nNEXT\n";
  Outcome driven = run(script, true);
  EXPECT_EQ(driven.dialog, IDOK);
  EXPECT_EQ(driven.box, IDNO);
  EXPECT_EQ(driven.left, "NEXT\n");

  Outcome plain = run(script, false);
  EXPECT_EQ(plain.dialog, IDCANCEL);
  EXPECT_EQ(plain.box, IDYES);
  EXPECT_EQ(plain.left, script);
}

}  // namespace
