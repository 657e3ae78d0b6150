// Writing the block count code, and cutting its names from its options.
#include "BlockCountCode.h"
#include "FieldOptions.h"
#include "StringTokenizer.h"

namespace {
// The items with ";" between them and none after the last, so {"A","B"} gives "A;B" and an empty
// array gives an empty text; empty items are kept, {"0",""} giving "0;".
CString join(const CStringArray& items) {
  CString joined;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (i > 0) joined += _T(";");
    joined += items[i];
  }
  return joined;
}

// " \key " before a value.
CString optionStart(const TCHAR* key) {
  return _T(" \\") + CString(key) + _T(" ");
}

// The shortest of 15 to 17 significant digits that reads back to the same double.
CString exactNumber(double v) {
  CString text;
  for (int digits = 15; digits <= 17; ++digits) {
    text.Format(_T("%.*g"), digits, v);
    if (_tstof(text) == v) break;
  }
  return text;
}

CString corner(const AcGePoint3d& p) {
  return exactNumber(p.x) + _T(",") + exactNumber(p.y) + _T(",") + exactNumber(p.z);
}
}  // namespace

CString buildBlockCountFilterOptions(const CStringArray& layers, const CString& tag, const CString& op,
                                     const CString& value) {
  CString options;
  if (layers.GetSize() > 0) {
    CString joined = join(layers);
    // Only empty layers at the end go: {"0","",""} joins to "0;;" and is written "0", while an
    // empty layer in the middle leaves ";;" behind.
    joined.TrimRight(_T(';'));
    options += optionStart(kBlockCountLayerKey) + _T("\"") + joined + _T("\"");
  }
  // Op, tag and value are written together and only for a non-empty tag; an op or value given
  // without a tag is dropped.
  if (!tag.IsEmpty())
    options += optionStart(kBlockCountOpKey) + quoteFieldOptionValue(op) + optionStart(kBlockCountTagKey) +
               quoteFieldOptionValue(tag) + optionStart(kBlockCountValueKey) + quoteFieldOptionValue(value);
  return options;
}

CString buildBlockCountWindowOption(const CString& spaceHandle, const AcGePoint3d& first,
                                    const AcGePoint3d& second) {
  return _T(" \\") + CString(kBlockCountSpaceKey) + _T("(") + spaceHandle + _T(") \\") +
         CString(kBlockCountWindowKey) + _T("(") + corner(first) + _T(":") + corner(second) + _T(")");
}

CString buildBlockCountFieldCode(const CStringArray& names, const CString& filterOptions, bool nested,
                                 const CString& windowOption, const CString& format) {
  // Without names the filters, the nested flag, the window and the format are all dropped, leaving
  // the incomplete code.
  if (names.GetSize() == 0) return buildFieldCode(kBlockCountEvaluatorId, CString());
  CString argument = _T("\"") + join(names) + _T("\"") + filterOptions;
  if (nested) argument += _T(" \\") + CString(kBlockCountNestedFlag);
  return buildFieldCode(kBlockCountEvaluatorId, argument + windowOption + fieldFormatOption(format));
}

bool splitBlockCountCode(CString text, CStringArray* names, CString* options) {
  // The opening quote goes with the blanks, so the first quote left is the one closing the names:
  // `"A;B" \layer "0"` becomes `A;B" \layer "0"`, the quote sits at 3, the names are A and B, and
  // the options keep that quote: `" \layer "0"`.
  text.TrimLeft(_T(" \""));
  text.TrimRight();
  if (text.IsEmpty()) return false;
  const int quote = text.Find(_T('"'));
  // The tokenizer yields no empty names.
  CStringTokenizer tokens(quote < 0 ? text : text.Left(quote), _T(";"));
  for (CString name; tokens.NextToken(name);) names->Add(name);
  *options = quote < 0 ? CString() : text.Mid(quote);
  return true;
}
