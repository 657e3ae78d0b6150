// The formula engine: tokenize, convert and evaluate any text over a small drawing of two
// tables, and hold the engine to what its context promises: cells asked for lie inside the
// table, and a nested field code is at least two characters long.
#include "FuzzSupport.h"
#include "ExpressionEngine.h"
#include <vector>

namespace {

class CFuzzContext : public CExpressionContext {
 public:
  BOOL HasContextTable() override { return TRUE; }

  BOOL GetTableSize(const CString& strHandle, int* pRows, int* pColumns) override {
    const Table* table = Find(strHandle);
    if (!table) return FALSE;
    *pRows = table->rows;
    *pColumns = table->columns;
    return TRUE;
  }

  BOOL GetCellTexts(const CString& strHandle, int nFirstRow, int nFirstColumn, int nLastRow, int nLastColumn,
                    CCellTexts* pTexts) override {
    const Table* table = Find(strHandle);
    if (!table) return FALSE;
    FUZZ_CHECK(0 <= nFirstRow && nFirstRow <= nLastRow && nLastRow < table->rows);
    FUZZ_CHECK(0 <= nFirstColumn && nFirstColumn <= nLastColumn && nLastColumn < table->columns);
    for (int r = nFirstRow; r <= nLastRow; ++r)
      for (int c = nFirstColumn; c <= nLastColumn; ++c) pTexts->Add(table->cells[r * table->columns + c]);
    return TRUE;
  }

  CString EvaluateFieldCode(const CString& strCode) override {
    FUZZ_CHECK(strCode.GetLength() >= 2);
    return strCode.Find(_T("%<")) < 0 ? strCode : CString(_T("12.5"));
  }

 private:
  struct Table {
    int rows, columns;
    std::vector<CString> cells;
  };
  const Table* Find(const CString& handle) const {
    if (handle.IsEmpty()) return &m_context;
    return handle.CompareNoCase(_T("1A0")) == 0 ? &m_other : nullptr;
  }
  // Numbers, text, an empty cell and a field's value: what a user's table holds.
  Table m_context{
      3, 3, {_T("1"), _T("2.5"), _T("x"), _T(""), _T("-4"), _T("1e3"), _T("abc"), _T("7"), _T("%<>%")}};
  Table m_other{2, 2, {_T("10"), _T("20"), _T("30"), _T("forty")}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CFuzzContext context;
  CExpressionEngine engine(fuzz::Text(fuzz::Bytes(data, size)));
  engine.SetContext(&context);
  engine.SetVariable(_T("total"), _T("40"));
  CString result;
  engine.Evaluate(result);
  // A second evaluation of the same engine reuses its program and variables.
  CString again;
  engine.Evaluate(again);
  FUZZ_CHECK(again == result);
  CString postfix;
  engine.Parse(postfix);
  return 0;
}
