// Message maps: each class lists the messages and control notifications it handles, and a
// message goes to the first entry that matches, searching the class and then its bases.
#pragma once
#include "afx.h"
#include "atltypes.h"
HOST_API_BEGIN

class CCmdTarget;
// The plain handler, void with no arguments. Each entry keeps its handler in the field of that
// handler's type, and nSig says which field is set.
typedef void (CCmdTarget::*AFX_PMSG)();
// A raw handler that gets the message's WPARAM and LPARAM unchanged and returns the LRESULT;
// ON_MESSAGE entries use it.
typedef LRESULT (CCmdTarget::*AFX_PMSGW)(WPARAM, LPARAM);
struct tagNMHDR;
// A WM_NOTIFY handler: it gets the notification header and a place to write the result.
typedef void (CCmdTarget::*AFX_PMSGN)(tagNMHDR*, LRESULT*);
class CWnd;
// Mouse messages: key flags and the point in the window's client coordinates.
typedef void (CCmdTarget::*AFX_PMSGM)(UINT, CPoint);
// WM_SETCURSOR: the window under the pointer, the hit-test code and the mouse message.
typedef BOOL (CCmdTarget::*AFX_PMSGC)(CWnd*, UINT, UINT);
// A window argument (WM_CAPTURECHANGED: the window taking the capture).
typedef void (CCmdTarget::*AFX_PMSGWND)(CWnd*);
// A command of a range: the handler is told which id it was.
typedef void (CCmdTarget::*AFX_PMSGID)(UINT);
class CCmdUI;
// ON_UPDATE_COMMAND_UI: the handler sets the state of a menu item or control.
typedef void (CCmdTarget::*AFX_PMSGUI)(CCmdUI*);

// Names the set handler field and how it is called: vv uses pfn, lwl pfnMessage, vNMHDRpl
// pfnNotify, vwp pfnMouse, bWww pfnSetCursor, vW pfnWnd, Cmd_RANGE pfnRange and CmdUI pfnCmdUI.
// AfxSig_end (0) marks the terminating entry.
enum AfxSig {
  AfxSig_end = 0,
  AfxSig_vv,
  AfxSig_lwl,
  AfxSig_vNMHDRpl,
  AfxSig_vwp,
  AfxSig_bWww,
  AfxSig_vW,
  AfxSigCmd_RANGE,
  AfxSigCmdUI
};

// One handler. For WM_COMMAND and WM_NOTIFY it holds the notification code and the inclusive id
// range nID..nLastID, and single-id entries repeat the id in nLastID; plain window-message entries
// leave the code and both ids at 0.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
  AFX_PMSGW pfnMessage;
  AFX_PMSGN pfnNotify;
  AFX_PMSGM pfnMouse;
  AFX_PMSGC pfnSetCursor;
  AFX_PMSGWND pfnWnd;
  AFX_PMSGID pfnRange;
  AFX_PMSGUI pfnCmdUI;
};

// A class's table: its entries, ended by an AfxSig_end entry, and a function returning the base
// class's table, which the search moves to when none of this table's entries match.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define afx_msg

// The virtual override returns the table of the object's most derived class, so a lookup through a
// base pointer still starts there; the static getter is what a derived class's table links to as
// its base.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens both definitions and the static entry array; the entry macros go between this and
// END_MESSAGE_MAP. ThisClass lets the ON_WM_ macros name handlers as &ThisClass::OnPaint and so
// on, and TheBaseClass gives END_MESSAGE_MAP the base table to link to.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { \
    return GetThisMessageMap();                       \
  }                                                   \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
    typedef theClass ThisClass [[maybe_unused]];      \
    typedef baseClass TheBaseClass;                   \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Adds the all-null terminator, closes the array and builds a function-local static map that links
// to TheBaseClass::GetThisMessageMap, so the base class must declare a message map or inherit one.
#define END_MESSAGE_MAP()                                                                            \
  { 0, 0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr } \
  }                                                                                                  \
  ;                                                                                                  \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};      \
  return &messageMap;                                                                                \
  }

// The handler fields a command or notification entry leaves empty.
#define AFX_NO_MORE nullptr, nullptr, nullptr, nullptr, nullptr
// The code and id match a WM_COMMAND notification from control id; AFX_NO_MORE fills the five
// handler fields after pfnNotify with null.
#define ON_CONTROL(code, id, fn)                                                           \
  {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_vv, static_cast<AFX_PMSG>(fn), \
   nullptr,    nullptr,      AFX_NO_MORE},
// A range handler takes the id (void OnRange(UINT nID)), as MFC's does.
#define ON_CONTROL_RANGE(code, first, last, fn)                                                         \
  {WM_COMMAND, (UINT)(code), (UINT)(first), (UINT)(last), AfxSigCmd_RANGE, nullptr,                     \
   nullptr,    nullptr,      nullptr,       nullptr,      nullptr,         static_cast<AFX_PMSGID>(fn), \
   nullptr},
// A menu or accelerator command is a WM_COMMAND entry with code 0; the range form hands the
// handler the id it got.
#define ON_COMMAND(id, fn) ON_CONTROL(0, id, fn)
#define ON_COMMAND_RANGE(first, last, fn) ON_CONTROL_RANGE(0, first, last, fn)
// WM_COMMAND's code field is free for update entries: CCmdUI::DoUpdate looks them up by this one.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// The code is (UINT)-1, which no 16-bit WM_COMMAND notification code reaches, so these entries
// never answer a real command of the same id.
#define ON_UPDATE_COMMAND_UI(id, fn) \
  {WM_COMMAND,                       \
   CN_UPDATE_COMMAND_UI,             \
   (UINT)(id),                       \
   (UINT)(id),                       \
   AfxSigCmdUI,                      \
   nullptr,                          \
   nullptr,                          \
   nullptr,                          \
   nullptr,                          \
   nullptr,                          \
   nullptr,                          \
   nullptr,                          \
   static_cast<AFX_PMSGUI>(fn)},
// Control notifications by name: each expands to an ON_CONTROL entry with that notification code.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_CLBN_CHKCHANGE(id, fn) ON_CONTROL(CLBN_CHKCHANGE, id, fn)
// Takes any message number, with code and ids left at 0.
#define ON_MESSAGE(message, fn) \
  {(UINT)(message), 0, 0, 0, AfxSig_lwl, nullptr, static_cast<AFX_PMSGW>(fn), nullptr, AFX_NO_MORE},
// Puts the code in nCode, the id in both id fields and the handler in pfnNotify.
#define ON_NOTIFY(code, id, fn)                                           \
  {WM_NOTIFY,       (UINT)(code), (UINT)(id), (UINT)(id),                 \
   AfxSig_vNMHDRpl, nullptr,      nullptr,    static_cast<AFX_PMSGN>(fn), \
   AFX_NO_MORE},

// Window messages, handled by the handler of MFC's name (OnPaint, OnMouseMove, ...).
#define ON_WM_PAINT()                                                                          \
  {WM_PAINT, 0,       0,       0,       AfxSig_vv, static_cast<AFX_PMSG>(&ThisClass::OnPaint), \
   nullptr,  nullptr, nullptr, nullptr, nullptr,   nullptr,                                    \
   nullptr},
// Shared by the three mouse entries; the handler must be a member of ThisClass with the AFX_PMSGM
// signature, or the static_cast does not compile.
#define AFX_MOUSE_ENTRY(message, fn)                              \
  {(message), 0,          0,                                      \
   0,         AfxSig_vwp, nullptr,                                \
   nullptr,   nullptr,    static_cast<AFX_PMSGM>(&ThisClass::fn), \
   nullptr,   nullptr,    nullptr,                                \
   nullptr},
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_SETCURSOR()                                                                    \
  {WM_SETCURSOR, 0,       0,       0,       AfxSig_bWww,                                     \
   nullptr,      nullptr, nullptr, nullptr, static_cast<AFX_PMSGC>(&ThisClass::OnSetCursor), \
   nullptr,      nullptr, nullptr},
// As with ON_WM_PAINT and ON_WM_SETCURSOR, the handler name is fixed, here OnCaptureChanged,
// stored in pfnWnd.
#define ON_WM_CAPTURECHANGED()                             \
  {WM_CAPTURECHANGED,                                      \
   0,                                                      \
   0,                                                      \
   0,                                                      \
   AfxSig_vW,                                              \
   nullptr,                                                \
   nullptr,                                                \
   nullptr,                                                \
   nullptr,                                                \
   nullptr,                                                \
   static_cast<AFX_PMSGWND>(&ThisClass::OnCaptureChanged), \
   nullptr,                                                \
   nullptr},

HOST_API_END
