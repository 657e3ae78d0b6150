// The menu bar and menu groups. A menu file names its group and its pull-down menus.
#include "aced.h"
#include "standin_editor.h"
#include "standin_win.h"
#include "dbapserv.h"
#include "standin_dbaccess.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include "standin_cstring.h"

namespace {
struct Popup {
  CString group;
  CString alias;  // POP1, POP2, ...
  CString label;
};
struct MenuState {
  std::vector<Popup> bar;
  std::map<CString, std::vector<Popup>> groups;  // key: upper-case group name
};
MenuState defaultMenus() {
  MenuState s;
  const ACHAR* labels[] = {_T("File"), _T("Edit"),      _T("View"),   _T("Insert"), _T("Format"), _T("Tools"),
                           _T("Draw"), _T("Dimension"), _T("Modify"), _T("Window"), _T("Help")};
  int i = 1;
  for (const ACHAR* l : labels) {
    CString alias;
    alias.Format(_T("POP%d"), i++);
    s.bar.push_back({_T("ACAD"), alias, l});
  }
  s.groups[_T("ACAD")] = s.bar;
  return s;
}
MenuState& menus() {
  static MenuState m = defaultMenus();
  return m;
}
CString upper(CString s) {
  s.MakeUpper();
  return s;
}

bool parseIndex(const CString& s, int& n) {
  if (s.IsEmpty()) return false;
  n = 0;
  for (int i = 0; i < s.GetLength(); ++i) {
    if (s[i] < _T('0') || s[i] > _T('9')) return false;
    n = n * 10 + (s[i] - _T('0'));
  }
  return true;
}
}  // namespace

// RTNORM when the request is carried out, RTERROR otherwise: "P<n>.1=?" succeeds while pull-down
// n exists; "P<n>=+GROUP.POPk" inserts GROUP's POPk at n; "P<n>=-" removes pull-down n.
int acedMenuCmd(const ACHAR* command) {
  if (!command) return RTERROR;
  CString c = upper(command);
  if (c.IsEmpty() || c[0] != _T('P')) return RTERROR;
  int eq = c.Find(_T('='));
  if (eq < 0) return RTERROR;
  CString target = c.Mid(1, eq - 1), value = c.Mid(eq + 1);
  int dot = target.Find(_T('.'));
  int n = 0;
  if (!parseIndex(dot < 0 ? target : target.Left(dot), n) || n < 1) return RTERROR;
  auto& bar = menus().bar;
  if (value == _T("?")) return n <= static_cast<int>(bar.size()) ? RTNORM : RTERROR;
  if (value == _T("-")) {
    if (n > static_cast<int>(bar.size())) return RTERROR;
    bar.erase(bar.begin() + (n - 1));
    return RTNORM;
  }
  if (value.Left(1) == _T("+")) {
    CString ref = value.Mid(1);
    int d = ref.Find(_T('.'));
    if (d < 0) return RTERROR;
    auto g = menus().groups.find(ref.Left(d));
    if (g == menus().groups.end()) return RTERROR;
    for (const Popup& p : g->second)
      if (p.alias == ref.Mid(d + 1)) {
        int at = std::min(n, static_cast<int>(bar.size()) + 1);
        bar.insert(bar.begin() + (at - 1), p);
        return RTNORM;
      }
  }
  return RTERROR;
}

bool acedIsMenuGroupLoaded(const ACHAR* groupName) {
  return groupName && menus().groups.count(upper(groupName)) > 0;
}

namespace standin {
void setMenuBar(const std::vector<CString>& labels) {
  menus().bar.clear();
  int i = 1;
  for (const CString& l : labels) {
    CString alias;
    alias.Format(_T("POP%d"), i++);
    menus().bar.push_back({_T("ACAD"), alias, l});
  }
  menus().groups[_T("ACAD")] = menus().bar;
}

void resetMenus() {
  menus() = defaultMenus();
}

std::vector<CString> menuBar() {
  std::vector<CString> labels;
  for (const Popup& p : menus().bar) labels.push_back(p.label);
  return labels;
}

// Menu files are JSON: {"menuGroup": "...", "popMenus": [{"alias": "POP1", "label": "..."}]}.
bool loadMenuFile(const CString& path, CString& error) {
  std::ifstream in(standin::utf8(path).c_str());
  if (!in) {
    error.Format(_T("Cannot find the menu file %s."), path.GetString());
    return false;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    CString group = standin::fromUtf8(j.at("menuGroup").get<std::string>());
    if (group.IsEmpty()) throw std::runtime_error("no menu group");
    if (menus().groups.count(upper(group))) {
      error.Format(_T("Menu group %s is already loaded."), group.GetString());
      return false;
    }
    std::vector<Popup> popups;
    for (auto& p : j.at("popMenus"))
      popups.push_back({group, upper(standin::fromUtf8(p.at("alias").get<std::string>())),
                        standin::fromUtf8(p.at("label").get<std::string>())});
    menus().groups[upper(group)] = popups;
    return true;
  } catch (const std::exception& e) {
    error.Format(_T("The menu file %s is not valid: %s."), path.GetString(),
                 standin::fromUtf8(e.what()).GetString());
    return false;
  }
}
}  // namespace standin

namespace standin {
// Major 0 keeps the build's own release.
void setHostIdentity(const CString& program, int major, int minor) {
  auto* s = acdbHostApplicationServices();
  standin::DbAccess::setIdentity(s, program, major ? major : s->releaseMajorVersion(),
                                 major ? minor : s->releaseMinorVersion());
}
}  // namespace standin
