// Workbooks, Workbook, Names, Name and the built-in document properties of the stand-in Excel.
#include "xlobject.h"
#include "xlnumformat.h"
#include "xlsxfile.h"
#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>

namespace xl {

namespace {

enum : DISPID {
  kDefault = 0,
  kValue = 0x6,
  kName = 0x6E,
  kDelete = 0x75,
  kCount = 0x76,
  kItem = 0xAA,
  kAdd = 0xB5,
  kClose = 0x115,
  kSave = 0x11B,
  kSaveAs = 0x11C,
  kFullName = 0x121,
  kPath = 0x123,
  kReadOnly = 0x128,
  kSaved = 0x12A,
  kActivate = 0x130,
  kActiveSheet = 0x133,
  kNames = 0x1BA,
  kSheets = 0x1E5,
  kWorksheets = 0x1EE,
  kOpenOld = 0x2AA,
  kRefersTo = 0x3AA,
  kRefersToRange = 0x488,
  kBuiltinDocumentProperties = 0x498,
  kOpen = 0x783,
  kSaveAsNew = 0x785
};

// Resolves the path to an absolute, normalized form and takes its file name, for example
// "out/../a.xlsx" under the working directory "/w" gives "/w/a.xlsx" and "a.xlsx". It refuses the
// save if another open book has that file name, then writes a stamped copy, and only after a
// successful write updates this book's properties, full name, name, read-only flag and saved flag.
void saveTo(Instance& instance, OpenBook& book, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overload keeps std::filesystem::absolute from throwing, so a path it cannot
  // resolve goes on to the name check and the write.
  std::string full = fs::absolute(fs::path(path), ec).lexically_normal().string();
  std::string name = fs::path(full).filename().string();
  // Only file names are compared, ignoring case and directories, so "/x/Book.xlsx" clashes with an
  // open "/y/book.xlsx". The book being saved is skipped, which lets Save write back to its own
  // name.
  for (const auto& other : instance.books)
    if (other.get() != &book && equalNoCase(other->name, name))
      throw XlError{
          "You cannot save this workbook with the same name as another open workbook or add-in. Choose a "
          "different name, or close the other workbook or add-in before saving."};
  // The "Last Save Time" stamp goes on a copy, so a failed write leaves the open book's properties
  // as they were.
  Book copy = book.book;
  copy.properties["Last Save Time"] = isoNow();
  std::string reason;
  // The text that writeXlsx puts in reason is not passed on; the error names only the full path.
  if (!writeXlsx(full, copy, reason)) throw XlError{"Microsoft Excel cannot access the file '" + full + "'."};
  // Only the properties come back from the copy, because the stamp is the only change made to it.
  book.book.properties = copy.properties;
  book.fullName = full;
  book.name = name;
  book.readOnly = false;
  book.saved = true;
}

class XlWorkbooks : public XlObject {
 public:
  using XlObject::XlObject;

 protected:
  // Member names map to the DISPIDs above; "_Open" reaches the same case as "Open".
  const std::vector<Member>& members() const override {
    static const std::vector<Member> t = {{"Add", kAdd},   {"Close", kClose}, {"Count", kCount},
                                          {"Item", kItem}, {"Open", kOpen},   {"_Open", kOpenOld}};
    return t;
  }
  void call(DISPID id, WORD, Args& args, Result& result) override {
    Instance& in = *m_instance;
    switch (id) {
      case kCount:
        result.setLong(static_cast<LONG>(in.books.size()));
        return;
      case kDefault:
      case kItem: {
        // Item takes either a name or a 1-based position, and a default-member call (DISPID 0)
        // ends up here too.
        const VARIANT& index = args.at(0);
        // A text index is matched against book names ignoring case, and the first match wins.
        if (index.vt == VT_BSTR) {
          std::string name = args.toText(0);
          for (auto& b : in.books)
            if (equalNoCase(b->name, name)) {
              result.setObject(makeWorkbook(m_instance, b));
              return;
            }
          throw ComFailure{DISP_E_BADINDEX};
        }
        // Numeric indexes are 1-based: with three open books Item(3) returns books[2], while
        // Item(0) or Item(4) raises DISP_E_BADINDEX.
        LONG i = args.toLong(0);
        if (i < 1 || i > static_cast<LONG>(in.books.size())) throw ComFailure{DISP_E_BADINDEX};
        result.setObject(makeWorkbook(m_instance, in.books[static_cast<size_t>(i - 1)]));
        return;
      }
      case kAdd:
        result.setObject(makeWorkbook(m_instance, in.addBook()));
        return;
      case kOpen:
      case kOpenOld: {
        std::string path = args.toText(0);
        // Read-only is the third argument (index 2); when it is absent the book opens writable.
        bool readOnly = args.has(2) && args.toBool(2);
        result.setObject(makeWorkbook(m_instance, in.open(path, readOnly)));
        return;
      }
      case kClose:
        while (!in.books.empty()) in.close(in.books.back());
        return;
      default:
        throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }
};

class XlWorkbook : public XlBookObject {
 public:
  using XlBookObject::XlBookObject;

 protected:
  const std::vector<Member>& members() const override {
    static const std::vector<Member> t = {{"Activate", kActivate},
                                          {"ActiveSheet", kActiveSheet},
                                          {"BuiltinDocumentProperties", kBuiltinDocumentProperties},
                                          {"Close", kClose},
                                          {"FullName", kFullName},
                                          {"Name", kName},
                                          {"Names", kNames},
                                          {"Path", kPath},
                                          {"ReadOnly", kReadOnly},
                                          {"Save", kSave},
                                          {"SaveAs", kSaveAsNew},
                                          {"_SaveAs", kSaveAs},
                                          {"Saved", kSaved},
                                          {"Sheets", kSheets},
                                          {"Worksheets", kWorksheets}};
    return t;
  }
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    // Every member works on the shared OpenBook, so changes made through one Workbook object show
    // in every other object wrapping the same book.
    OpenBook& b = *m_book;
    switch (id) {
      case kName:
        result.setText(b.name);
        return;
      case kFullName:
        result.setText(b.fullName);
        return;
      case kPath: {
        // Path is whatever comes before the last '/' of the full name, for example "/w/a.xlsx"
        // gives "/w". A book with no file, or a name without '/', gives an empty path.
        size_t slash = b.fullName.rfind('/');
        result.setText(b.hasFile() && slash != std::string::npos ? b.fullName.substr(0, slash)
                                                                 : std::string());
        return;
      }
      case kReadOnly:
        result.setBool(b.readOnly);
        return;
      case kSaved:
        // Saved can be read or set, and setting it only changes the flag; nothing is written.
        if (isPut(flags))
          b.saved = args.putBool();
        else
          result.setBool(b.saved);
        return;
      case kActivate:
        m_instance->activate(m_book);
        return;
      case kActiveSheet:
        // activeSheet is used as a 0-based index into the sheets.
        result.setObject(
            makeWorksheet(m_instance, m_book, b.book.sheets[static_cast<size_t>(b.book.activeSheet)]));
        return;
      case kSheets:
      case kWorksheets:
        result.setObject(makeWorksheets(m_instance, m_book));
        return;
      case kNames:
        result.setObject(makeNames(m_instance, m_book));
        return;
      case kBuiltinDocumentProperties:
        result.setObject(makeDocumentProperties(m_instance, m_book));
        return;
      case kSave:
        // A read-only book is refused before the file check, so it gets the read-only message even
        // if it has a file.
        if (b.readOnly)
          throw XlError{"'" + b.name +
                        "' is read-only. To save a copy, click OK, then give the workbook a new name in "
                        "the Save As dialog box."};
        if (!b.hasFile()) throw XlError{rangeFailed("Save", "_Workbook")};
        saveTo(*m_instance, b, b.fullName);
        return;
      case kSaveAs:
      case kSaveAsNew:
        // SaveAs takes its path from the first argument and is allowed on read-only books; saveTo
        // then clears readOnly.
        saveTo(*m_instance, b, args.toText(0));
        return;
      case kClose: {
        // SaveChanges defaults to false. When it is true, a Filename argument wins; otherwise the
        // book's own file is used if it has one and is writable; otherwise an error is raised.
        bool save = args.boolOr(0, false);
        if (save) {
          if (args.has(1))
            saveTo(*m_instance, b, args.toText(1));
          else if (b.hasFile() && !b.readOnly)
            saveTo(*m_instance, b, b.fullName);
          else
            throw XlError{rangeFailed("Close", "_Workbook")};
        }
        // Closing comes after any save, so a save that throws leaves the book open.
        m_instance->close(m_book);
        return;
      }
      default:
        throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }
};

class XlNames : public XlBookObject {
 public:
  using XlBookObject::XlBookObject;

 protected:
  const std::vector<Member>& members() const override {
    static const std::vector<Member> t = {{"Add", kAdd}, {"Count", kCount}, {"Item", kItem}};
    return t;
  }
  void call(DISPID id, WORD, Args& args, Result& result) override {
    Book& book = m_book->book;
    switch (id) {
      case kCount:
        result.setLong(static_cast<LONG>(book.names.size()));
        return;
      case kDefault:
      case kItem: {
        // A first argument that is not text is taken as a 1-based position in book.names. Text, or
        // a missing first argument, is looked up as a name.
        if (args.has(0) && args.at(0).vt != VT_BSTR) {
          LONG i = args.toLong(0);
          if (i < 1 || i > static_cast<LONG>(book.names.size())) throw ComFailure{DISP_E_BADINDEX};
          const DefinedName& n = book.names[static_cast<size_t>(i - 1)];
          result.setObject(makeName(m_instance, m_book, n.name, n.localSheet));
          return;
        }
        // The name comes from argument 0, or from argument 1 when argument 0 is missing.
        std::string name = args.has(0) ? args.toText(0) : args.has(1) ? args.toText(1) : std::string();
        // The first case-insensitive match wins whatever its scope, so when a workbook-level name
        // and a sheet-local name share a spelling, the one earlier in book.names is returned.
        for (const DefinedName& n : book.names)
          if (equalNoCase(n.name, name)) {
            result.setObject(makeName(m_instance, m_book, n.name, n.localSheet));
            return;
          }
        throw ComFailure{DISP_E_BADINDEX};
      }
      case kAdd: {
        // The name is argument 0, or argument 6 when argument 0 is missing.
        std::string name = args.has(0) ? args.toText(0) : args.has(6) ? args.toText(6) : std::string();
        std::string sheet, local;
        // A sheet prefix makes the name local to that sheet, with scope set to the sheet's 0-based
        // index; scope -1 marks a workbook-level name. An unknown sheet is a syntax error.
        splitSheet(name, sheet, local);
        int scope = -1;
        if (!sheet.empty()) {
          scope = book.sheetIndex(sheet);
          if (scope < 0) throw XlError{"The syntax of this name isn't correct."};
          name = local;
        }
        if (!validName(name)) throw XlError{"The syntax of this name isn't correct."};
        // RefersTo (argument 1) must be text; a missing value or an object is refused.
        if (!args.has(1) || args.at(1).vt != VT_BSTR) throw XlError{rangeFailed("Add", "Names")};
        std::string refersTo = args.toText(1);
        // The value is stored without its leading '=', and reading RefersTo puts it back:
        // "=Sheet1!$A$1" is stored as "Sheet1!$A$1".
        if (!refersTo.empty() && refersTo[0] == '=') refersTo.erase(0, 1);
        bool replaced = false;
        // A name with the same spelling (ignoring case) and the same scope is updated in place and
        // takes the new spelling. The same spelling with another scope makes a separate entry.
        for (DefinedName& n : book.names)
          if (equalNoCase(n.name, name) && n.localSheet == scope) {
            n.refersTo = refersTo;
            n.name = name;
            replaced = true;
          }
        if (!replaced) book.names.push_back(DefinedName{name, scope, refersTo, false});
        m_book->saved = false;
        // The returned object is keyed by name and scope, not by position in book.names.
        result.setObject(makeName(m_instance, m_book, name, scope));
        return;
      }
      default:
        throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }
};

class XlName : public XlBookObject {
 public:
  // The object stores the name and its scope rather than a position, and looks the entry up again
  // on every call. It keeps working while other names are added or removed, and after Delete every
  // call fails.
  XlName(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book, std::string name, int localSheet)
      : XlBookObject(std::move(instance), std::move(book)), m_name(std::move(name)), m_local(localSheet) {}

 protected:
  const std::vector<Member>& members() const override {
    static const std::vector<Member> t = {{"Delete", kDelete},
                                          {"Name", kName},
                                          {"RefersTo", kRefersTo},
                                          {"RefersToRange", kRefersToRange},
                                          {"Value", kValue}};
    return t;
  }
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    auto& names = m_book->book.names;
    // The lookup ignores case on the name but needs the exact scope.
    auto it = std::find_if(names.begin(), names.end(), [&](const DefinedName& n) {
      return equalNoCase(n.name, m_name) && n.localSheet == m_local;
    });
    if (it == names.end()) throw XlError{"Application-defined or object-defined error"};
    switch (id) {
      case kName:
        // A sheet-local name is shown with sheetPrefix of its sheet's current name, so renaming
        // the sheet changes what Name returns.
        if (m_local >= 0)
          result.setText(sheetPrefix(m_book->book.sheets[static_cast<size_t>(m_local)]->name) + it->name);
        else
          result.setText(it->name);
        return;
      case kDefault:
      case kValue:
      case kRefersTo:
        // Value, RefersTo and the default member share one string: a put strips one leading '=', a
        // get adds it back.
        if (isPut(flags)) {
          std::string r = args.putText();
          it->refersTo = !r.empty() && r[0] == '=' ? r.substr(1) : r;
          m_book->saved = false;
        } else {
          result.setText("=" + it->refersTo);
        }
        return;
      case kRefersToRange: {
        std::string sheetName, ref;
        // The sheet part of the stored reference picks the sheet, and sheetIndex must find it; the
        // whole reference is then resolved against that sheet.
        splitSheet(it->refersTo, sheetName, ref);
        int index = m_book->book.sheetIndex(sheetName);
        if (index < 0) throw XlError{"Application-defined or object-defined error"};
        auto sheet = m_book->book.sheets[static_cast<size_t>(index)];
        result.setObject(
            makeRange(m_instance, m_book, sheet, resolveReference(*m_book, *sheet, it->refersTo)));
        return;
      }
      case kDelete:
        // Erasing the entry makes every later call on this object fail the lookup above.
        names.erase(it);
        m_book->saved = false;
        return;
      default:
        throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  std::string m_name;
  int m_local;
};

// The order and size of this list define the collection: Item(n) is the n-th entry counting from
// 1, and Count is 29 whether or not any of these properties is stored.
const char* const kBuiltinProperties[] = {"Title",
                                          "Subject",
                                          "Author",
                                          "Keywords",
                                          "Comments",
                                          "Template",
                                          "Last Author",
                                          "Revision Number",
                                          "Application Name",
                                          "Last Print Date",
                                          "Creation Date",
                                          "Last Save Time",
                                          "Total Editing Time",
                                          "Number of Pages",
                                          "Number of Words",
                                          "Number of Characters",
                                          "Security",
                                          "Category",
                                          "Format",
                                          "Manager",
                                          "Company",
                                          "Number of Bytes",
                                          "Number of Lines",
                                          "Number of Paragraphs",
                                          "Hyperlink base",
                                          "Content type",
                                          "Content status",
                                          "Language",
                                          "Document version"};

// Local automation date of an ISO 8601 UTC time.
bool isoToDate(const std::string& iso, double& date) {
  // t starts at all zeros and sscanf needs at least year, month and day, so time fields that are
  // missing stay zero.
  std::tm t{};
  if (std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                  &t.tm_sec) < 3)
    return false;
  // std::tm counts years from 1900 and months from 0.
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  // timegm reads the fields as UTC, and localtime_r turns the result into local fields before
  // serialDate builds the automation date.
  std::time_t utc = timegm(&t);
  std::tm local{};
  localtime_r(&utc, &local);
  date = serialDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec);
  return true;
}

class XlDocumentProperty : public XlBookObject {
 public:
  XlDocumentProperty(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book, std::string name)
      : XlBookObject(std::move(instance), std::move(book)), m_name(std::move(name)) {}

 protected:
  const std::vector<Member>& members() const override {
    // Value is the default member (DISPID 0), and Name has its own DISPID, 0x3.
    static const std::vector<Member> t = {{"Value", kDefault}, {"Name", 0x3}};
    return t;
  }
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    if (id == 0x3) {
      result.setText(m_name);
      return;
    }
    if (id != kDefault) throw ComFailure{DISP_E_MEMBERNOTFOUND};
    // A put is refused for any name containing "Date", "Time" or "Number", which includes
    // "Revision Number" and "Total Editing Time" as well as the date entries.
    if (isPut(flags)) {
      // Texts are the user's to set; dates, counts and the application's name are Excel's.
      if (m_name.find("Date") != std::string::npos || m_name.find("Time") != std::string::npos ||
          m_name.find("Number") != std::string::npos || m_name == "Application Name")
        throw XlError{"Unspecified error", E_FAIL};
      // Every value that is set is stored as text, and the book is marked unsaved.
      m_book->book.properties[m_name] = args.putText();
      m_book->saved = false;
      return;
    }
    // Application Name returns a fixed text and never reads the stored properties.
    if (m_name == "Application Name") {
      result.setText("Microsoft Excel");
      return;
    }
    auto it = m_book->book.properties.find(m_name);
    // A property that was never stored raises an error rather than returning an empty value.
    if (it == m_book->book.properties.end()) throw XlError{"Unspecified error", E_FAIL};
    double date;
    // Names containing "Date", plus "Last Save Time", come back as dates parsed from their ISO
    // text; "Total Editing Time" stays text. A stored value that does not parse raises an error.
    if (m_name.find("Date") != std::string::npos || m_name == "Last Save Time") {
      if (!isoToDate(it->second, date)) throw XlError{"Unspecified error", E_FAIL};
      result.setDate(date);
      return;
    }
    result.setText(it->second);
  }

 private:
  std::string m_name;
};

class XlDocumentProperties : public XlBookObject {
 public:
  using XlBookObject::XlBookObject;

 protected:
  const std::vector<Member>& members() const override {
    static const std::vector<Member> t = {{"Item", kDefault}, {"Count", 0x4}};
    return t;
  }
  void call(DISPID id, WORD, Args& args, Result& result) override {
    // Count and Item work on the fixed list, not on the stored properties, so Item can return a
    // property whose Value then fails because nothing is stored for it.
    const size_t count = std::size(kBuiltinProperties);
    if (id == 0x4) {
      result.setLong(static_cast<LONG>(count));
      return;
    }
    if (id != kDefault) throw ComFailure{DISP_E_MEMBERNOTFOUND};
    const char* const* end = std::end(kBuiltinProperties);
    const char* const* found = end;
    // A text index is matched against the list ignoring case; a number is a 1-based position, so
    // Item(12) gives "Last Save Time" and Item(30) is an invalid argument.
    if (args.at(0).vt == VT_BSTR) {
      std::string asked = args.toText(0);
      found = std::find_if(std::begin(kBuiltinProperties), end,
                           [&](const char* p) { return equalNoCase(p, asked); });
    } else {
      LONG i = args.toLong(0);
      if (i >= 1 && static_cast<size_t>(i) <= count) found = std::begin(kBuiltinProperties) + (i - 1);
    }
    if (found == end) throw XlError{"Invalid procedure call or argument", static_cast<HRESULT>(0x800A0005)};
    // The new object takes the list's spelling, so Name returns that spelling whatever case the
    // caller used.
    result.setObject(new XlDocumentProperty(m_instance, m_book, *found));
  }
};
}  // namespace

// Each factory builds a new wrapper around the shared instance and book, so objects from separate
// calls see the same state.
IDispatch* makeWorkbooks(std::shared_ptr<Instance> instance) {
  return new XlWorkbooks(std::move(instance));
}
IDispatch* makeWorkbook(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book) {
  return new XlWorkbook(std::move(instance), std::move(book));
}
IDispatch* makeNames(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book) {
  return new XlNames(std::move(instance), std::move(book));
}
IDispatch* makeName(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book, std::string name,
                    int localSheet) {
  return new XlName(std::move(instance), std::move(book), std::move(name), localSheet);
}
IDispatch* makeDocumentProperties(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book) {
  return new XlDocumentProperties(std::move(instance), std::move(book));
}

}  // namespace xl
