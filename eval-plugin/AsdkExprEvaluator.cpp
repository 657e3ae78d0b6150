// The formula evaluator: finds the table whose cells the expression addresses and turns the
// engine's result text into the field's value. Engine errors are shown as the value.
#include "AsdkExprEvaluator.h"
#include "ArxUtils.h"
#include "AcValue.h"

#include "DrawingExpressionContext.h"
#include "expr/ExpressionEngine.h"
#include "expr/ExpressionText.h"
#include <cmath>

int AsdkExprEvaluator::ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) {
  CString text;
  int status = ReadCodeText(field, text);
  if (status != kEvalSuccess) return status;

  CExpressionEngine engine(text);
  CDrawingExpressionContext context(db);
  if (field->ownerId().isValid()) {
    // A field in a drawing: only its own table counts, whatever table is being edited.
    context.SetContextFromOwner(field);
  } else {
    // A preview outside any drawing: the table picked on the formula page or being edited, looked
    // up among the drawing's objects (a table of a closed drawing names nothing).
    AcDbObjectId tableId;
    if (findObjectByOldId(db ? db : acdbHostApplicationServices()->workingDatabase(),
                          getCurrentSelectedObjectId(), tableId))
      context.SetContextTable(tableId);
  }
  engine.SetContext(&context);

  CString result;
  engine.Evaluate(result);  // a message is shown like any other result
  ResultToValue(result, value);
  return kEvalSuccess;
}

void AsdkExprEvaluator::ResultToValue(const CString& result, AcValue& value) {
  if (!isNumericText(result)) {
    value.set(result.GetString());
    return;
  }
  double number = parseNumericText(result);
  // The integer part is held at the int range, so a number past it stays a double.
  int integer = parseIntegerText(result);
  if (std::fabs(number - integer) <= kExprTolerance)
    value.set(static_cast<Adesk::Int32>(integer));
  else
    value.set(number);
}
