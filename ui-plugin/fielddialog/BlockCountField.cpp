// The block count page's code builder and reader.
#include "BlockCountField.h"
#include "AcadDatabase.h"
#include "ArxUtils.h"
#include "FieldOptions.h"
#include "StringTokenizer.h"

namespace {
CString join(const CStringArray& items) {
  CString joined;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (i > 0) joined += _T(";");
    joined += items[i];
  }
  return joined;
}
}  // namespace

CString buildBlockCountFormat(const CAdditionalFormat& extra) {
  return buildAdditionalFormat(extra);
}

CString buildBlockCountFilterOptions(const CStringArray& layers, const CString& tag, const CString& op,
                                     const CString& value) {
  CString options;
  if (layers.GetSize() > 0) {
    CString joined = join(layers);
    joined.TrimRight(_T(';'));
    options += _T(" \\layer \"") + joined + _T("\"");
  }
  if (!tag.IsEmpty())
    options += _T(" \\op ") + quoteFieldOptionValue(op) + _T(" \\tag ") + quoteFieldOptionValue(tag) +
               _T(" \\value ") + quoteFieldOptionValue(value);
  return options;
}

CString buildBlockCountCode(const CBlockCountChoices& c) {
  if (c.names.GetSize() == 0) return _T("%<\\AcBlockCount >%");
  CString code = _T("%<\\AcBlockCount \"") + join(c.names) + _T("\"");
  code += buildBlockCountFilterOptions(c.layers, c.tag, c.op, c.value);
  if (c.nested) code += _T(" \\nested");
#ifndef TALLYVER_R16
  if (c.window) code += buildBlockCountWindowOption(c.spaceHandle, c.first, c.second);
#endif
  const CString format = buildBlockCountFormat(c.extra);
  if (!format.IsEmpty()) code += _T(" \\f \"") + format + _T("\"");
  return code + _T(">%");
}

void readBlockCountData(CString text, CBlockCountChoices* c) {
  text.TrimLeft(_T(" \""));
  text.TrimRight();
  if (text.IsEmpty()) return;
  // The names run to the first quote after the first character; options are read after them
  // only, as the evaluator reads them, so that a name such as "layerA" is no option.
  const int quote = text.Find(_T('"'), 1);
  CStringTokenizer tokens(quote > 0 ? text.Left(quote) : text, _T(";"));
  for (CString name; tokens.NextToken(name);)
    if (!name.IsEmpty()) c->names.Add(name);
  const CString options = quote > 0 ? text.Mid(quote) : CString();
#ifndef TALLYVER_R16
  CString window;
  getFieldOptionValue(options, _T("\\Window"), window);
  window.Trim(_T(" ()"));
  if (!window.IsEmpty()) {
    const int colon = window.Find(_T(':'));
    const CString firstText = colon >= 0 ? window.Left(colon) : CString();
    const CString secondText = colon >= 0 ? window.Mid(colon + 1) : window;
    parsePoint3d(firstText, &c->first);
    parsePoint3d(secondText, &c->second);
    c->window = true;
  }
#endif
  CStringArray layers;
  getFieldOptionList(options, _T("\\layer"), &layers);
  if (layers.GetSize() > 0) {
    c->layers.RemoveAll();
    c->layers.Append(layers);
  }
  getFieldOptionValue(options, _T("\\tag"), c->tag);
  getFieldOptionValue(options, _T("\\op"), c->op);
  getFieldOptionValue(options, _T("\\value"), c->value);
  if (hasFieldOptionFlag(options, _T("nested"))) c->nested = true;
}
