// The expression engine's view of a drawing: the context table whose cells plain references
// address, other tables by their handle, and nested field codes evaluated by the host.
#pragma once
#include "StdAfx.h"
#include "expr/ExpressionContext.h"

class CDrawingExpressionContext : public CExpressionContext {
 public:
  // Handles are looked up in db; null means the drawing being worked on.
  explicit CDrawingExpressionContext(AcDbDatabase* db = nullptr);

  void SetContextTable(AcDbObjectId tableId) { m_contextTable = tableId; }
  AcDbObjectId GetContextTable() const { return m_contextTable; }
  // Walks the field's owners up to the first anonymous block record; when exactly one
  // reference shows that record and it is a table, that table becomes the context table.
  bool SetContextFromOwner(const AcDbField* field);

  BOOL HasContextTable() override;
  BOOL GetTableSize(const CString& strHandle, int* pRows, int* pColumns) override;
  BOOL GetCellTexts(const CString& strHandle, int nFirstRow, int nFirstColumn, int nLastRow, int nLastColumn,
                    CCellTexts* pTexts) override;
  CString EvaluateFieldCode(const CString& strCode) override;

 private:
  AcDbDatabase* Database() const;
  // The table a reference addresses: the context table for an empty handle.
  bool FindTable(const CString& strHandle, AcDbObjectId& tableId) const;
  bool FindEntity(const CString& strHandle, AcDbObjectId& id) const;
  // An AcObjProp code naming its object by handle names it by id, which needs no drawing.
  CString HandlesToIds(const CString& strCode) const;

  AcDbDatabase* m_db;
  AcDbObjectId m_contextTable;
};
