// Font, Interior, Borders, Border and Comment of a range: formatting kept per cell while
// the workbook is open.
#include "xlrange.h"
#include "xlstyles.h"

namespace xl {

namespace {

enum : DISPID {
  kDefault = 0,
  kBold = 0x60,
  kColorIndex = 0x61,
  kColor = 0x63,
  kItalic = 0x65,
  kSize = 0x68,
  kName = 0x6E,
  kDelete = 0x75,
  kLineStyle = 0x77,
  kWeight = 0x78,
  kText = 0x8A,
  kParent = 0x96,
  kItem = 0xAA
};
const int kEdges[] = {7, 8, 9, 10};  // left, top, bottom, right

class XlCellFormat : public XlSheetObject {
 public:
  XlCellFormat(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
               std::shared_ptr<Sheet> sheet, std::vector<Area> areas, FormatKind kind, int border)
      : XlSheetObject(std::move(instance), std::move(book), std::move(sheet)),
        m_areas(std::move(areas)),
        m_kind(kind),
        m_border(border) {}

 protected:
  const std::vector<Member>& members() const override {
    static const std::vector<Member> font = {
        {"Bold", kBold},     {"Color", kColor}, {"ColorIndex", kColorIndex},
        {"Italic", kItalic}, {"Name", kName},   {"Size", kSize}};
    static const std::vector<Member> interior = {{"ColorIndex", kColorIndex}};
    static const std::vector<Member> borders = {
        {"ColorIndex", kColorIndex}, {"Item", kItem}, {"LineStyle", kLineStyle}, {"Weight", kWeight}};
    static const std::vector<Member> comment = {{"Delete", kDelete}, {"Parent", kParent}, {"Text", kText}};
    switch (m_kind) {
      case FormatKind::Font:
        return font;
      case FormatKind::Interior:
        return interior;
      case FormatKind::Comment:
        return comment;
      default:
        return borders;
    }
  }

  void call(DISPID id, WORD flags, Args& args, Result& result) override {
    if (m_kind == FormatKind::Comment) {
      callComment(id, args, result, m_sheet->at(m_areas.front().row1, m_areas.front().col1));
      return;
    }
    if (m_kind == FormatKind::Borders && (id == kItem || id == kDefault)) {
      result.setObject(
          makeFormatObject(m_instance, m_book, m_sheet, m_areas, FormatKind::Border, args.toLong(0)));
      return;
    }
    bool known = (m_kind == FormatKind::Font && (id == kBold || id == kItalic || id == kName || id == kSize ||
                                                 id == kColor || id == kColorIndex)) ||
                 (m_kind == FormatKind::Interior && id == kColorIndex) ||
                 ((m_kind == FormatKind::Border || m_kind == FormatKind::Borders) &&
                  (id == kColorIndex || id == kLineStyle || id == kWeight));
    if (!known) throw ComFailure{DISP_E_MEMBERNOTFOUND};
    if (isPut(flags)) {
      const VARIANT& v = args.put();
      checkPut(id, v);
      forEachCellOf(m_areas, [&](int r, int c) { apply(m_sheet->at(r, c).editFormat(), id, v); });
      m_book->saved = false;
    } else {
      const Cell* cell = m_sheet->find(m_areas.front().row1, m_areas.front().col1);
      read(cell ? cell->format() : CellFormat(), id, result);
    }
  }

 private:
  // Values Excel refuses before it changes any cell.
  void checkPut(DISPID id, const VARIANT& v) const {
    if (m_kind != FormatKind::Font) return;
    const char* property = id == kName ? "Name" : id == kSize ? "Size" : "ColorIndex";
    std::string failed = std::string("Unable to set the ") + property + " property of the Font class";
    if (id == kName && Args::asText(v).empty()) throw XlError{failed};
    if (id == kSize && !(Args::asDouble(v) >= 1 && Args::asDouble(v) <= 409)) throw XlError{failed};
    if (id == kColorIndex && Args::asLong(v) != -4105 && paletteRgb(Args::asLong(v)) < 0)
      throw XlError{failed};
  }

  void applyFont(CellFormat& f, DISPID id, const VARIANT& v) const {
    switch (id) {
      case kBold:
        f.bold = Args::asBool(v);
        return;
      case kItalic:
        f.italic = Args::asBool(v);
        return;
      case kName:
        f.fontName = Args::asText(v);
        return;
      case kSize:
        f.fontSize = Args::asDouble(v);
        return;
      case kColor:
        f.fontColor = Args::asLong(v) & 0xFFFFFF;
        return;
      default: {
        LONG index = Args::asLong(v);
        f.fontColor = index == -4105 ? -1 : excelColorOfRgb(paletteRgb(index));
        return;
      }
    }
  }

  void readFont(const CellFormat& f, DISPID id, Result& result) const {
    switch (id) {
      case kBold:
        result.setBool(f.bold);
        return;
      case kItalic:
        result.setBool(f.italic);
        return;
      case kName:
        result.setText(f.fontName.empty() ? m_book->book.fontName : f.fontName);
        return;
      case kSize:
        result.setDouble(f.fontSize > 0 ? f.fontSize : m_book->book.fontSize);
        return;
      case kColor:
        result.setDouble(f.fontColor < 0 ? 0 : static_cast<double>(f.fontColor));
        return;
      default:
        result.setLong(f.fontColor < 0 ? -4105 : paletteIndex(rgbOfExcelColor(f.fontColor)));
        return;
    }
  }

  void apply(CellFormat& f, DISPID id, const VARIANT& v) const {
    if (m_kind == FormatKind::Font)
      applyFont(f, id, v);
    else if (m_kind == FormatKind::Interior)
      f.colorIndex = Args::asLong(v);
    else {
      std::vector<int> edges = m_kind == FormatKind::Border
                                   ? std::vector<int>{m_border}
                                   : std::vector<int>(std::begin(kEdges), std::end(kEdges));
      for (int e : edges) {
        BorderFormat& b = f.borders[e];
        LONG value = Args::asLong(v);
        if (id == kColorIndex)
          b.colorIndex = value;
        else if (id == kLineStyle)
          b.lineStyle = value;
        else
          b.weight = value;
      }
    }
  }

  void read(const CellFormat& f, DISPID id, Result& result) const {
    if (m_kind == FormatKind::Font) {
      readFont(f, id, result);
      return;
    }
    if (m_kind == FormatKind::Interior) {
      result.setLong(f.colorIndex);
      return;
    }
    int edge = m_kind == FormatKind::Border ? m_border : kEdges[0];
    auto it = f.borders.find(edge);
    BorderFormat b = it == f.borders.end() ? BorderFormat() : it->second;
    result.setLong(id == kColorIndex ? b.colorIndex : id == kLineStyle ? b.lineStyle : b.weight);
  }

  void callComment(DISPID id, Args& args, Result& result, Cell& cell) {
    if (!cell.hasComment()) throw XlError{"Application-defined or object-defined error"};
    switch (id) {
      case kDelete:
        cell.clearComment();
        return;
      case kParent:
        result.setObject(makeRange(m_instance, m_book, m_sheet, {m_areas.front()}));
        return;
      case kText:
        if (args.has(0)) cell.setComment(args.toText(0));
        result.setText(cell.comment());
        return;
      default:
        throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

  std::vector<Area> m_areas;
  FormatKind m_kind;
  int m_border;
};
}  // namespace

IDispatch* makeFormatObject(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
                            std::shared_ptr<Sheet> sheet, std::vector<Area> areas, FormatKind kind,
                            int borderIndex) {
  return new XlCellFormat(std::move(instance), std::move(book), std::move(sheet), std::move(areas), kind,
                          borderIndex);
}

IDispatch* XlRange::makeFormatObject(FormatKind kind, int borderIndex) const {
  return xl::makeFormatObject(m_instance, m_book, m_sheet, m_areas, kind, borderIndex);
}

}  // namespace xl
