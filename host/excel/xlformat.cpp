// Font, Interior, Borders, Border and Comment of a range: formatting kept per cell while
// the workbook is open.
#include "xlrange.h"
#include "xlstyles.h"

namespace xl {

namespace {

// Dispatch ids shared by the Font, Interior, Borders, Border and Comment objects; members() and
// call() decide which of them each kind answers.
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
// XlBordersIndex.
constexpr int kDiagonalDown = 5, kDiagonalUp = 6, kEdgeLeft = 7, kEdgeTop = 8, kEdgeBottom = 9,
              kEdgeRight = 10, kInsideVertical = 11, kInsideHorizontal = 12;
// The automatic and none ColorIndex values.
constexpr int kAutomaticColor = -4105, kNoColor = -4142;

// The sides of the cell (r, c) of area a that a border of the range reaches (0: the Borders
// collection, every side of every cell): an edge only on the range's edge cells, an inside
// line on both cells it parts. Answers how many.
int sidesOf(int border, const Area& a, int r, int c, int (&sides)[4]) {
  // Example: for B2:C3 with kInsideVertical, B2 gets its right side and C2 its left side, the line
  // both share; kEdgeLeft reaches only B2 and B3. A one-cell range gets no inside sides.
  int n = 0;
  switch (border) {
    case 0:
      for (int e : {kEdgeLeft, kEdgeTop, kEdgeBottom, kEdgeRight}) sides[n++] = e;
      break;
    case kEdgeLeft:
      if (c == a.col1) sides[n++] = kEdgeLeft;
      break;
    case kEdgeTop:
      if (r == a.row1) sides[n++] = kEdgeTop;
      break;
    case kEdgeBottom:
      if (r == a.row2) sides[n++] = kEdgeBottom;
      break;
    case kEdgeRight:
      if (c == a.col2) sides[n++] = kEdgeRight;
      break;
    case kInsideVertical:
      if (c > a.col1) sides[n++] = kEdgeLeft;
      if (c < a.col2) sides[n++] = kEdgeRight;
      break;
    case kInsideHorizontal:
      if (r > a.row1) sides[n++] = kEdgeTop;
      if (r < a.row2) sides[n++] = kEdgeBottom;
      break;
    // Diagonal ids are stored as their own side keys.
    default:  // the diagonals cross every cell
      sides[n++] = border;
      break;
  }
  return n;
}

// Accepts palette indexes plus automatic and none; Font's ColorIndex uses a narrower check in
// checkPut.
bool knownColorIndex(LONG index) {
  return paletteRgb(index) >= 0 || index == kAutomaticColor || index == kNoColor;
}

// One dispatch object serves all five format kinds. m_kind picks its member table and how call()
// reads and writes, m_areas are the cells it covers, and m_border is the Border index, which only
// the Border kind reads.
class XlCellFormat : public XlSheetObject {
 public:
  XlCellFormat(std::shared_ptr<Instance> instance, std::shared_ptr<OpenBook> book,
               std::shared_ptr<Sheet> sheet, std::vector<Area> areas, FormatKind kind, int border)
      : XlSheetObject(std::move(instance), std::move(book), std::move(sheet)),
        m_areas(std::move(areas)),
        m_kind(kind),
        m_border(border) {}

 protected:
  // Each kind has its own name table; Border and Borders share one.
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
      // A Comment works on the first cell of the first area only.
      callComment(id, args, result, m_sheet->at(m_areas.front().row1, m_areas.front().col1));
      return;
    }
    // Borders(i) and Borders.Item(i) both arrive here; an i from 5 to 12 gives a Border object
    // over the same areas.
    if (m_kind == FormatKind::Borders && (id == kItem || id == kDefault)) {
      LONG index = args.toLong(0);
      if (index < kDiagonalDown || index > kInsideHorizontal)
        throw XlError{"Unable to get the Item property of the Borders class"};
      result.setObject(makeFormatObject(m_instance, m_book, m_sheet, m_areas, FormatKind::Border, index));
      return;
    }
    // Any id outside the kind's own properties fails as member not found before any cell is read
    // or written.
    bool known = (m_kind == FormatKind::Font && (id == kBold || id == kItalic || id == kName || id == kSize ||
                                                 id == kColor || id == kColorIndex)) ||
                 (m_kind == FormatKind::Interior && id == kColorIndex) ||
                 ((m_kind == FormatKind::Border || m_kind == FormatKind::Borders) &&
                  (id == kColorIndex || id == kLineStyle || id == kWeight));
    if (!known) throw ComFailure{DISP_E_MEMBERNOTFOUND};
    bool border = m_kind == FormatKind::Border || m_kind == FormatKind::Borders;
    if (isPut(flags)) {
      const VARIANT& v = args.put();
      // checkPut throws before any cell changes, so a bad value leaves the whole range as it was.
      checkPut(id, v);
      if (border)
        putBorder(id, Args::asLong(v));
      else
        forEachCellOf(m_areas, [&](int r, int c) { apply(m_sheet->at(r, c).editFormat(), id, v); });
      // Any successful put marks the workbook unsaved.
      m_book->saved = false;
    } else if (border) {
      readBorder(id, result);
    } else {
      // Reads come from the range's top-left cell; a cell that does not exist reads as the default
      // format.
      const Cell* cell = m_sheet->find(m_areas.front().row1, m_areas.front().col1);
      read(cell ? cell->format() : CellFormat(), id, result);
    }
  }

 private:
  // Values Excel refuses before it changes any cell.
  void checkPut(DISPID id, const VARIANT& v) const {
    // The property and class names only build the wording of the error.
    const char* property = id == kName        ? "Name"
                           : id == kSize      ? "Size"
                           : id == kLineStyle ? "LineStyle"
                           : id == kWeight    ? "Weight"
                                              : "ColorIndex";
    const char* owner = m_kind == FormatKind::Font       ? "Font"
                        : m_kind == FormatKind::Interior ? "Interior"
                        : m_kind == FormatKind::Border   ? "Border"
                                                         : "Borders";
    std::string failed =
        std::string("Unable to set the ") + property + " property of the " + owner + " class";
    bool known = true;
    // A font name must be non-empty and a size must be from 1 to 409 points. A Font ColorIndex
    // must be automatic or a palette index, while Interior and Border also accept none.
    if (id == kName)
      known = !Args::asText(v).empty();
    else if (id == kSize)
      known = Args::asDouble(v) >= 1 && Args::asDouble(v) <= 409;
    else if (id == kLineStyle)
      known = knownLineStyle(Args::asLong(v));
    else if (id == kWeight)
      known = knownWeight(Args::asLong(v));
    else if (id == kColorIndex)
      known = m_kind == FormatKind::Font
                  ? Args::asLong(v) == kAutomaticColor || paletteRgb(Args::asLong(v)) >= 0
                  : knownColorIndex(Args::asLong(v));
    if (!known) throw XlError{failed};
  }

  // Each side of a cell that the border reaches.
  void forEachSide(const std::function<void(int r, int c, int side)>& fn) const {
    // A Borders collection passes 0, which sidesOf takes as all four sides of every cell.
    int border = m_kind == FormatKind::Border ? m_border : 0;
    for (const Area& a : m_areas) {
      // Each area is walked on its own, so the edge and inside tests use that area's bounds.
      int sides[4];
      forEachCellOf({a}, [&](int r, int c) {
        for (int i = 0, n = sidesOf(border, a, r, c, sides); i < n; ++i) fn(r, c, sides[i]);
      });
    }
  }

  void putBorder(DISPID id, LONG value) {
    forEachSide([&](int r, int c, int side) {
      // editFormat gives this cell its own writable format before the side is changed.
      BorderFormat& b = m_sheet->at(r, c).editFormat().borders[side];
      if (id == kColorIndex)
        b.colorIndex = value;
      else if (id == kLineStyle)
        b.lineStyle = value;
      else
        b.weight = value;
    });
  }

  // The value the border's lines share; Null when they differ.
  void readBorder(DISPID id, Result& result) const {
    bool first = true, mixed = false;
    LONG shared = 0;
    forEachSide([&](int r, int c, int side) {
      BorderFormat b;
      // A missing cell or side reads as a default BorderFormat.
      if (const Cell* cell = m_sheet->find(r, c)) {
        auto it = cell->format().borders.find(side);
        if (it != cell->format().borders.end()) b = it->second;
      }
      LONG value = id == kColorIndex ? b.colorIndex : id == kLineStyle ? b.lineStyle : b.weight;
      if (first)
        shared = value;
      else if (value != shared)
        mixed = true;
      first = false;
    });
    // With no side reached, such as kInsideVertical over one column, the default BorderFormat's
    // value is returned rather than Null.
    if (first) {  // no line at all (an inside border of one cell)
      BorderFormat none;
      shared = id == kColorIndex ? none.colorIndex : id == kLineStyle ? none.lineStyle : none.weight;
    }
    if (mixed)
      result.setNull();
    else
      result.setLong(shared);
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
        // Only the low 24 bits are kept; for example, 0x1FF0000 stores 0xFF0000.
        f.fontColor = Args::asLong(v) & 0xFFFFFF;
        return;
      default: {
        LONG index = Args::asLong(v);
        // Automatic (-4105) is stored as -1; any other index is turned into a color through the
        // palette.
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
        // An unset name or size reads as the workbook's default font.
        result.setText(f.fontName.empty() ? m_book->book.fontName : f.fontName);
        return;
      case kSize:
        result.setDouble(f.fontSize > 0 ? f.fontSize : m_book->book.fontSize);
        return;
      case kColor:
        // Automatic color reads as 0 through Color.
        result.setDouble(f.fontColor < 0 ? 0 : static_cast<double>(f.fontColor));
        return;
      default:
        // Automatic reads back as -4105; otherwise the stored color is mapped back to its palette
        // index.
        result.setLong(f.fontColor < 0 ? -4105 : paletteIndex(rgbOfExcelColor(f.fontColor)));
        return;
    }
  }

  void apply(CellFormat& f, DISPID id, const VARIANT& v) const {
    // For Interior only ColorIndex reaches here, so the value goes to the cell's fill index.
    if (m_kind == FormatKind::Font)
      applyFont(f, id, v);
    else
      f.colorIndex = Args::asLong(v);
  }

  void read(const CellFormat& f, DISPID id, Result& result) const {
    if (m_kind == FormatKind::Font)
      readFont(f, id, result);
    else
      result.setLong(f.colorIndex);
  }

  void callComment(DISPID id, Args& args, Result& result, Cell& cell) {
    // Every Comment member fails when the cell has no comment.
    if (!cell.hasComment()) throw XlError{"Application-defined or object-defined error"};
    switch (id) {
      case kDelete:
        cell.clearComment();
        return;
      case kParent:
        result.setObject(makeRange(m_instance, m_book, m_sheet, {m_areas.front()}));
        return;
      case kText:
        // With an argument, Text replaces the comment and then returns the new text; without one
        // it only reads.
        if (args.has(0)) cell.setComment(args.toText(0));
        result.setText(cell.comment());
        return;
      default:
        throw ComFailure{DISP_E_MEMBERNOTFOUND};
    }
  }

  // The areas the object covers; Comment and the format reads use only the first.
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

// Builds the format object over this range's own book, sheet and areas.
IDispatch* XlRange::makeFormatObject(FormatKind kind, int borderIndex) const {
  return xl::makeFormatObject(m_instance, m_book, m_sheet, m_areas, kind, borderIndex);
}

}  // namespace xl
