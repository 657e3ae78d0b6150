// Worksheets, Worksheet and the chart that a selection may be, in the stand-in Excel.
#include "xlobject.h"
#include "standin_win.h"
#include <algorithm>
#include <optional>

namespace xl {

// The sheet and areas of a Range object of this Excel (xlrange.cpp); false for anything else.
bool rangeOf(IDispatch* object, std::shared_ptr<Sheet>& sheet, std::vector<Area>& areas);

namespace {

// DISPIDs that the worksheet-side classes switch on; kDefault is 0, so a default-member call on
// Worksheets reaches the Item case.
enum : DISPID {
  kDefault = 0,
  kName = 0x6E,
  kDelete = 0x75,
  kCount = 0x76,
  kParent = 0x96,
  kItem = 0xAA,
  kAdd = 0xB5,
  kRange = 0xC5,
  kSelect = 0xEB,
  kCells = 0xEE,
  kActivate = 0x130,
  kUsedRange = 0x19C,
  kIndex = 0x1E6,
  kVisible = 0x22E
};

// The name of a sheet object handed in as an argument (Before, After).
std::string sheetNameOf(const VARIANT& v) {
  // The object is asked for its Name as a property get with no arguments. A value that is not a
  // dispatch object, or a failed get, counts as a type mismatch.
  if (v.vt != VT_DISPATCH || !v.pdispVal) throw ComFailure{DISP_E_TYPEMISMATCH};
  VARIANT r;
  VariantInit(&r);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (FAILED(v.pdispVal->Invoke(kName, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &r, nullptr, nullptr)))
    throw ComFailure{DISP_E_TYPEMISMATCH};
  // The caller then looks the sheet up by this name in its own book, so a sheet object from
  // another workbook matches whichever sheet here has the same name.
  std::string name = Args::asText(r);
  // VariantClear releases whatever the get put in r once the text has been copied out.
  VariantClear(&r);
  return name;
}

// The smallest area holding both.
Area enclosing(const Area& a, const Area& b) {
  // For example, rows 2 to 4 by columns 3 to 5, together with rows 1 to 6 by column 4, give rows 1
  // to 6 by columns 3 to 5.
  return Area{std::min(a.row1, b.row1), std::min(a.col1, b.col1), std::max(a.row2, b.row2),
              std::max(a.col2, b.col2)};
}

// Every occurrence of the old sheet prefix in each defined name's reference text is replaced with
// the new one. Only book.names are changed here.
void renameReferences(Book& book, const std::string& from, const std::string& to) {
  std::string oldPrefix = sheetPrefix(from), newPrefix = sheetPrefix(to);
  for (DefinedName& n : book.names)
    for (size_t p; (p = n.refersTo.find(oldPrefix)) != std::string::npos;)
      n.refersTo.replace(p, oldPrefix.size(), newPrefix);
}

class XlWorksheets : public XlBookObject {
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
        result.setLong(static_cast<LONG>(book.sheets.size()));
        return;
      case kDefault:
      case kItem: {
        int index = -1;
        // Text is looked up as a sheet name; anything else is a 1-based position turned into a
        // 0-based index. Both land in one range check.
        if (args.at(0).vt == VT_BSTR)
          index = book.sheetIndex(args.toText(0));
        else
          index = args.toLong(0) - 1;
        if (index < 0 || index >= static_cast<int>(book.sheets.size())) throw ComFailure{DISP_E_BADINDEX};
        result.setObject(makeWorksheet(m_instance, m_book, book.sheets[static_cast<size_t>(index)]));
        return;
      }
      case kAdd: {
        // Add(Before, After, Count): by default new sheets go in at the active sheet's position,
        // so they sit before it. Before inserts at that sheet's index, and After one past it.
        int at = book.activeSheet;
        if (args.has(0))
          at = book.sheetIndex(sheetNameOf(args.at(0)));
        else if (args.has(1))
          at = book.sheetIndex(sheetNameOf(args.at(1))) + 1;
        if (at < 0) throw XlError{rangeFailed("Add", "Sheets")};
        // Count defaults to 1, and zero or a negative count is refused.
        LONG count = args.longOr(2, 1);
        if (count < 1) throw XlError{rangeFailed("Add", "Sheets")};
        std::shared_ptr<Sheet> last;
        for (LONG k = 0; k < count; ++k) {
          auto sheet = std::make_shared<Sheet>();
          // The number search starts one past the current sheet count: with "Sheet1" and "Sheet2"
          // present it tries "Sheet3", and if that is taken "Sheet4", and so on.
          for (size_t n = book.sheets.size() + 1;; ++n) {
            sheet->name = "Sheet" + std::to_string(n);
            if (book.sheetIndex(sheet->name) < 0) break;
          }
          // Each new sheet goes in at the same position, so later sheets end up to the left of
          // earlier ones, and the last one created sits at index at.
          book.sheets.insert(book.sheets.begin() + at, sheet);
          // Sheet-local names of sheets at or after the insertion point move up by one so that
          // they still point to the same sheets.
          for (DefinedName& d : book.names)
            if (d.localSheet >= at) ++d.localSheet;
          last = sheet;
        }
        // The active sheet becomes the last sheet created, the same one returned below.
        book.activeSheet = at;
        m_book->saved = false;
        result.setObject(makeWorksheet(m_instance, m_book, last));
        return;
      }
      default:
        throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }
};

class XlWorksheet : public XlSheetObject {
 public:
  using XlSheetObject::XlSheetObject;

 protected:
  const std::vector<Member>& members() const override {
    static const std::vector<Member> t = {
        {"Activate", kActivate},   {"Cells", kCells},    {"Delete", kDelete}, {"Index", kIndex},
        {"Name", kName},           {"Parent", kParent},  {"Range", kRange},   {"Select", kSelect},
        {"UsedRange", kUsedRange}, {"Visible", kVisible}};
    return t;
  }
  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    Book& book = m_book->book;
    Sheet& sheet = *m_sheet;
    // The index is worked out again on every call because inserts and deletes move sheets.
    int index = sheetIndexOf(*m_book, sheet);
    switch (id) {
      case kName:
        if (isPut(flags)) {
          std::string name = args.putText();
          if (!validSheetName(name)) throw XlError{"You typed an invalid name for a sheet or chart."};
          int other = book.sheetIndex(name);
          // A clash only counts with another sheet, so a sheet can be renamed to a different
          // letter case of its own name.
          if (other >= 0 && other != index) throw XlError{"That name is already taken. Try a different one."};
          // Defined names are updated while sheet.name still holds the old name.
          renameReferences(book, sheet.name, name);
          sheet.name = name;
          m_book->saved = false;
        } else {
          result.setText(sheet.name);
        }
        return;
      case kIndex:
        result.setLong(index + 1);
        return;
      case kParent:
        result.setObject(makeWorkbook(m_instance, m_book));
        return;
      case kVisible:
        if (isPut(flags)) {
          LONG v = args.putLong();
          // Put values 0 and 2 are kept as they are, and any other value is stored as -1.
          int visible = v == 0 ? 0 : v == 2 ? 2 : -1;
          if (visible != -1) {
            int shown = 0;
            // Hiding requires at least one other sheet that stays visible: with two sheets where
            // the other is already hidden, hiding this one raises an error.
            for (auto& s : book.sheets) shown += s->visible == -1 && s != m_sheet;
            if (!shown) throw XlError{"Unable to set the Visible property of the Worksheet class"};
          }
          sheet.visible = visible;
        } else {
          result.setLong(sheet.visible);
        }
        return;
      case kSelect:
      case kActivate:
        // A hidden sheet cannot be selected or activated. Activation sets both the book's active
        // sheet and the instance's active book.
        if (sheet.visible != -1) throw XlError{"Activate method of Worksheet class failed"};
        book.activeSheet = index;
        m_instance->activate(m_book);
        return;
      case kDelete:
        // The only sheet cannot be deleted. Names local to the deleted sheet are removed, and
        // those of later sheets move down by one to follow their sheets.
        if (book.sheets.size() < 2) throw XlError{"Delete method of Worksheet class failed"};
        book.sheets.erase(book.sheets.begin() + index);
        for (auto it = book.names.begin(); it != book.names.end();) {
          if (it->localSheet == index) {
            it = book.names.erase(it);
            continue;
          }
          if (it->localSheet > index) --it->localSheet;
          ++it;
        }
        // activeSheet is pulled back only when it now falls past the end.
        if (book.activeSheet >= static_cast<int>(book.sheets.size()))
          book.activeSheet = static_cast<int>(book.sheets.size()) - 1;
        m_book->saved = false;
        return;
      case kCells:
        // Cells covers the whole grid, from row 1, column 1 to kMaxRow, kMaxColumn.
        result.setObject(makeRange(m_instance, m_book, m_sheet, {Area{1, 1, kMaxRow, kMaxColumn}}));
        return;
      case kUsedRange: {
        std::optional<Area> used;
        // UsedRange is the bounding box of every stored cell, so a stored cell far from the others
        // widens it. A sheet with no cells gives a default Area.
        for (const auto& [rc, cell] : sheet.cells) {
          Area one{rc.first, rc.second, rc.first, rc.second};
          used = used ? enclosing(*used, one) : one;
        }
        result.setObject(makeRange(m_instance, m_book, m_sheet, {used.value_or(Area{})}));
        return;
      }
      case kRange: {
        // With a Cell2 argument, the result is one box enclosing every area of both arguments, not
        // the areas themselves.
        std::vector<Area> first = cornerAreas(args, 0);
        if (args.has(1)) {
          std::vector<Area> second = cornerAreas(args, 1);
          Area box = first[0];
          for (const auto* list : {&first, &second})
            for (const Area& a : *list) box = enclosing(box, a);
          first = {box};
        }
        result.setObject(makeRange(m_instance, m_book, m_sheet, first));
        return;
      }
      default:
        throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

 private:
  // Cell1 or Cell2 of Range: a reference text, a defined name, or a Range of this sheet.
  std::vector<Area> cornerAreas(Args& args, size_t i) {
    // A Range object must belong to this very sheet, compared by pointer; a range on any other
    // sheet is refused. Text is resolved as a reference against this sheet.
    const VARIANT& v = args.at(i);
    if (v.vt == VT_DISPATCH) {
      std::shared_ptr<Sheet> sheet;
      std::vector<Area> areas;
      if (!rangeOf(v.pdispVal, sheet, areas) || sheet != m_sheet)
        throw XlError{rangeFailed("Range", "_Worksheet")};
      return areas;
    }
    return resolveReference(*m_book, *m_sheet, args.toText(i));
  }
};

// The chart stays connected while its workbook is open, even when its sheet is deleted.
class XlChart : public XlBookObject {
 public:
  // The chart shares ownership of its sheet, so the sheet object lives on even after it leaves the
  // book.
  XlChart(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book, std::shared_ptr<Sheet> sheet)
      : XlBookObject(std::move(instance), std::move(book)), m_sheet(std::move(sheet)) {}

 protected:
  const std::vector<Member>& members() const override {
    static const std::vector<Member> t = {{"Name", kName}, {"Parent", kParent}};
    return t;
  }
  void call(DISPID id, WORD, Args&, Result& result) override {
    if (id == kName) {
      // The name follows the sheet's current name, for example "Sheet1 Chart 1".
      result.setText(m_sheet->name + " Chart 1");
      return;
    }
    if (id == kParent) {
      result.setObject(makeWorksheet(m_instance, m_book, m_sheet));
      return;
    }
    throw ComFailure{DISP_E_MEMBERNOTFOUND};
  }

 private:
  std::shared_ptr<Sheet> m_sheet;
};
}  // namespace

IDispatch* makeWorksheets(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book) {
  return new XlWorksheets(std::move(instance), std::move(book));
}
IDispatch* makeWorksheet(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                         std::shared_ptr<Sheet> sheet) {
  return new XlWorksheet(std::move(instance), std::move(book), std::move(sheet));
}
IDispatch* makeChart(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                     std::shared_ptr<Sheet> sheet) {
  return new XlChart(std::move(instance), std::move(book), std::move(sheet));
}

}  // namespace xl
