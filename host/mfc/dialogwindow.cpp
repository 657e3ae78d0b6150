// Dialog windows from templates: one window state for the dialog and one per control, with the
// template's texts in the user interface language.
#include "standin_dialogs.h"
#include "standin_resources.h"
#include "standin_window.h"
#include "standin_cstring.h"

namespace standin {

// Tries the preferred module first, by id or by name. Failing that, an id goes through
// findDialogModule and a name through each resource module in chain order. When no template is
// found it returns nullptr. The window is allocated with new, and nothing here frees it.
HeadlessWindow* createDialogWindow(UINT id, const std::string& name, HMODULE preferred) {
  LANGID lang = GetSystemDefaultLangID();
  const DialogTemplate* t = nullptr;
  HMODULE module = nullptr;
  if (preferred)
    if (const ResourceSet* set = moduleResources(preferred)) {
      t = name.empty() ? findDialog(*set, static_cast<int>(id), lang) : findDialog(*set, name, lang);
      module = preferred;
    }
  if (!t && name.empty()) module = findDialogModule(static_cast<int>(id), &t);
  if (!t && !name.empty())
    for (HMODULE m : resourceModules())
      if (const ResourceSet* set = moduleResources(m))
        if ((t = findDialog(*set, name, lang))) {
          module = m;
          break;
        }
  if (!t) return nullptr;
  auto* w = new HeadlessWindow;
  w->className = "#32770";
  w->text = fromUtf8(t->caption);
  w->style = t->style;
  w->exStyle = t->exStyle;
  // Template x, y, cx and cy become edges, so x 7 and cx 50 give left 7 and right 57.
  w->rect = RECT{t->x, t->y, t->x + t->cx, t->y + t->cy};
  w->module = module;
  w->templateId = t->id;
  for (const ControlTemplate& c : t->controls) {
    auto child = std::make_unique<HeadlessWindow>();
    child->className = c.className;
    child->text = fromUtf8(c.text);
    child->id = c.id;
    child->symbol = c.symbol;
    child->style = c.style;
    child->exStyle = c.exStyle;
    child->rect = RECT{c.x, c.y, c.x + c.cx, c.y + c.cy};
    // Each control points back to the dialog, which owns it through the children list.
    child->parent = w;
    child->module = module;
    w->children.push_back(std::move(child));
  }
  return w;
}

}  // namespace standin
