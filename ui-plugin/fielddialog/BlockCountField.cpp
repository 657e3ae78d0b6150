// The block count page's code builder and reader.
#include "BlockCountField.h"
#include "AcadDatabase.h"
#include "ArxUtils.h"
#include "FieldOptions.h"

CString buildBlockCountFormat(const CAdditionalFormat& extra) {
  return buildAdditionalFormat(extra);
}

// The window option is written only outside release 16, and only when chosen.
CString buildBlockCountCode(const CBlockCountChoices& c) {
  CString window;
#ifndef TALLYVER_R16
  if (c.window) window = buildBlockCountWindowOption(c.spaceHandle, c.first, c.second);
#endif
  return buildBlockCountFieldCode(c.names, buildBlockCountFilterOptions(c.layers, c.tag, c.op, c.value),
                                  c.nested, window, buildBlockCountFormat(c.extra));
}

void readBlockCountData(CString text, CBlockCountChoices* c) {
  CString options;
  // Text that does not split leaves every choice as it was.
  if (!splitBlockCountCode(text, &c->names, &options)) return;
#ifndef TALLYVER_R16
  // Any window the code holds shows, space or not; the evaluator counts in one only with its space.
  CString window;
  getFieldOptionValue(options, kBlockCountWindowKey, window);
  // Spaces and parentheses are stripped from both ends. A colon splits the corners, so
  // "(1,2,0:3,4,0)" gives "1,2,0" and "3,4,0"; without one, the whole text is the second corner.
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
  getFieldOptionList(options, kBlockCountLayerKey, &layers);
  // An empty layer list keeps the layers already chosen.
  if (layers.GetSize() > 0) {
    c->layers.RemoveAll();
    c->layers.Append(layers);
  }
  getFieldOptionValue(options, kBlockCountTagKey, c->tag);
  getFieldOptionValue(options, kBlockCountOpKey, c->op);
  getFieldOptionValue(options, kBlockCountValueKey, c->value);
  // Nested is only ever set here, never cleared.
  if (hasFieldOptionFlag(options, kBlockCountNestedFlag)) c->nested = true;
}
