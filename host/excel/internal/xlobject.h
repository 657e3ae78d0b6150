// The stand-in Excel's automation plumbing: one running instance (its process, window and
// open workbooks) and the IDispatch base that every object of its object model derives from.
#pragma once
#include "oleauto.h"
#include "standin_dispargs.h"
#include "xlmodel.h"
#include <memory>
#include <string>
#include <vector>

namespace xl {

// Excel's errors reach the caller as DISP_E_EXCEPTION with this text and status.
constexpr HRESULT kExcelError = static_cast<HRESULT>(0x800A03EC);
struct XlError {
  std::string description;
  HRESULT scode = kExcelError;
};
// A failure that Invoke answers directly (bad index, type mismatch, disconnected object).
using standin::ComFailure;

struct OpenBook {
  Book book;
  std::string fullName;  // the file's path, or "Book1" for a workbook never saved
  std::string name;      // the file name with extension, or "Book1"
  bool readOnly = false;
  bool saved = true;
  bool open = true;
  bool hasFile() const { return fullName != name || fullName.find('/') != std::string::npos; }
  Sheet& activeSheet() { return *book.sheets[static_cast<size_t>(book.activeSheet)]; }
};

class XlApplication;

struct Instance {
  DWORD processId = 0;
  HWND window = nullptr;
  bool alive = true;
  bool visible = false;
  bool userControl = false;
  std::string caption;  // empty: the default caption
  bool displayAlerts = true;
  LONG automationSecurity = 1;  // msoAutomationSecurityLow: what Excel starts with under automation
  bool editDirectlyInCell = true;
  std::vector<std::shared_ptr<OpenBook>> books;
  std::shared_ptr<OpenBook> active;
  int nextBookNumber = 1;
  long references = 0;     // references held on this instance's objects
  DWORD runningEntry = 0;  // running-object table registration, 0 when not registered
  XlApplication* application = nullptr;

  std::string shownCaption() const { return caption.empty() ? "Microsoft Excel" : caption; }
  std::shared_ptr<OpenBook> addBook();
  std::shared_ptr<OpenBook> open(const std::string& path, bool readOnly);  // raises XlError
  void close(const std::shared_ptr<OpenBook>& book);
  void activate(const std::shared_ptr<OpenBook>& book);
  void end();  // the process ends: workbooks are dropped unsaved, objects disconnect
};

// The live instances, in start order.
std::vector<std::shared_ptr<Instance>>& instances();
std::shared_ptr<Instance> startInstance(bool visible);

// Since the process started: instances started, and workbook files read by an open.
struct Counters {
  long starts = 0;
  long workbookOpens = 0;
};
Counters& counters();

using Args = standin::DispArgs;
using Result = standin::DispResult;

class XlObject : public standin::DispatchObject {
 public:
  struct Member {
    const char* name;
    DISPID id;
  };

  explicit XlObject(std::shared_ptr<Instance> instance);
  virtual ~XlObject();

  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

 protected:
  virtual const std::vector<Member>& members() const = 0;
  // Raises XlError or ComFailure; an unknown member raises ComFailure{DISP_E_MEMBERNOTFOUND}.
  virtual void call(DISPID id, WORD flags, Args& args, Result& result) = 0;
  // The object's workbook or sheet is gone: calls fail as on a disconnected object.
  virtual bool connected() const { return true; }

  std::shared_ptr<Instance> m_instance;

 private:
  ULONG m_refs = 1;
};

// The sheet's place in its workbook, from 0; -1 once it is deleted.
int sheetIndexOf(const OpenBook& book, const Sheet& sheet);

// An object of one workbook: it disconnects when the workbook closes.
class XlBookObject : public XlObject {
 public:
  XlBookObject(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book)
      : XlObject(std::move(instance)), m_book(std::move(book)) {}

 protected:
  bool connected() const override { return m_book->open; }

  std::shared_ptr<OpenBook> m_book;
};

// An object of one sheet: it disconnects as well when its sheet is deleted.
class XlSheetObject : public XlBookObject {
 public:
  XlSheetObject(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                std::shared_ptr<Sheet> sheet)
      : XlBookObject(std::move(instance), std::move(book)), m_sheet(std::move(sheet)) {}

 protected:
  bool connected() const override { return m_book->open && sheetIndexOf(*m_book, *m_sheet) >= 0; }

  std::shared_ptr<Sheet> m_sheet;
};

// Positional arguments in call order, with Excel's optional-argument rules.

// Property kinds of a call.
inline bool isGet(WORD flags) {
  return (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) != 0;
}
inline bool isPut(WORD flags) {
  return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
}

// Object makers, one per class of the object model.
IDispatch* makeApplication(std::shared_ptr<Instance> instance);
IDispatch* makeWorkbooks(std::shared_ptr<Instance> instance);
IDispatch* makeWorkbook(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book);
IDispatch* makeWorksheets(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book);
IDispatch* makeWorksheet(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                         std::shared_ptr<Sheet> sheet);
IDispatch* makeRange(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                     std::shared_ptr<Sheet> sheet, std::vector<Area> areas);
IDispatch* makeChart(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                     std::shared_ptr<Sheet> sheet);
IDispatch* makeNames(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book);
IDispatch* makeName(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book, std::string name,
                    int localSheet);
IDispatch* makeDocumentProperties(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book);

// The areas that a reference or a defined name names on a sheet; raises XlError when it
// names none there.
std::vector<Area> resolveReference(const OpenBook& book, const Sheet& sheet, const std::string& text);

// Excel's error texts.
std::string rangeFailed(const char* method, const char* object);

}  // namespace xl
