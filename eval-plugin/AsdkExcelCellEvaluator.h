// "ExcelCell": the text a cell of an Excel workbook shows, read through the plug-in's own
// invisible Excel, and read again only when the workbook file's last-write time differs from the
// stamp kept on the field.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"
#include "fieldcodes/ExcelCellCode.h"

class AsdkExcelCellEvaluator : public AsdkFieldEvaluatorBase {
 public:
  // Ends an Excel that an earlier run left behind.
  AsdkExcelCellEvaluator();
  // Quits the Excel still held, if any.
  ~AsdkExcelCellEvaluator() override;
  const ACHAR* GetEvaluatorName() const override { return kExcelCellEvaluatorId; }
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};
