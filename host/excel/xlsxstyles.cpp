// Cell styles of a package being written: fonts, fills, borders and alignment of every
// distinct cell format, each kept once.
#include "xlsxstyles.h"
#include "xlnumformat.h"
#include "xlsxfile.h"
#include "xlstyles.h"
#include <cstdio>

namespace xl {

namespace {

// The edges a cell keeps (Excel's XlBordersIndex) in the order of a border element.
const std::pair<int, const char*> kEdges[] = {{7, "left"}, {10, "right"}, {8, "top"}, {9, "bottom"}};
// Edge numbers of the two diagonals; borderKey and write look these up besides the four sides in
// kEdges.
constexpr int kDiagonalDown = 5, kDiagonalUp = 6;

// Prints the low 24 bits of rgb as six upper-case hex digits after a fixed "FF", e.g. 0x1234567
// gives "FF234567"; the mask drops higher bits.
std::string hexColor(long rgb) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "FF%06lX", rgb & 0xFFFFFF);
  return buf;
}

// Returns an edge's border only when the format has one and borderStyleName gives it a non-empty
// style, so edges that draw nothing count as absent in both borderKey and write.
const BorderFormat* edgeOf(const CellFormat& f, int edge) {
  auto it = f.borders.find(edge);
  if (it == f.borders.end() || borderStyleName(it->second.lineStyle, it->second.weight).empty())
    return nullptr;
  return &it->second;
}

// The key holds every field write uses for a font (bold, italic, name, size, colour), so formats
// with equal keys produce the same font element and can share one index.
std::string fontKey(const CellFormat& f) {
  return std::to_string(f.bold) + std::to_string(f.italic) + "|" + f.fontName + "|" +
         std::to_string(f.fontSize) + "|" + std::to_string(f.fontColor);
}

// Every format whose colorIndex the palette lacks gets the empty key, so all of them share one
// fill, which write emits as patternType none.
std::string fillKey(const CellFormat& f) {
  return paletteRgb(f.colorIndex) < 0 ? std::string() : std::to_string(f.colorIndex);
}

// Only edges that edgeOf keeps enter the key, each as edge:style,weight,colour; so formats that
// differ only in invisible edges share one border. write rebuilds this key to find a border's
// index, so equal formats must give equal strings.
std::string borderKey(const CellFormat& f) {
  std::string key;
  for (int edge : {7, 8, 9, 10, kDiagonalDown, kDiagonalUp})
    if (const BorderFormat* b = edgeOf(f, edge))
      key += std::to_string(edge) + ":" + std::to_string(b->lineStyle) + "," + std::to_string(b->weight) +
             "," + std::to_string(b->colorIndex) + ";";
  return key;
}

// Adds an indexed colour only when the palette knows colorIndex; otherwise the side or diagonal
// has no colour child.
void colorOf(pugi::xml_node parent, int colorIndex) {
  if (paletteRgb(colorIndex) >= 0) parent.append_child("color").append_attribute("indexed") = colorIndex + 7;
}
}  // namespace

// The default format is registered first, so it takes style 0, font 0 and border 0; the gray125
// fill then takes the index right after the default's fill.
StyleTable::StyleTable(const Book& book) : m_book(book) {
  CellFormat plain;
  styleOf(plain);                            // style 0, font 0, border 0: the defaults
  indexOf(m_fills, m_fillOrder, "gray125");  // fills 0 and 1 are fixed ones
}

// Returns the index of a known key, or appends an unknown key to order and returns its position;
// the index always equals the key's position in order, the order write emits elements in, so ids
// written into cells stay valid.
unsigned StyleTable::indexOf(std::map<std::string, unsigned>& table, std::vector<std::string>& order,
                             const std::string& key) {
  auto it = table.find(key);
  if (it != table.end()) return it->second;
  unsigned index = static_cast<unsigned>(order.size());
  table[key] = index;
  order.push_back(key);
  return index;
}

// Built-in codes keep their own id; any other code gets the next id from 164 upward in order of
// first use, so the first two custom codes become 164 and 165, and a repeated code keeps its id.
int StyleTable::numberFormatId(const std::string& code) {
  int id = builtinFormatId(code);
  if (id >= 0) return id;
  auto it = m_customFormats.find(code);
  if (it != m_customFormats.end()) return it->second;
  int custom = 164 + static_cast<int>(m_customFormats.size());
  m_customFormats[code] = custom;
  return custom;
}

unsigned StyleTable::styleOf(const CellFormat& f) {
  std::string font = "font" + fontKey(f), fill = "fill" + fillKey(f), border = "border" + borderKey(f);
  // emplace keeps the first format stored under a key; since each key covers all fields its
  // element is written from, any format with that key writes the same element.
  for (const std::string* key : {&font, &fill, &border}) m_formatOfKey.emplace(*key, f);
  unsigned fontId = indexOf(m_fonts, m_fontOrder, font);
  unsigned fillId = indexOf(m_fills, m_fillOrder, fill);
  unsigned borderId = indexOf(m_borders, m_borderOrder, border);
  int numFmt = numberFormatId(f.numberFormat);
  // The cell-format key joins the number-format id, the three part ids, the alignment names and
  // the wrap flag, so equal formats always yield the same style index.
  std::string xf = std::to_string(numFmt) + "|" + std::to_string(fontId) + "|" + std::to_string(fillId) +
                   "|" + std::to_string(borderId) + "|" + horizontalName(f.horizontalAlignment) + "|" +
                   verticalName(f.verticalAlignment) + "|" + std::to_string(f.wrapText);
  // write reads the alignment and part keys back from this stored format, so it must sit under
  // "xf" plus the same key given to indexOf.
  m_formatOfKey.emplace("xf" + xf, f);
  return indexOf(m_xfs, m_xfOrder, xf);
}

// Sections follow the order the styleSheet schema requires: numFmts, fonts, fills, borders,
// cellStyleXfs, cellXfs, cellStyles.
void StyleTable::write(pugi::xml_node ss) const {
  if (!m_customFormats.empty()) {
    pugi::xml_node numFmts = ss.append_child("numFmts");
    numFmts.append_attribute("count") = static_cast<unsigned>(m_customFormats.size());
    for (const auto& [code, id] : m_customFormats) {
      pugi::xml_node n = numFmts.append_child("numFmt");
      n.append_attribute("numFmtId") = id;
      n.append_attribute("formatCode") = escapeText(code).c_str();
    }
  }

  pugi::xml_node fonts = ss.append_child("fonts");
  fonts.append_attribute("count") = static_cast<unsigned>(m_fontOrder.size());
  for (const std::string& key : m_fontOrder) {
    const CellFormat& f = m_formatOfKey.at(key);
    pugi::xml_node font = fonts.append_child("font");
    if (f.bold) font.append_child("b");
    if (f.italic) font.append_child("i");
    // A size of zero or less falls back to the book's default size.
    font.append_child("sz").append_attribute("val") = f.fontSize > 0 ? f.fontSize : m_book.fontSize;
    if (f.fontColor >= 0)
      font.append_child("color").append_attribute("rgb") = hexColor(rgbOfExcelColor(f.fontColor)).c_str();
    font.append_child("name").append_attribute("val") =
        escapeText(f.fontName.empty() ? m_book.fontName : f.fontName).c_str();
  }

  pugi::xml_node fills = ss.append_child("fills");
  fills.append_attribute("count") = static_cast<unsigned>(m_fillOrder.size());
  for (const std::string& key : m_fillOrder) {
    pugi::xml_node pattern = fills.append_child("fill").append_child("patternFill");
    // The gray125 key went in through indexOf alone and has no stored format, so it must be
    // handled before the at() lookup below, which would throw.
    if (key == "gray125") {
      pattern.append_attribute("patternType") = "gray125";
      continue;
    }
    const CellFormat& f = m_formatOfKey.at(key);
    if (paletteRgb(f.colorIndex) < 0) {
      pattern.append_attribute("patternType") = "none";
      continue;
    }
    pattern.append_attribute("patternType") = "solid";
    pattern.append_child("fgColor").append_attribute("indexed") = f.colorIndex + 7;
    pattern.append_child("bgColor").append_attribute("indexed") = 64;
  }

  pugi::xml_node borders = ss.append_child("borders");
  borders.append_attribute("count") = static_cast<unsigned>(m_borderOrder.size());
  for (const std::string& key : m_borderOrder) {
    const CellFormat& f = m_formatOfKey.at(key);
    pugi::xml_node border = borders.append_child("border");
    // Both diagonal flags can be set, but there is one diagonal element, which takes the down
    // line's style and colour when both exist.
    const BorderFormat* down = edgeOf(f, kDiagonalDown);
    const BorderFormat* up = edgeOf(f, kDiagonalUp);
    if (up) border.append_attribute("diagonalUp") = 1;
    if (down) border.append_attribute("diagonalDown") = 1;
    // All four sides are written, empty where edgeOf finds no line, in the left, right, top,
    // bottom order of kEdges.
    for (auto [edge, name] : kEdges) {
      pugi::xml_node side = border.append_child(name);
      if (const BorderFormat* b = edgeOf(f, edge)) {
        side.append_attribute("style") = borderStyleName(b->lineStyle, b->weight).c_str();
        colorOf(side, b->colorIndex);
      }
    }
    pugi::xml_node diagonal = border.append_child("diagonal");
    if (const BorderFormat* b = down ? down : up) {
      diagonal.append_attribute("style") = borderStyleName(b->lineStyle, b->weight).c_str();
      colorOf(diagonal, b->colorIndex);
    }
  }

  // One base format with all ids zero; every cell format below refers to it through xfId 0.
  pugi::xml_node styleXfs = ss.append_child("cellStyleXfs");
  styleXfs.append_attribute("count") = 1;
  pugi::xml_node styleXf = styleXfs.append_child("xf");
  styleXf.append_attribute("numFmtId") = 0;
  styleXf.append_attribute("fontId") = 0;
  styleXf.append_attribute("fillId") = 0;
  styleXf.append_attribute("borderId") = 0;

  pugi::xml_node xfs = ss.append_child("cellXfs");
  xfs.append_attribute("count") = static_cast<unsigned>(m_xfOrder.size());
  for (const std::string& key : m_xfOrder) {
    const CellFormat& f = m_formatOfKey.at("xf" + key);
    // The ids are looked up again from the stored format's keys; styleOf inserted each of them
    // along with the xf key, so at() finds them.
    unsigned fontId = m_fonts.at("font" + fontKey(f)), fillId = m_fills.at("fill" + fillKey(f)),
             borderId = m_borders.at("border" + borderKey(f));
    // Same order as numberFormatId: the built-in id first, then the custom id styleOf assigned.
    int numFmt = builtinFormatId(f.numberFormat);
    if (numFmt < 0) numFmt = m_customFormats.at(f.numberFormat);
    pugi::xml_node xf = xfs.append_child("xf");
    xf.append_attribute("numFmtId") = numFmt;
    xf.append_attribute("fontId") = fontId;
    xf.append_attribute("fillId") = fillId;
    xf.append_attribute("borderId") = borderId;
    xf.append_attribute("xfId") = 0;
    // Apply flags are set only where an id differs from the zero of the base format.
    if (numFmt) xf.append_attribute("applyNumberFormat") = 1;
    if (fontId) xf.append_attribute("applyFont") = 1;
    if (fillId) xf.append_attribute("applyFill") = 1;
    if (borderId) xf.append_attribute("applyBorder") = 1;
    std::string horizontal = horizontalName(f.horizontalAlignment),
                vertical = verticalName(f.verticalAlignment);
    // A format with no alignment names and no wrap writes no alignment element.
    if (horizontal.empty() && vertical.empty() && !f.wrapText) continue;
    xf.append_attribute("applyAlignment") = 1;
    pugi::xml_node alignment = xf.append_child("alignment");
    if (!horizontal.empty()) alignment.append_attribute("horizontal") = horizontal.c_str();
    if (!vertical.empty()) alignment.append_attribute("vertical") = vertical.c_str();
    if (f.wrapText) alignment.append_attribute("wrapText") = 1;
  }

  pugi::xml_node cellStyles = ss.append_child("cellStyles");
  cellStyles.append_attribute("count") = 1;
  pugi::xml_node normal = cellStyles.append_child("cellStyle");
  normal.append_attribute("name") = "Normal";
  normal.append_attribute("xfId") = 0;
  normal.append_attribute("builtinId") = 0;
}

}  // namespace xl
