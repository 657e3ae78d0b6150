// AsdkTableCellEvaluator: the "TableCell" field, the text of one cell of a table in the drawing,
// written Table(<handle>).$C$R.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"
#include "fieldcodes/TableCellCode.h"

class AsdkTableCellEvaluator : public AsdkFieldEvaluatorBase {
 public:
  const ACHAR* GetEvaluatorName() const override { return kTableCellEvaluatorId; }
  // The cell's text; the table is looked up in db.
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};
