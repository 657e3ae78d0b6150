// The text of a dialog as a user sees it: its title, then each visible control in template
// order (labels, values, list items with the selection marked "*", check marks, disabled
// state), then its visible child dialogs indented.
#include "standin_dhtml.h"
#include "afxcmn.h"
#include "standin_dialogs.h"
#include "standin_resources.h"
#include "standin_window.h"
#include <cstdio>
#include <sstream>
#include "standin_win.h"

namespace standin {
namespace {

std::string utf8(const CString& s) {
  return standin::utf8(s);
}

// The label without its keyboard accelerator marks ("&Name:" reads "Name:", "&&" reads "&").
std::string label(const CString& text) {
  // Drops each lone '&' and keeps one '&' of each doubled pair, so "A&&B" reads "A&B" and a
  // trailing single '&' vanishes.
  std::string s = utf8(text), out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '&') {
      out += '&';
      ++i;
    } else if (s[i] != '&') {
      out += s[i];
    }
  }
  return out;
}

std::string quoted(const CString& s) {
  return "\"" + utf8(s) + "\"";
}

// Each item in order, separated by ", ", with the selected one prefixed "*". For example, items
// Red and Blue with Blue selected and no checks give " {Red, *Blue}". A selection that matches no
// index marks nothing.
std::string items(const HeadlessWindow& c, bool checks) {
  std::string out = " {";
  for (int i = 0; i < c.items.Count(); ++i) {
    if (i) out += ", ";
    if (checks) out += c.items.Check(i) == BST_CHECKED ? "[x] " : "[ ] ";
    if (i == c.items.Selection()) out += "*";
    out += utf8(c.items.Text(i));
  }
  return out + "}";
}

// Column titles are joined by "|" and end with ":". Rows are separated by ", " and their cells are
// joined by "|". For example, columns Name and Size with rows a,1 (selected) and b,2 give "
// {Name|Size: *a|1, b|2}". With no columns, the first row has no leading space.
std::string rows(const HeadlessWindow& c) {
  std::string out = " {";
  for (size_t i = 0; i < c.columns.size(); ++i) out += (i ? "|" : "") + utf8(c.columns[i]);
  if (!c.columns.empty()) out += ":";
  for (size_t r = 0; r < c.rows.size(); ++r) {
    const ListViewRow& row = c.rows[r];
    out += r || !c.columns.empty() ? " " : "";
    // The state image index sits in bits 12 and up, and with the checkbox style, image 2 is the
    // checked box.
    if (c.listExStyle & LVS_EX_CHECKBOXES) out += (row.state >> 12) == 2 ? "[x] " : "[ ] ";
    if (row.state & LVIS_SELECTED) out += "*";
    for (size_t k = 0; k < row.cells.size(); ++k) out += (k ? "|" : "") + utf8(row.cells[k]);
    if (r + 1 < c.rows.size()) out += ",";
  }
  return out + "}";
}

// "#RRGGBB", as the colour reads on the web.
std::string colour(COLORREF c) {
  char buf[8];
  // Eight bytes hold '#', six hex digits and the terminator, so RGB(255,128,0) gives "#FF8000".
  snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

// A window of the program's own class shows what its WM_PAINT draws.
std::string painting(HeadlessWindow& w) {
  // Runs the paint first so that painted holds what it drew. If that stays empty, the window's own
  // text is shown instead.
  paintWindow(&w);
  if (w.painted.empty()) return " " + quoted(w.text);
  std::string out;
  for (const PaintedText& p : w.painted) {
    // Each drawn text reads like "OK" (#000000 on #FFFFFF, underlined), and the background is
    // named only when it was drawn opaque.
    out += " " + quoted(p.text) + " (" + colour(p.textColor);
    if (p.opaque) out += " on " + colour(p.backColor);
    if (p.underline) out += ", underlined";
    out += ")";
  }
  return out;
}

// Uses the first symbol, in the set's order, that starts with "IDD" and has the template's value.
// Otherwise it gives the number itself, as in "101".
std::string templateName(const HeadlessWindow& page) {
  if (const ResourceSet* set = moduleResources(page.module))
    for (auto& [name, value] : set->symbols)
      if (value == page.templateId && name.compare(0, 3, "IDD") == 0) return name;
  return std::to_string(page.templateId);
}

// Lists the controls first and then recurses into the visible child dialogs. Each level is
// indented two more spaces, and each page's own wrapper is used to name its controls.
void describe(const CWnd* dialog, const HeadlessWindow& dlg, const std::string& indent,
              std::ostringstream& out) {
  for (auto& child : dlg.children) {
    const HeadlessWindow& c = *child;
    // A hidden control leaves no line at all, not even a disabled mark.
    if (!c.visible()) continue;
    std::string name = controlName(dialog, c.id);
    std::string line;
    const std::string& k = c.className;
    UINT type = c.buttonType();
    // This branch must come before the Static and group-box branches, so that an unnamed static or
    // group box reads as a bare label. An empty label is skipped.
    if ((k == "Static" || (k == "Button" && type == BS_GROUPBOX)) && c.id == IDC_STATIC) {
      // A label: its text alone.
      if (c.text.IsEmpty()) continue;
      line = label(c.text);
    } else if (k == "Static") {
      line = name + " text " + quoted(c.text);
    } else if (k == "Button" && type == BS_GROUPBOX) {
      // A group box's text loses its accelerator marks before it is quoted, while a static's text
      // is quoted as it stands.
      line = name + " group " + quoted(CString(label(c.text).c_str()));
    } else if (k == "Button" && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                                 type == BS_AUTO3STATE)) {
      line = name + " check " +
             (c.check == BST_CHECKED         ? "[x] "
              : c.check == BST_INDETERMINATE ? "[-] "
                                             : "[ ] ") +
             label(c.text);
    } else if (k == "Button" && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)) {
      line = name + " radio " + (c.check == BST_CHECKED ? "(o) " : "( ) ") + label(c.text);
    } else if (k == "Button") {
      line = name + " button " + label(c.text);
    } else if (k == "Edit") {
      line = name + " edit " + quoted(c.text) + ((c.style & ES_READONLY) ? " (read-only)" : "");
    } else if (k == "ComboBox") {
      // CBS_DROPDOWNLIST shares its bits with CBS_SIMPLE and CBS_DROPDOWN, so only a whole-mask
      // match means a list with no edit text to show.
      bool list = (c.style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
      line = name + " combo" + (list ? std::string() : " " + quoted(c.text)) + items(c, false);
    } else if (k == "ListBox") {
      // Any owner-drawn list box is shown with check marks on its items.
      bool checks = (c.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
      line = name + (checks ? " checklist" : " list") + items(c, checks);
    } else if (k == "SysListView32") {
      line = name + " listview" + rows(c);
    } else if (c.customClass) {
      // The const_cast is needed because painting runs the window's paint, which fills its painted
      // list.
      line = name + " " + k + painting(const_cast<HeadlessWindow&>(c));
    } else {
      line = name + " " + k + " " + quoted(c.text);
    }
    // The disabled mark follows whatever form the branch above chose.
    if (!c.enabled()) line += " (disabled)";
    out << indent << line << "\n";
  }
  for (HeadlessWindow* page : dlg.childDialogs) {
    if (!page->visible()) continue;
    CWnd* pageWnd = wrapperOf(page);
    // A page with no caption is titled by its template name or number.
    std::string title = page->text.IsEmpty() ? templateName(*page) : utf8(page->text);
    out << indent << "[" << title << "]\n";
    describe(pageWnd, *page, indent + "  ", out);
  }
}
}  // namespace

std::string describeDialog(const CWnd* dialog) {
  // A null dialog, or a handle with no window state, yields "No dialog." rather than a header.
  HeadlessWindow* dlg = dialog ? windowOf(dialog->m_hWnd) : nullptr;
  if (!dlg) return "No dialog.\n";
  std::ostringstream out;
  out << "Dialog \"" << utf8(dlg->text) << "\"" << (dlg->visible() ? "" : " (hidden)") << "\n";
  describe(dialog, *dlg, "  ", out);
  // A page in the dialog's browser: its address and the elements a user can click by id.
  if (const HtmlPage* page = HtmlPage::of(dialog)) {
    out << "  page " << page->url << "\n";
    for (const PageElement& e : page->elements)
      out << "    " << e.id << " " << e.tag << " \"" << e.text << "\"\n";
  }
  return out.str();
}

}  // namespace standin
