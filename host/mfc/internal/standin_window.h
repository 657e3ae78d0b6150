// The state behind a headless window handle: a dialog or one of its controls. The MFC objects
// (CWnd and the control classes) hold only the handle; everything a user would see is here.
#pragma once
#include "afxwin.h"
#include "headlessitems.h"
#include <memory>
#include <string>
#include <vector>

namespace standin {

struct ListViewRow {
  std::vector<CString> cells;
  DWORD_PTR data = 0;
  UINT state = 0;  // LVIS_SELECTED, LVIS_FOCUSED, and the check image in the state-image bits
};

// One text a window's WM_PAINT drew, with the colours and font it drew with.
struct PaintedText {
  int x = 0, y = 0;
  CString text;
  COLORREF textColor = 0, backColor = 0xFFFFFF;
  bool opaque = true;
  bool underline = false;
};

struct HeadlessWindow {
  HeadlessWindow();
  ~HeadlessWindow();
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  std::string className;  // Button, Edit, Static, ComboBox, ListBox, SysListView32, #32770 (dialog)
  CString text;
  int id = 0;
  std::string symbol;  // the id's name in the template, if it had one
  DWORD style = 0, exStyle = 0;
  RECT rect{0, 0, 0, 0};
  HeadlessWindow* parent = nullptr;
  std::vector<std::unique_ptr<HeadlessWindow>> children;  // controls, in template order
  std::vector<HeadlessWindow*> childDialogs;              // option pages and other child dialogs
  CWnd* permanent = nullptr;                              // the CWnd attached to the handle
  std::unique_ptr<CWnd> temporary;                        // the wrapper GetDlgItem hands out otherwise
  HMODULE module = nullptr;                               // where the template came from
  int templateId = 0;

  HFONT font = nullptr;
  CHeadlessItems items;  // list and combo boxes
  int droppedWidth = 0, horizontalExtent = 0;
  int check = BST_UNCHECKED;  // buttons
  int selStart = 0, selEnd = 0;
  UINT limitText = 0;
  std::vector<CString> columns;  // list controls
  std::vector<ListViewRow> rows;
  DWORD listExStyle = 0;
  bool customClass = false;          // made by CWnd::Create from a registered class
  std::vector<PaintedText> painted;  // what its last WM_PAINT drew

  HWND handle() { return reinterpret_cast<HWND>(this); }
  bool visible() const { return (style & WS_VISIBLE) != 0; }
  bool enabled() const { return (style & WS_DISABLED) == 0; }
  UINT buttonType() const { return style & BS_TYPEMASK; }
  // A control of the dialog (not of its child dialogs) by id.
  HeadlessWindow* child(int id) const;
};

HeadlessWindow* windowOf(HWND hwnd);  // null for a handle that is no live headless window
bool isHeadlessWindow(HWND hwnd);
HeadlessWindow* focusWindow();
void setFocusWindow(HeadlessWindow* w);
// The focus goes to w as a user's click or SetFocus moves it: an edit control that loses it
// tells its parent (EN_KILLFOCUS).
void moveFocus(HeadlessWindow* w);

// The CWnd for a handle: the attached one, else a wrapper of the control's class.
CWnd* wrapperOf(HeadlessWindow* w);
// Has the window paint itself now (WM_PAINT), as it would when shown.
void paintWindow(HeadlessWindow* w);
// Sends WM_COMMAND with the control's id and the code to the control's parent dialog.
void notifyParent(HeadlessWindow* control, UINT code);

}  // namespace standin
