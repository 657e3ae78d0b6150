// The host's application object and its menu groups, pull-down menus and their items, as
// automation objects over the loaded groups.
#include "acadobject.h"
#include "rxmfcapi.h"
#include "standin_cmdtarget.h"
#include "standin_win.h"
#include "standin_cstring.h"

using standin::MenuEntry;
using standin::MenuGroup;
using standin::MenuPopup;

namespace acadauto {

namespace {
// DISPID 0 is the dispatch default member, so a collection called with an index alone reaches
// Item. Each object reads ids on its own, which is why 0x60020002 is Count in the collections but
// Name or Label in Group and PopupItem.
constexpr DISPID kItem = 0x0;
constexpr DISPID kCount = 0x60020002;

// This object answers only a get of id 0x1C, returning a new MenuGroups; any other id or call type
// fails with DISP_E_MEMBERNOTFOUND.
class Application : public AcadObject {
 public:
  Application() : AcadObject("Application") {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    if (id == 0x1C && isGet(flags)) {
      args.expect(0);
      result.setObject(makeMenuGroups());
      return;
    }
    throw ComFailure{DISP_E_MEMBERNOTFOUND};
  }
};

class MenuGroups : public AcadObject {
 public:
  MenuGroups() : AcadObject("MenuGroups") {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    // The groups are read again on each call rather than held, so Count and Item follow the groups
    // loaded at that moment.
    auto& groups = standin::menuGroups();
    if (id == kCount && isGet(flags)) {
      args.expect(0);
      result.setLong(static_cast<LONG>(groups.size()));
    } else if (id == kItem && isGet(flags)) {
      args.expect(1);
      // A text argument is matched against the names without regard to case, and the first match
      // wins. If nothing matches, the call throws "Invalid index". Any other argument is read as a
      // number and mapped through itemIndex against the current size.
      if (args.isText(0)) {
        CString name = args.toText(0);
        for (auto& g : groups)
          if (g->name.CompareNoCase(name) == 0) return result.setObject(makeMenuGroup(g));
        throw AcadError{"Invalid index"};
      }
      result.setObject(makeMenuGroup(groups[itemIndex(args.toLong(0), groups.size())]));
    } else {
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }
};

class Group : public AcadObject {
 public:
  // The shared pointer keeps the group alive for as long as this automation object exists.
  explicit Group(std::shared_ptr<MenuGroup> group) : AcadObject("MenuGroup"), m_group(std::move(group)) {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    if (id == 0x60020002 && isGet(flags)) {
      args.expect(0);
      result.setText(m_group->name);
    } else if (id == 0x60020005 && isGet(flags)) {
      args.expect(0);
      result.setObject(makePopupMenus(m_group));
    } else if (id == 0x60020006 && isGet(flags)) {
      args.expect(0);
      result.setObject(makeToolbars(m_group));
    } else if (id == 0x60020008 && (flags & DISPATCH_METHOD)) {
      args.expect(1);
      args.toLong(0);  // compiled or source: the stand-in writes one form
      CString error;
      if (!standin::saveMenuGroup(*m_group, error)) throw AcadError{standin::utf8(error)};
    } else {
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  std::shared_ptr<MenuGroup> m_group;
};

class PopupMenus : public AcadObject {
 public:
  explicit PopupMenus(std::shared_ptr<MenuGroup> group)
      : AcadObject("PopupMenus"), m_group(std::move(group)) {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    auto& popups = m_group->popups;
    if (id == kCount && isGet(flags)) {
      args.expect(0);
      result.setLong(static_cast<LONG>(popups.size()));
    } else if (id == kItem && isGet(flags)) {
      args.expect(1);
      if (args.isText(0)) {
        CString name = args.toText(0);
        for (auto& p : popups)
          if (p->name.CompareNoCase(name) == 0) return result.setObject(makePopupMenu(p));
        throw AcadError{"Invalid index"};
      }
      result.setObject(makePopupMenu(popups[itemIndex(args.toLong(0), popups.size())]));
    } else {
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  std::shared_ptr<MenuGroup> m_group;
};

class Popup : public AcadObject {
 public:
  explicit Popup(std::shared_ptr<MenuPopup> popup) : AcadObject("PopupMenu"), m_popup(std::move(popup)) {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    auto& items = m_popup->items;
    if (id == kCount && isGet(flags)) {
      args.expect(0);
      result.setLong(static_cast<LONG>(items.size()));
    } else if (id == 0x60020005 && isGet(flags)) {
      args.expect(0);
      result.setText(m_popup->name);
    } else if (id == kItem && isGet(flags)) {
      args.expect(1);
      result.setObject(makePopupMenuItem(m_popup, items[itemIndex(args.toLong(0), items.size())]));
    } else if (id == 0x6002000A && (flags & DISPATCH_METHOD)) {
      args.expect(3);
      auto e = std::make_shared<MenuEntry>();
      e->label = args.toText(1);
      e->macro = args.toText(2);
      insert(args.toLong(0), e);
      result.setObject(makePopupMenuItem(m_popup, e));
    } else if (id == 0x6002000B && (flags & DISPATCH_METHOD)) {
      args.expect(2);
      auto e = std::make_shared<MenuEntry>();
      e->kind = MenuEntry::Submenu;
      e->label = args.toText(1);
      e->submenu = std::make_shared<MenuPopup>();
      e->submenu->name = e->label;
      insert(args.toLong(0), e);
      result.setObject(makePopupMenu(e->submenu));
    } else if (id == 0x6002000C && (flags & DISPATCH_METHOD)) {
      args.expect(1);
      auto e = std::make_shared<MenuEntry>();
      e->kind = MenuEntry::Separator;
      insert(args.toLong(0), e);
      result.setObject(makePopupMenuItem(m_popup, e));
    } else {
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  // Where the entry lands is worked out by insertionPoint from the index and the current item
  // count.
  void insert(LONG index, std::shared_ptr<MenuEntry> e) {
    auto& items = m_popup->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(insertionPoint(index, items.size())),
                 std::move(e));
  }
  std::shared_ptr<MenuPopup> m_popup;
};

class PopupItem : public AcadObject {
 public:
  PopupItem(std::shared_ptr<MenuPopup> parent, std::shared_ptr<MenuEntry> entry)
      : AcadObject("PopupMenuItem"), m_parent(std::move(parent)), m_entry(std::move(entry)) {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    if (id == 0x60020002 && isGet(flags)) {
      args.expect(0);
      result.setText(m_entry->label);
    } else if (id == 0x60020013 && isPut(flags)) {
      args.expect(0);
      LONG level = args.putLong();
      if (level < 0) throw AcadError{"Invalid input"};
      m_entry->endSubMenuLevel = static_cast<int>(level);
    } else if (id == 0x60020013 && isGet(flags)) {
      args.expect(0);
      result.setLong(m_entry->endSubMenuLevel);
    } else {
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  std::shared_ptr<MenuPopup> m_parent;
  std::shared_ptr<MenuEntry> m_entry;
};
}  // namespace

// Each call builds a new object, so two requests give two distinct wrappers over the same shared
// data.
IDispatch* makeApplication() {
  return new Application();
}
IDispatch* makeMenuGroups() {
  return new MenuGroups();
}
IDispatch* makeMenuGroup(std::shared_ptr<MenuGroup> group) {
  return new Group(std::move(group));
}
IDispatch* makePopupMenus(std::shared_ptr<MenuGroup> group) {
  return new PopupMenus(std::move(group));
}
IDispatch* makePopupMenu(std::shared_ptr<MenuPopup> popup) {
  return new Popup(std::move(popup));
}
IDispatch* makePopupMenuItem(std::shared_ptr<MenuPopup> parent, std::shared_ptr<MenuEntry> entry) {
  return new PopupItem(std::move(parent), std::move(entry));
}

}  // namespace acadauto

// The host's application object answers with the root of the automation model.
CWinApp* acedGetAcadWinApp() {
  // The static is initialised once, so the CWinApp is built and given its dispatch root only on
  // the first call. Later calls return the same pointer.
  static CWinApp* app = [] {
    static CWinApp theApp(_T("AutoCAD"));
    IDispatch* root = acadauto::makeApplication();
    standin::setCmdTargetDispatch(&theApp, root);
    // The reference obtained from makeApplication is given back once the root has been attached to
    // the application's command target.
    root->Release();
    return &theApp;
  }();
  return app;
}
