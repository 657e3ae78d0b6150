// The field-code finder and reader: the spans found lie inside the text, in order and apart,
// each starts with "%<" and ends with ">%"; splitting one, and reading the text into a field
// with its child fields (as a text field and as a code), end for any text.
#include "FuzzSupport.h"
#include "dbfield.h"
#include "standin_fieldcode.h"
#include "standin_dbtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString text = fuzz::Text(fuzz::Bytes(data, size));
  int last = 0;
  for (const auto& [start, end] : acdbFindFieldCodes(text)) {
    FUZZ_CHECK(last <= start && start + 4 <= end && end <= text.GetLength());
    last = end;
    const CString code = text.Mid(start, end - start);
    FUZZ_CHECK(code.Left(2) == _T("%<") && code.Right(2) == _T(">%"));
    AcDbFieldCodeParts parts;
    acdbSplitFieldCode(code, parts);
  }
  AcDbFieldCodeParts whole;
  acdbSplitFieldCode(text, whole);
  for (bool textField : {true, false}) {
    AcDbField* field = new AcDbField(text, textField);
    for (int i = 0; i < field->childCount(); ++i) FUZZ_CHECK(standin::fieldChild(field, i) != nullptr);
    standin::fieldCode(field, AcDbField::kAddMarkers | AcDbField::kEvaluatedChildren);
    delete field;
  }
  return 0;
}
