// The MFC document of a drawing: its path name follows the drawing's file.
#include "tchar_test.h"
#include "TempPath.h"
#include "acdocman.h"
#include "dbapserv.h"
#include "rxmfcapi.h"
#include "standin_editor.h"

// Closing every document first means no document is left over from earlier tests. The path name
// stays empty until saveAs gives the drawing a file; after that both the path and the title follow
// it.
TEST(DocumentPath, EmptyUntilTheDrawingHasAFile) {
  standin::closeAllDocuments();
  EXPECT_EQ(acedGetAcadDoc(), nullptr);
  AcApDocument* doc = standin::newDocument();
  CDocument* mfcDoc = acedGetAcadDoc();
  ASSERT_NE(mfcDoc, nullptr);
  EXPECT_EQ(mfcDoc, doc->cDoc());
  EXPECT_EQ(U(mfcDoc->GetPathName()), "");
  EXPECT_EQ(mfcDoc->GetTitle(), CString(doc->docTitle()));

  ScopedTempDir dir("docpath");
  CString file(T((dir.path() + "/plan.dwg").c_str()));
  ASSERT_EQ(doc->database()->saveAs(file), Acad::eOk);
  EXPECT_EQ(acedGetAcadDoc()->GetPathName(), file);
  EXPECT_EQ(U(acedGetAcadDoc()->GetTitle()), "plan.dwg");
  standin::closeAllDocuments();
  EXPECT_EQ(acedGetAcadDoc(), nullptr);
}
