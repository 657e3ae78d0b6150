// The IDispatch base of the host's automation objects: reference counting, argument reading,
// and errors reported as the host reports them (DISP_E_EXCEPTION with a description).
#pragma once
#include "oleauto.h"
#include "standin_dispargs.h"
#include "standin_menugroups.h"
#include <string>
#include <vector>

namespace acadauto {

// A failure the host describes to the caller.
struct AcadError {
  std::string description;
};
using standin::ComFailure;

// The arguments and result of a call, with the host's texts as CString.
class Args : public standin::DispArgs {
 public:
  using DispArgs::DispArgs;
  CString toText(size_t i) const;
};

class Result : public standin::DispResult {
 public:
  using DispResult::DispResult;
  void setText(const CString& text);
};

inline bool isGet(WORD flags) {
  return (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) != 0;
}
inline bool isPut(WORD flags) {
  return (flags & DISPATCH_PROPERTYPUT) != 0;
}

class AcadObject : public standin::DispatchObject {
 public:
  explicit AcadObject(const char* className);
  virtual ~AcadObject();
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

 protected:
  // Raises AcadError or ComFailure; an unknown member raises ComFailure{DISP_E_MEMBERNOTFOUND}.
  virtual void call(DISPID id, WORD flags, Args& args, Result& result) = 0;

 private:
  const char* m_class;
  ULONG m_refs = 1;
};

// Where an insertion index puts an entry: past the end appends, as the host does.
size_t insertionPoint(LONG index, size_t size);
// The entry an Item index names (0-based), or raises "Invalid index".
size_t itemIndex(LONG index, size_t size);

IDispatch* makeApplication();
IDispatch* makeMenuGroups();
IDispatch* makeMenuGroup(std::shared_ptr<standin::MenuGroup> group);
IDispatch* makePopupMenus(std::shared_ptr<standin::MenuGroup> group);
IDispatch* makePopupMenu(std::shared_ptr<standin::MenuPopup> popup);
IDispatch* makePopupMenuItem(std::shared_ptr<standin::MenuPopup> parent,
                             std::shared_ptr<standin::MenuEntry> entry);
IDispatch* makeToolbars(std::shared_ptr<standin::MenuGroup> group);
IDispatch* makeToolbar(std::shared_ptr<standin::MenuToolbar> toolbar);
IDispatch* makeToolbarItem(std::shared_ptr<standin::ToolbarEntry> item);

}  // namespace acadauto
