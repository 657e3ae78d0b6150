// ads_regen: the host's regeneration of the current drawing, which evaluates its fields that
// update on regeneration.
#include "acedads.h"
#include "AcFdEval.h"
#include "dbapserv.h"
#include "dbfield.h"
#include "standin_host.h"

int ads_regen() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return RTERROR;
  standin::hostPrint(_T("\nRegenerating model."));
  acdbEvaluateFields(AcDbObjectIdArray(), AcDbField::kRegen, db);
  return RTNORM;
}
