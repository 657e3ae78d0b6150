// The toolbars of a menu group and their buttons, as automation objects.
#include "acadobject.h"

using standin::MenuGroup;
using standin::MenuToolbar;
using standin::ToolbarEntry;

namespace acadauto {

namespace {
// Exposes a menu group's toolbar list, one toolbar's entries and one entry as automation objects.
// They edit the shared MenuGroup, MenuToolbar and ToolbarEntry data through shared pointers, so a
// change made through one object is seen by every other object holding the same data. Each call
// matches the DISPID with the get or method flags, checks the argument count, and raises
// DISP_E_MEMBERNOTFOUND for anything else. New objects come only from the make functions at the
// end.
class Toolbars : public AcadObject {
 public:
  explicit Toolbars(std::shared_ptr<MenuGroup> group) : AcadObject("Toolbars"), m_group(std::move(group)) {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    auto& bars = m_group->toolbars;
    if (id == 0x60020002 && isGet(flags)) {
      args.expect(0);
      result.setLong(static_cast<LONG>(bars.size()));
    } else if (id == 0x0 && isGet(flags)) {
      args.expect(1);
      // Item is 0-based, and itemIndex throws before the vector is indexed when the index is out
      // of range.
      result.setObject(makeToolbar(bars[itemIndex(args.toLong(0), bars.size())]));
    } else if (id == 0x60020007 && (flags & DISPATCH_METHOD)) {
      args.expect(1);
      auto bar = std::make_shared<MenuToolbar>();
      bar->name = args.toText(0);
      // Names are compared without regard to case, so adding "Draw" when "DRAW" exists throws
      // before the list is changed.
      for (auto& b : bars)
        if (b->name.CompareNoCase(bar->name) == 0) throw AcadError{"Duplicate toolbar name"};
      bars.push_back(bar);
      result.setObject(makeToolbar(bar));
    } else {
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  std::shared_ptr<MenuGroup> m_group;
};

class Toolbar : public AcadObject {
 public:
  explicit Toolbar(std::shared_ptr<MenuToolbar> bar) : AcadObject("Toolbar"), m_bar(std::move(bar)) {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    auto& items = m_bar->items;
    if (id == 0x60020002 && isGet(flags)) {
      args.expect(0);
      result.setLong(static_cast<LONG>(items.size()));
    } else if (id == 0x60020005 && isGet(flags)) {
      args.expect(0);
      result.setText(m_bar->name);
    } else if (id == 0x60020015 && (flags & DISPATCH_METHOD)) {
      // Argument 0 is the position; arguments 1 to 3 are the name, help and macro texts; argument
      // 4 is the flyout flag.
      args.expect(5);
      auto b = std::make_shared<ToolbarEntry>();
      b->name = args.toText(1);
      b->help = args.toText(2);
      b->macro = args.toText(3);
      b->flyout = args.toBool(4);
      // An index past the end appends, so inserting at 10 into 2 items places the button at
      // position 2.
      insert(args.toLong(0), b);
      result.setObject(makeToolbarItem(b));
    } else if (id == 0x60020016 && (flags & DISPATCH_METHOD)) {
      args.expect(1);
      auto b = std::make_shared<ToolbarEntry>();
      // A separator gets only its flag and its position, and ToolbarItem later refuses to set
      // bitmaps on it.
      b->separator = true;
      insert(args.toLong(0), b);
      result.setObject(makeToolbarItem(b));
    } else {
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  void insert(LONG index, std::shared_ptr<ToolbarEntry> b) {
    auto& items = m_bar->items;
    // insertionPoint has already thrown on negative indexes, so the offset is always between 0 and
    // size.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(insertionPoint(index, items.size())),
                 std::move(b));
  }
  std::shared_ptr<MenuToolbar> m_bar;
};

class ToolbarItem : public AcadObject {
 public:
  explicit ToolbarItem(std::shared_ptr<ToolbarEntry> item)
      : AcadObject("ToolbarItem"), m_item(std::move(item)) {}

 protected:
  void call(DISPID id, WORD flags, Args& args, Result&) override {
    if (id == 0x6002000E && (flags & DISPATCH_METHOD)) {
      args.expect(2);
      // This is checked before either bitmap is written, so a refused call leaves the entry
      // unchanged.
      if (m_item->separator) throw AcadError{"A separator has no bitmaps"};
      m_item->smallBitmap = args.toText(0);
      m_item->largeBitmap = args.toText(1);
    } else {
      throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  std::shared_ptr<ToolbarEntry> m_item;
};
}  // namespace

// Each new object starts with one reference, which belongs to the caller that receives the
// pointer.
IDispatch* makeToolbars(std::shared_ptr<MenuGroup> group) {
  return new Toolbars(std::move(group));
}
IDispatch* makeToolbar(std::shared_ptr<MenuToolbar> toolbar) {
  return new Toolbar(std::move(toolbar));
}
IDispatch* makeToolbarItem(std::shared_ptr<ToolbarEntry> item) {
  return new ToolbarItem(std::move(item));
}

}  // namespace acadauto
