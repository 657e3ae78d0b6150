// SCALE: the picked entities grow or shrink about a base point by a factor, as the host's
// command does; fields over them follow at the next evaluation.
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_host.h"
#include "dbents.h"
#include "gemat3d.h"

namespace {
using namespace standin::cmd;

void scaleCommand() {
  if (!workingDrawing()) return;
  ads_name ss;
  if (!selectObjects(ss)) return;
  std::vector<AcDbObjectId> ids = members(ss);
  acedSSFree(ss);
  AcGePoint3d base;
  CString kw;
  if (getPoint(_T("Specify base point: "), _T(""), base, kw) != kValue) return;
  double factor = 0;
  if (getDistance(_T("Specify scale factor: "), _T(""), &base, factor, kw) != kValue) return;
  if (factor <= 0) {
    standin::hostPrint(_T("\nValue must be positive and nonzero."));
    return;
  }
  const AcGeMatrix3d scale = AcGeMatrix3d::scaling(factor, base);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    e->transformBy(scale);
    e->close();
  }
}

const bool registered = (standin::registerHostDrawingCommand(_T("SCALE"), scaleCommand), true);
}  // namespace
