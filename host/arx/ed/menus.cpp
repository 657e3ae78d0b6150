// The menu bar and menu groups. A menu file names its group, its pull-down menus with their
// items and submenus, and its toolbars.
#include "aced.h"
#include "standin_editor.h"
#include "standin_menugroups.h"
#include "standin_win.h"
#include "dbapserv.h"
#include "standin_dbaccess.h"
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include "standin_cstring.h"

using standin::MenuEntry;
using standin::MenuGroup;
using standin::MenuPopup;
using standin::MenuToolbar;
using standin::ToolbarEntry;
using Json = nlohmann::ordered_json;

namespace {
// One slot of the menu bar: the pull-down it shows and the group that owns it. An entry with both
// pointers null is how findPullDown reports that nothing matched.
struct BarEntry {
  std::shared_ptr<MenuGroup> group;
  std::shared_ptr<MenuPopup> popup;
};
// The bar and the groups are kept apart, so removing a pull-down from the bar leaves it in its
// group and it can be put back later. Once setHostBar has run, groups holds the host's own group
// at the front and loaded groups after it in load order.
struct MenuState {
  std::vector<BarEntry> bar;
  std::vector<std::shared_ptr<MenuGroup>> groups;
};

// Takes the string by value so the caller's copy is left alone. It is used to compare group names
// and aliases without regard to case.
CString upper(CString s) {
  s.MakeUpper();
  return s;
}

// The host's own group, whose pull-downs make the whole bar.
void setHostBar(MenuState& s, const std::vector<CString>& labels) {
  // Rebuilds the whole bar from the labels, which drops any pull-downs of loaded groups that were
  // on it. Each label gets a POPn alias counted from 1, so File and Edit become POP1 and POP2.
  auto group = std::make_shared<MenuGroup>();
  group->name = _T("ACAD");
  s.bar.clear();
  int i = 1;
  for (const CString& l : labels) {
    auto popup = std::make_shared<MenuPopup>();
    popup->alias.Format(_T("POP%d"), i++);
    popup->name = l;
    group->popups.push_back(popup);
    s.bar.push_back({group, popup});
  }
  // The new host group replaces the old one in the front slot, so loaded groups keep their places.
  // On the first call the list is still empty.
  if (s.groups.empty())
    s.groups.push_back(group);
  else
    s.groups.front() = group;
}

MenuState defaultMenus() {
  MenuState s;
  // Window and Help end the default bar, and loadMenuFile relies on this when it inserts a group's
  // pull-downs before the last two entries.
  setHostBar(s, {_T("File"), _T("Edit"), _T("View"), _T("Insert"), _T("Format"), _T("Tools"), _T("Draw"),
                 _T("Dimension"), _T("Modify"), _T("Window"), _T("Help")});
  return s;
}
MenuState& menus() {
  // Built on first use, so a bar exists before the first menu command runs. resetMenus assigns a
  // fresh default over this object.
  static MenuState m = defaultMenus();
  return m;
}

// Looks a group up by name, ignoring case. loadMenuFile refuses a second group with a name already
// loaded, so at most one group can match.
std::shared_ptr<MenuGroup> findGroup(const CString& name) {
  for (auto& g : menus().groups)
    if (upper(g->name) == upper(name)) return g;
  return nullptr;
}

// Accepts only decimal digits, with no sign or spaces: "12" gives 12, while "" and "1a" fail.
bool parseIndex(const CString& s, int& n) {
  if (s.IsEmpty()) return false;
  n = 0;
  for (int i = 0; i < s.GetLength(); ++i) {
    if (s[i] < _T('0') || s[i] > _T('9')) return false;
    n = n * 10 + (s[i] - _T('0'));
  }
  return true;
}

// "GROUP.POPn": the pull-down of a loaded group.
BarEntry findPullDown(const CString& ref) {
  // The group name is everything before the first dot, so "MYGROUP.POP2" is split into MYGROUP and
  // POP2.
  int d = ref.Find(_T('.'));
  if (d < 0) return {};
  auto g = findGroup(ref.Left(d));
  if (!g) return {};
  for (auto& p : g->popups)
    if (upper(p->alias) == upper(ref.Mid(d + 1))) return {g, p};
  return {};
}

CString text(const Json& j, const char* member) {
  // A missing member gives an empty string. A member that is not a JSON string makes get throw,
  // and loadMenuFile reports that as an invalid file.
  return j.contains(member) ? standin::fromUtf8(j.at(member).get<std::string>()) : CString();
}

std::vector<std::shared_ptr<MenuEntry>> readItems(const Json& items, int depth) {
  // Deeper than any menu a user could open: refused before the walk runs out of stack.
  if (depth > 32) throw std::runtime_error("submenus nested too deep");
  std::vector<std::shared_ptr<MenuEntry>> out;
  for (const Json& i : items) {
    auto e = std::make_shared<MenuEntry>();
    // A separator takes no label or macro, even when the file gives them.
    if (i.value("separator", false)) {
      e->kind = MenuEntry::Separator;
    } else if (i.contains("items")) {
      // Any entry with an "items" member is a submenu, and its label is also used as the submenu's
      // name.
      e->kind = MenuEntry::Submenu;
      e->label = text(i, "label");
      e->submenu = std::make_shared<MenuPopup>();
      e->submenu->name = e->label;
      e->submenu->items = readItems(i.at("items"), depth + 1);
    } else {
      e->label = text(i, "label");
      e->macro = text(i, "macro");
    }
    // Read for every kind of entry, with 0 when the member is absent.
    e->endSubMenuLevel = i.value("endSubMenuLevel", 0);
    out.push_back(e);
  }
  return out;
}

// Writes the same layout that readItems reads, so a saved group loads back as the same tree. A
// submenu writes no macro, and a separator writes neither a label nor a macro.
Json writeItems(const std::vector<std::shared_ptr<MenuEntry>>& items) {
  Json out = Json::array();
  for (auto& e : items) {
    Json j;
    if (e->kind == MenuEntry::Separator) {
      j["separator"] = true;
    } else {
      j["label"] = standin::utf8(e->label);
      if (e->kind == MenuEntry::Submenu)
        j["items"] = writeItems(e->submenu->items);
      else
        j["macro"] = standin::utf8(e->macro);
    }
    // Zero is left out, which matches the default that readItems uses.
    if (e->endSubMenuLevel) j["endSubMenuLevel"] = e->endSubMenuLevel;
    out.push_back(j);
  }
  return out;
}

// "menuGroup" and "popMenus" are required; a missing "popMenus" makes at throw. "toolbars" and
// every "items" member are optional.
std::shared_ptr<MenuGroup> readMenuFile(const Json& j) {
  auto group = std::make_shared<MenuGroup>();
  group->name = text(j, "menuGroup");
  // A group needs a name because findGroup, the "+GROUP.POPk" menu command and the remembered bar
  // all find it by that name.
  if (group->name.IsEmpty()) throw std::runtime_error("no menu group");
  for (const Json& p : j.at("popMenus")) {
    auto popup = std::make_shared<MenuPopup>();
    // Aliases are stored in upper case, so "pop1" in a file matches the upper-cased "POP1" of a
    // menu command.
    popup->alias = upper(text(p, "alias"));
    popup->name = text(p, "label");
    if (p.contains("items")) popup->items = readItems(p.at("items"), 0);
    group->popups.push_back(popup);
  }
  if (j.contains("toolbars"))
    for (const Json& t : j.at("toolbars")) {
      auto bar = std::make_shared<MenuToolbar>();
      bar->name = text(t, "name");
      if (t.contains("items"))
        for (const Json& i : t.at("items")) {
          auto b = std::make_shared<ToolbarEntry>();
          b->separator = i.value("separator", false);
          b->name = text(i, "name");
          b->help = text(i, "help");
          b->macro = text(i, "macro");
          b->flyout = i.value("flyout", false);
          b->smallBitmap = text(i, "smallBitmap");
          b->largeBitmap = text(i, "largeBitmap");
          bar->items.push_back(b);
        }
      group->toolbars.push_back(bar);
    }
  return group;
}

Json writeMenuFile(const MenuGroup& group) {
  Json j;
  j["menuGroup"] = standin::utf8(group.name);
  j["popMenus"] = Json::array();
  for (auto& p : group.popups) {
    Json pj;
    pj["alias"] = standin::utf8(p->alias);
    pj["label"] = standin::utf8(p->name);
    pj["items"] = writeItems(p->items);
    j["popMenus"].push_back(pj);
  }
  // Popups always write an "items" array, even an empty one, but the "toolbars" member is written
  // only when the group has toolbars.
  if (!group.toolbars.empty()) {
    j["toolbars"] = Json::array();
    for (auto& t : group.toolbars) {
      Json tj;
      tj["name"] = standin::utf8(t->name);
      tj["items"] = Json::array();
      for (auto& b : t->items) {
        Json bj;
        if (b->separator) {
          bj["separator"] = true;
        } else {
          bj["name"] = standin::utf8(b->name);
          bj["help"] = standin::utf8(b->help);
          bj["macro"] = standin::utf8(b->macro);
          bj["flyout"] = b->flyout;
          bj["smallBitmap"] = standin::utf8(b->smallBitmap);
          bj["largeBitmap"] = standin::utf8(b->largeBitmap);
        }
        tj["items"].push_back(bj);
      }
      j["toolbars"].push_back(tj);
    }
  }
  return j;
}
}  // namespace

// RTNORM when the request is carried out, RTERROR otherwise: "P<n>.1=?" succeeds while pull-down
// n exists; "P<n>=+GROUP.POPk" inserts GROUP's POPk at n; "P<n>=-" removes pull-down n.
int acedMenuCmd(const ACHAR* command) {
  if (!command) return RTERROR;
  // The command is upper-cased first, so "p3=+mygroup.pop1" is handled the same as the upper-case
  // form.
  CString c = upper(command);
  if (c.IsEmpty() || c[0] != _T('P')) return RTERROR;
  int eq = c.Find(_T('='));
  if (eq < 0) return RTERROR;
  // For "P3.1=?" the target is "3.1" and the value is "?". Whatever follows a dot in the target
  // serves only to mark where n ends.
  CString target = c.Mid(1, eq - 1), value = c.Mid(eq + 1);
  int dot = target.Find(_T('.'));
  int n = 0;
  if (!parseIndex(dot < 0 ? target : target.Left(dot), n) || n < 1) return RTERROR;
  auto& bar = menus().bar;
  // "?" only asks whether position n exists: with 11 pull-downs, n = 11 gives RTNORM and n = 12
  // gives RTERROR.
  if (value == _T("?")) return n <= static_cast<int>(bar.size()) ? RTNORM : RTERROR;
  if (value == _T("-")) {
    if (n > static_cast<int>(bar.size())) return RTERROR;
    // Removes the slot from the bar only; the popup stays in its group and can be inserted again.
    bar.erase(bar.begin() + (n - 1));
    return RTNORM;
  }
  if (value.Left(1) == _T("+")) {
    BarEntry entry = findPullDown(value.Mid(1));
    if (!entry.popup) return RTERROR;
    // A pull-down shows once on the bar: one that is there already stays where it is.
    for (const BarEntry& e : bar)
      if (e.popup == entry.popup) return RTNORM;
    // A position past the end appends: with 5 pull-downs, "P9=+G.POP1" puts G's POP1 at position
    // 6.
    int at = std::min(n, static_cast<int>(bar.size()) + 1);
    bar.insert(bar.begin() + (at - 1), entry);
    return RTNORM;
  }
  return RTERROR;
}

bool acedIsMenuGroupLoaded(const ACHAR* groupName) {
  return groupName && findGroup(groupName) != nullptr;
}

namespace standin {
void setMenuBar(const std::vector<CString>& labels) {
  setHostBar(menus(), labels);
}

void resetMenus() {
  // Also drops every loaded group, not just the bar.
  menus() = defaultMenus();
}

std::vector<CString> menuBar() {
  std::vector<CString> labels;
  for (const BarEntry& e : menus().bar) labels.push_back(e.popup->name);
  return labels;
}

std::vector<std::shared_ptr<MenuPopup>> menuBarPopups() {
  std::vector<std::shared_ptr<MenuPopup>> out;
  for (const BarEntry& e : menus().bar) out.push_back(e.popup);
  return out;
}

const std::vector<std::shared_ptr<MenuGroup>>& menuGroups() {
  return menus().groups;
}

// Menu files are JSON: {"menuGroup": "...", "popMenus": [{"alias": "POP1", "label": "...",
// "items": [{"label": "...", "macro": "..."}, {"separator": true}, {"label": "...", "items": [...]}]}],
// "toolbars": [{"name": "...", "items": [{"name": "...", "macro": "...", ...}, {"separator": true}]}]}.
bool loadMenuFile(const CString& path, CString& error) {
  // The path is converted to UTF-8 for the stream.
  std::ifstream in(standin::utf8(path).c_str());
  if (!in) {
    error.Format(_T("Cannot find the menu file %s."), path.GetString());
    return false;
  }
  try {
    std::shared_ptr<MenuGroup> group = readMenuFile(Json::parse(in));
    // The duplicate check has to wait until after parsing because the name comes from the file. A
    // duplicate is turned away before anything is added.
    if (findGroup(group->name)) {
      error.Format(_T("Menu group %s is already loaded."), group->name.GetString());
      return false;
    }
    // The path is kept so that saveMenuGroup and rememberMenus can reach the file later.
    group->file = path;
    menus().groups.push_back(group);
    // A loaded group's pull-downs come on the bar in their order, before the last two of the
    // host's bar (Window and Help).
    auto& bar = menus().bar;
    for (auto& popup : group->popups) {
      // The position is recomputed for each popup, which keeps the group's pull-downs in their
      // order. With the 11-entry default bar, POP1 goes in at index 9 and POP2 at index 10, both
      // before Window and Help. On a bar of fewer than two entries they are appended.
      size_t at = bar.size() >= 2 ? bar.size() - 2 : bar.size();
      bar.insert(bar.begin() + static_cast<std::ptrdiff_t>(at), BarEntry{group, popup});
    }
    return true;
  } catch (const std::exception& e) {
    error.Format(_T("The menu file %s is not valid: %s."), path.GetString(),
                 standin::fromUtf8(e.what()).GetString());
    return false;
  }
}

bool saveMenuGroup(const MenuGroup& group, CString& error) {
  if (group.file.IsEmpty()) {
    error.Format(_T("Menu group %s has no menu file."), group.name.GetString());
    return false;
  }
  std::string path = standin::utf8(group.file);
  // The temporary file sits next to the menu file so the rename stays in one directory. The
  // process id keeps two processes from writing the same temporary file.
  std::string tmp = path + ".~" + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << writeMenuFile(group).dump(1) << "\n";
    // The flush runs before the check so that a failed write shows up in the stream state. On
    // failure the partial file is removed and the old menu file is not touched.
    out.flush();
    if (!out) {
      out.close();
      std::remove(tmp.c_str());
      error.Format(_T("Cannot write the menu file %s."), group.file.GetString());
      return false;
    }
  }
  // The existing menu file is replaced only once the new contents are complete. If the rename
  // fails, the temporary file is removed.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    error.Format(_T("Cannot write the menu file %s."), group.file.GetString());
    return false;
  }
  return true;
}
}  // namespace standin

namespace standin {
// Major 0 keeps the build's own release.
void setHostIdentity(const CString& program, int major, int minor) {
  auto* s = acdbHostApplicationServices();
  // Minor follows major: major 0 keeps both of the build's own release numbers whatever minor is,
  // while major 25 with minor 0 sets release 25.0.
  standin::DbAccess::setIdentity(s, program, major ? major : s->releaseMajorVersion(),
                                 major ? minor : s->releaseMinorVersion());
  setHostExecutable(utf8(program));
}
}  // namespace standin
