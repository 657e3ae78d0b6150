// The workbooks manager's rules, apart from its dialog.
#include "ExcelCellFieldInfo.h"

#ifndef TALLYVER_R16
#include "HostText.h"
#include "fieldcodes/ExcelCellCode.h"
#include "shlwapi.h"

namespace {
// Group codes of the field list's data list.
const int kTypeGroup = 0;
const int kClassMarkerGroup = 100;
const int kCountGroup = 90;
const int kReferenceGroup = 330;

bool hasText(const resbuf* rb, const TCHAR* text) {
  return rb->resval.rstring && _tcsicmp(rb->resval.rstring, text) == 0;
}
}  // namespace

bool readExcelCellFieldInfo(const AcDbField* field, CExcelCellFieldInfo& info) {
  if (!field || !field->evaluatorId() || _tcsicmp(field->evaluatorId(), kExcelCellEvaluatorId) != 0)
    return false;
  CString text;
  if (field->state() & AcDbField::kCompiled) {
    AcValue data;
    if (field->getData(fieldDataKey(kExcelCellEvaluatorId), &data) != Acad::eOk ||
        !getValueString(data, text))
      return false;
  } else {
    // A code set since the last compile (the manager's own replacement, say) is not in the kept
    // text until the drawing regenerates: the code is read as the compile would read it.
    text = fieldCodeText(field, static_cast<AcDbField::FieldCodeFlag>(AcDbField::kEvaluatedChildren |
                                                                      AcDbField::kStripOptions));
  }
  CExcelCellFieldInfo read;
  if (!splitExcelCellCode(text, read.m_workbook, read.m_worksheet, read.m_cell)) return false;
  read.m_fieldId = field->objectId();
  read.m_value = fieldValueText(field);
  info = read;
  return true;
}

bool excelCellInfoGoesBefore(const CExcelCellFieldInfo& a, const CExcelCellFieldInfo& b) {
  int order = a.m_workbook.CompareNoCase(b.m_workbook);
  if (order == 0) order = a.m_worksheet.CompareNoCase(b.m_worksheet);
  if (order == 0) order = a.m_cell.CompareNoCase(b.m_cell);
  return order < 0;
}

void insertExcelCellInfoSorted(CExcelCellFieldInfoArray& rows, const CExcelCellFieldInfo& info) {
  INT_PTR at = 0;
  while (at < rows.GetSize() && excelCellInfoGoesBefore(rows[at], info)) ++at;
  rows.InsertAt(at, info);
}

bool isExcelWorkbookPath(const CString& path) {
  const CString extension = PathFindExtension(path);
  return extension.CompareNoCase(_T(".xls")) == 0 || extension.CompareNoCase(_T(".xlsx")) == 0;
}

bool replaceWorkbookInCode(const CString& code, const CString& oldWorkbook, const CString& newWorkbook,
                           CString& changed) {
  changed = code;
  if (oldWorkbook.IsEmpty()) return false;
  CString replaced = code;
  // Two occurrences leave it unclear which one names the workbook: the code stays as it is.
  if (replaced.Replace(oldWorkbook, newWorkbook) != 1) return false;
  changed = replaced;
  return true;
}

void fieldListIds(const resbuf* data, AcDbObjectIdArray& ids) {
  for (const resbuf* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == kTypeGroup && !hasText(rb, _T("FIELDLIST"))) return;
    if (rb->restype != kClassMarkerGroup || !hasText(rb, _T("AcDbIdSet"))) continue;
    const resbuf* count = rb->rbnext;
    if (!count || count->restype != kCountGroup) return;
    const resbuf* entry = count->rbnext;
    for (Adesk::Int32 i = 0; i < count->resval.rlong && entry; ++i, entry = entry->rbnext) {
      AcDbObjectId id;
      if (entry->restype == kReferenceGroup && acdbGetObjectId(id, entry->resval.rlname) == Acad::eOk)
        ids.append(id);
    }
    return;
  }
}
#endif
