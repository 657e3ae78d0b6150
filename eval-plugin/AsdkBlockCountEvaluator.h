// AsdkBlockCountEvaluator: the "AcBlockCount" field, the number of block references that pass
// its filters: block names, layers, an attribute or dynamic property compared with a value,
// whether nested references count, and (release 19) a window within one space.
#pragma once
#include "AsdkFieldEvaluatorBase.h"
#include "AcValue.h"
#include "dbextents.h"
#include "fieldcodes/BlockCountCode.h"
#include <map>

class AsdkBlockCountEvaluator : public AsdkFieldEvaluatorBase {
 public:
  const ACHAR* GetEvaluatorName() const override { return kBlockCountEvaluatorId; }
  // The count as a long, always over the working drawing.
  int ComputeValue(AcDbField* field, AcDbDatabase* db, AcValue& value) override;
};

// The filters of one code text, read as the evaluator reads them.
struct CBlockCountQuery {
  CStringArray names;
  CStringArray layers;
  CString tag, op, value;
  bool nested = false;
  // Both set, or neither: a window counts only within its space.
  bool hasWindow = false;
  AcDbExtents window;
  CString space;
};

// Reads a stored code text (the argument text, without the envelope). Options are looked for
// only after the names, so a block named "Window1" or "layer2" stays a name. False for an
// empty text, which counts nothing.
bool parseBlockCountCode(CString text, CBlockCountQuery& query);

// The references of the named blocks that pass the filters. window and space are used only
// together; db null means the working drawing.
int countBlockReferences(const CStringArray& names, const CStringArray& layers, const CString& tag,
                         const CString& op, const CString& value, const AcDbExtents* window,
                         const ACHAR* space, bool nested, AcDbDatabase* db);

// Whether an attribute or property text satisfies the comparison: ">=", "<=", ">" and "<"
// compare as numbers within the point tolerance, "!=" and anything else compare the texts
// without case.
bool compareAttributeValue(const CString& text, const CString& value, const CString& op);

// The references of the list, other than outer, that lie in the block record.
int countNestedReferences(AcDbObjectId record, AcDbObjectId outer, const AcDbObjectIdArray& list);

// The point's X and Y within the window, borders included.
bool isExtentsInsideWindow(const AcGePoint3d& point, const AcDbExtents& window);

// The object's handle in hexadecimal; empty when it cannot be opened.
CString getObjectHandleText(AcDbObjectId id);
