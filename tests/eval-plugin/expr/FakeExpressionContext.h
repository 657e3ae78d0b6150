// A drawing for the expression engine's tests: tables of texts by handle ("" is the context
// table) and field codes with their values; it counts what the engine reads.
#pragma once
#include "ExpressionContext.h"
#include "tchar_test.h"
#include <map>
#include <string>
#include <vector>

// Stands in for a drawing: SetTable and SetField fill the maps, and the engine reads them through
// the overrides. Table handles are looked up upper-cased, so a table must be stored under an
// upper-case handle (or "") to be found. GetTableSize counts each table opened and GetCellTexts
// counts each cell handed back; EvaluateFieldCode records every code asked for. Tests read these
// public counters after an evaluation.
class CFakeExpressionContext : public CExpressionContext {
 public:
  typedef std::vector<std::vector<std::string>> Rows;

  void SetTable(const std::string& handle, const Rows& rows) { m_tables[handle] = rows; }
  void SetField(const std::string& code, const std::string& value) { m_fields[code] = value; }

  BOOL HasContextTable() override { return m_tables.count("") > 0; }

  BOOL GetTableSize(const CString& strHandle, int* pRows, int* pColumns) override {
    const Rows* pTable = Find(strHandle);
    if (pTable == nullptr) return FALSE;
    // Only a found table counts as an open, and only here, not in GetCellTexts.
    ++m_tableOpens;
    size_t columns = 0;
    // Rows may differ in length; the widest row sets the column count, and shorter rows are padded
    // with empty text in GetCellTexts.
    for (const auto& row : *pTable) columns = std::max(columns, row.size());
    *pRows = static_cast<int>(pTable->size());
    *pColumns = static_cast<int>(columns);
    return TRUE;
  }

  BOOL GetCellTexts(const CString& strHandle, int nFirstRow, int nFirstColumn, int nLastRow, int nLastColumn,
                    CCellTexts* pTexts) override {
    const Rows* pTable = Find(strHandle);
    if (pTable == nullptr) return FALSE;
    for (int r = nFirstRow; r <= nLastRow; ++r) {
      // at() throws past the last row, so the caller must first cut a range to the size reported
      // above.
      const auto& row = pTable->at(static_cast<size_t>(r));
      for (int c = nFirstColumn; c <= nLastColumn; ++c) {
        pTexts->Add(static_cast<size_t>(c) < row.size() ? T(row[static_cast<size_t>(c)].c_str()) : CString());
        // Padding cells count as read too.
        ++m_cellsRead;
      }
    }
    return TRUE;
  }

  CString EvaluateFieldCode(const CString& strCode) override {
    m_fieldCodes.push_back(U(strCode));
    auto found = m_fields.find(U(strCode));
    if (found != m_fields.end()) return T(found->second.c_str());
    // An unknown code with no "%<" comes back as given, e.g. "no field here"; one with "%<" gives
    // "####".
    return strCode.Find(_T("%<")) < 0 ? strCode : CString(_T("####"));
  }

  int m_tableOpens = 0;
  int m_cellsRead = 0;
  std::vector<std::string> m_fieldCodes;

 private:
  const Rows* Find(const CString& strHandle) const {
    CString upper(strHandle);
    // Upper-casing lets "a0" find the table stored as "A0".
    auto found = m_tables.find(U(upper.MakeUpper()));
    return found == m_tables.end() ? nullptr : &found->second;
  }

  std::map<std::string, Rows> m_tables;
  std::map<std::string, std::string> m_fields;
};

// Marker characters made visible: unary minus "~", argument start "@", string mark "'",
// range mark "#", field separator "|".
inline std::string Show(const CString& text) {
  std::string shown;
  // Works byte by byte on U(text); each marker is one byte, and any other byte is copied
  // unchanged.
  for (char c : U(text)) {
    switch (c) {
      case 0x01:
        shown += '~';
        break;
      case 0x1B:
        shown += '@';
        break;
      case 0x13:
        shown += '\'';
        break;
      case 0x14:
        shown += '#';
        break;
      case 0x1F:
        shown += '|';
        break;
      default:
        shown += c;
        break;
    }
  }
  return shown;
}
