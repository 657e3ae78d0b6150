// CCmdTarget's automation interface, kept outside the object as MFC keeps it beside its vtable.
#include "standin_cmdtarget.h"
#include <map>

namespace {
// The references are given back when the process ends.
struct DispatchTable : std::map<const CCmdTarget*, IDispatch*> {
  ~DispatchTable() {
    for (auto& entry : *this) entry.second->Release();
  }
};
DispatchTable& dispatches() {
  static DispatchTable table;
  return table;
}
}  // namespace

IDispatch* CCmdTarget::GetIDispatch(BOOL addRef) {
  auto it = dispatches().find(this);
  if (it == dispatches().end()) return nullptr;
  if (addRef) it->second->AddRef();
  return it->second;
}

void standin::setCmdTargetDispatch(CCmdTarget* target, IDispatch* dispatch) {
  auto it = dispatches().find(target);
  if (it != dispatches().end()) {
    it->second->Release();
    dispatches().erase(it);
  }
  if (dispatch) {
    dispatch->AddRef();
    dispatches()[target] = dispatch;
  }
}
