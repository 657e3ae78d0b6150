// Reads an .xlsx package: workbook, relationships, shared strings, styles (number formats,
// fonts, fills, borders, alignment and the default font), worksheets (values, selection,
// merged cells, column widths, comments), defined names and document properties.
// Worksheets and shared strings grow with the workbook and are read by the pull reader; the
// small parts as trees. A refusal names its reason.
#include "xlsxfile.h"
#include "xlnumformat.h"
#include "xlstyles.h"
#include "xlxmlpull.h"
#include <cmath>
#include <cstring>
#include <new>
#include <pugixml.hpp>
#include <zip.h>

namespace xl {

namespace {

// What a package may expand to. The sizes a zip directory declares are not trusted: parts are
// read in pieces and dropped past the limit, so a small file cannot claim gigabytes.
constexpr zip_uint64_t kMaxPartBytes = zip_uint64_t{256} << 20;     // one worksheet or string table
// Parts parsed as a tree get a tighter cap because the tree takes several times its text in
// memory. Package::xml applies this cap to every part it parses.
constexpr zip_uint64_t kMaxTreePartBytes = zip_uint64_t{16} << 20;  // parts read as a tree (x10 in memory)
// Checked against Package::m_total, so it counts every part read through read or xml, including
// trees that are dropped afterwards.
constexpr zip_uint64_t kMaxPackageBytes = zip_uint64_t{512} << 20;  // all parts read, together

// A workbook's first day in the 1904 date system is day 1,462 of the 1900 system.
constexpr double kDays1904 = 1462;

// Whole megabytes, rounded down: 256 << 20 bytes reads as 256 MB.
std::string megabytes(zip_uint64_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

// Strips any prefix, so elements match by local name whatever namespace prefix the package uses; a
// name without a colon is returned whole.
const char* localName(const pugi::xml_node& n) {
  const char* name = n.name();
  const char* colon = std::strchr(name, ':');
  return colon ? colon + 1 : name;
}

// Returns the first element child with the local name, or an empty node. pugixml lookups on an
// empty node return empty results, so callers chain lookups on optional elements without checks.
pugi::xml_node child(const pugi::xml_node& n, const char* name) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(localName(c), name) == 0) return c;
  return pugi::xml_node();
}

// All element children with the local name, in document order; style ids and sheet order index
// into these lists.
std::vector<pugi::xml_node> children(const pugi::xml_node& n, const char* name) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(localName(c), name) == 0) out.push_back(c);
  return out;
}

// An attribute by local name (r:id and id alike).
pugi::xml_attribute attr(const pugi::xml_node& n, const char* name) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    const char* colon = std::strchr(a.name(), ':');
    if (std::strcmp(colon ? colon + 1 : a.name(), name) == 0) return a;
  }
  return pugi::xml_attribute();
}

// Owns the opened zip handle and discards it in its destructor, so every return from readPackage,
// an exception included, releases the archive. It also keeps the running byte total that enforces
// kMaxPackageBytes.
class Package {
 public:
  explicit Package(zip_t* z) : m_zip(z) {}
  ~Package() {
    if (m_zip) zip_discard(m_zip);
  }
  // Names are located without regard to case, in has and read alike.
  bool has(const std::string& name) const { return zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE) >= 0; }
  // Reads a part whole, at most limit bytes of it; false with the reason otherwise.
  bool read(const std::string& name, std::string& out, zip_uint64_t limit, std::string& error) {
    zip_int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
      error = "the part " + name + " is missing";
      return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The declared size only lets a part be refused early. When stat fails or carries no size, the
    // piece-by-piece checks below still enforce both limits.
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
      if (st.size > limit) return tooLarge(name, limit, error);
      // Written as a subtraction so the sum cannot overflow; m_total stays at most
      // kMaxPackageBytes because every read is capped by it.
      if (st.size > kMaxPackageBytes - m_total) return tooLarge("", kMaxPackageBytes, error);
    }
    zip_file_t* f = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
      error = "the part " + name + " cannot be opened: " + zip_strerror(m_zip);
      return false;
    }
    out.clear();
    // The reservation is bounded by the checks above, since a declared size past either limit has
    // already returned.
    if (st.valid & ZIP_STAT_SIZE) out.reserve(static_cast<size_t>(st.size));
    // Reads in 64 KiB pieces held on the stack.
    char piece[1 << 16];
    for (;;) {
      zip_int64_t n = zip_fread(f, piece, sizeof piece);
      if (n < 0) {
        error = "the part " + name + " is damaged: " + zip_error_strerror(zip_file_get_error(f));
        zip_fclose(f);
        return false;
      }
      if (n == 0) break;
      // The data may be longer than the directory said: the limits hold for what is read.
      if (out.size() + static_cast<zip_uint64_t>(n) > limit) {
        zip_fclose(f);
        return tooLarge(name, limit, error);
      }
      // A part that fits its own limit can still be refused here once the whole package's reads
      // pass 512 MB.
      if (m_total + out.size() + static_cast<zip_uint64_t>(n) > kMaxPackageBytes) {
        zip_fclose(f);
        return tooLarge("", kMaxPackageBytes, error);
      }
      out.append(piece, static_cast<size_t>(n));
    }
    zip_fclose(f);
    // Only a part read to the end is added to the total; a failed read adds nothing.
    m_total += out.size();
    return true;
  }
  // A small part as a tree; false with the reason when it is missing, too large or not XML.
  bool xml(const std::string& name, pugi::xml_document& doc, std::string& error) {
    std::string data;
    if (!read(name, data, kMaxTreePartBytes, error)) return false;
    // Blanks alone in an element are text (a cell holding " "); between elements they are not.
    pugi::xml_parse_result r =
        doc.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    // The message carries pugixml's description and the byte offset of the failure.
    if (!r) {
      error = "the part " + name + " is not well-formed XML: " + r.description() + " at byte " +
              std::to_string(r.offset);
      return false;
    }
    return true;
  }

 private:
  bool tooLarge(const std::string& name, zip_uint64_t limit, std::string& error) {
    error = name.empty() ? "the package expands to more than " + megabytes(limit)
                         : "the part " + name + " expands to more than " + megabytes(limit);
    return false;
  }

  zip_t* m_zip;
  zip_uint64_t m_total = 0;  // bytes read from all parts so far
};

// Resolves a relationship target against the folder of the part that names it.
std::string resolve(const std::string& base, const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::string folder = base.substr(0, base.rfind('/') + 1);
  std::string path = folder + target;
  // Fold "dir/../".
  for (size_t p; (p = path.find("/../")) != std::string::npos;) {
    // Searches from just before the match for the slash that opens the segment "../" cancels; with
    // none, the segment starts the path.
    size_t start = path.rfind('/', p - 1);
    path.erase(start == std::string::npos ? 0 : start + 1,
               p + 4 - (start == std::string::npos ? 0 : start + 1));
  }
  return path;
}

// Year, month and day are required. The time fields stay 0 when absent, so 2020-01-02 alone is
// midnight. Only the month (1 to 12) and the day (1 to 31) are range-checked before serialDate
// converts.
bool parseIsoDate(const std::string& s, double& serial) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  int n = std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &se);
  if (n < 3 || mo < 1 || mo > 12 || d < 1 || d > 31) return false;
  serial = serialDate(y, mo, d, h, mi, se);
  return true;
}

// Whether a cell's text is a number as a package writes it: no blanks, no "inf" or "nan".
bool parseNumber(const std::string& text, double& d) {
  // The character filter rejects blanks, hex digits and any letter but e or E, so strtod never
  // sees inf or nan. The end check rejects partial parses such as 1-2, and isfinite rejects
  // overflow such as 1e999.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  d = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(d);
}

// The text of a rich-text element (<si>, <is>) from its <t> and its runs' <t>, phonetic runs
// left out; the reader stands on the element's start.
bool richText(XmlPull& x, std::string& out, std::string& error) {
  out.clear();
  // base is the depth of the element itself. A <t> counts only as its child (<si><t>) or
  // grandchild (<si><r><t>); a deeper one is ignored. Text is gathered raw and unescaped once,
  // when the element closes.
  int base = x.depth();
  bool inText = false;
  int skip = 0;  // depth of a phonetic run being skipped
  for (;;) {
    switch (x.next()) {
      case XmlPull::Start:
        // While a phonetic run is open, nested starts are ignored so that its <t> never turns text
        // on.
        if (skip) break;
        if (x.name() == "rPh")
          skip = x.depth();
        else if (x.name() == "t" && (x.depth() == base + 1 || x.depth() == base + 2))
          inText = true;
        break;
      case XmlPull::End:
        // An end reported below base is the element's own closing tag.
        if (x.depth() < base) {
          out = unescapeText(out);
          return true;
        }
        // skip is cleared once the end of the rPh itself is reported, one level below its start
        // depth.
        if (skip && x.depth() < skip) skip = 0;
        // Any closing tag ends a text run, so text following a nested end inside a <t> is not
        // taken.
        inText = false;
        break;
      case XmlPull::Text:
        if (inText && !skip) out += x.text();
        break;
      // Any other event, a pull failure or the input ending before the element closes, stops the
      // read with the pull reader's message.
      default:
        error = x.error();
        return false;
    }
  }
}

// Each <si> directly under the root (depth 2) appends exactly one entry, so positions match the
// indexes cells use; other elements are passed over.
bool readShared(Package& pkg, const std::string& part, std::vector<std::string>& shared, std::string& error) {
  std::string data;
  if (!pkg.read(part, data, kMaxPartBytes, error)) return false;
  XmlPull x(data.data(), data.size());
  for (;;) {
    XmlPull::Event e = x.next();
    if (e == XmlPull::Done) return true;
    if (e == XmlPull::Fail) {
      error = "the part " + part + " is not well-formed XML: " + x.error();
      return false;
    }
    if (e == XmlPull::Start && x.name() == "si" && x.depth() == 2) {
      shared.emplace_back();
      if (!richText(x, shared.back(), error)) {
        error = "the part " + part + " is not well-formed XML: " + error;
        return false;
      }
    }
  }
}

// Holds references: readPackage keeps shared and formats alive across every readSheet call made
// with this context.
struct SheetContext {
  const std::vector<std::string>& shared;
  const std::vector<std::shared_ptr<CellFormat>>& formats;  // by cell style index, shared by the cells
  std::shared_ptr<CellFormat> dateFormat;                   // of an ISO date in an unformatted cell
  bool date1904;
};

// One <c> element: the reader stands on its start; the cell is stored unless it is empty and
// unformatted.
bool readCell(XmlPull& x, const SheetContext& ctx, int row, int& col, Sheet& sheet, std::string& error) {
  bool hasRef = false;
  std::string ref = x.attr("r", &hasRef);
  int r = row;
  ++col;
  if (hasRef) {
    Area a;
    // The reference must name exactly one cell; A1:B2 or a bad reference is refused.
    if (!parseArea(ref, a) || a.rows() != 1 || a.cols() != 1) {
      error = "the cell reference '" + ref + "' is not one";
      return false;
    }
    r = a.row1;
    col = a.col1;
  }
  if (r < 1 || r > kMaxRow || col < 1 || col > kMaxColumn) {
    error = "a cell lies outside the sheet";
    return false;
  }
  auto where = [&] { return "cell " + cellAddress(r, col, false, false) + " on sheet '" + sheet.name + "'"; };
  std::string type = x.attr("t");
  std::string style = x.attr("s");
  Cell cell;
  // An absent s means style 0, and a non-numeric one reads as 0 through strtoul. An index past the
  // list leaves the cell's default format.
  size_t s = style.empty() ? 0 : std::strtoul(style.c_str(), nullptr, 10);
  if (s < ctx.formats.size()) cell.shareFormat(ctx.formats[s]);
  std::string v, inlineText;
  bool hasV = false, hasInline = false, inV = false;
  // Reads until the <c> closes. Only children at base + 1 count. richText consumes an <is> whole,
  // so its nested <t> never reaches the v branch.
  int base = x.depth();
  for (bool open = true; open;) {
    switch (x.next()) {
      case XmlPull::Start:
        if (x.depth() != base + 1) break;
        if (x.name() == "v") {
          hasV = inV = true;
        } else if (x.name() == "is") {
          hasInline = true;
          if (!richText(x, inlineText, error)) return false;
        }
        break;
      case XmlPull::End:
        inV = false;
        // The end of a child reports a depth of at least base; the end of the <c> itself reports
        // base - 1 and closes the loop.
        open = x.depth() >= base;
        break;
      case XmlPull::Text:
        if (inV) v += x.text();
        break;
      default:
        error = x.error();
        return false;
    }
  }
  // A formula whose value was never worked out (<v></v>, as openpyxl writes every formula) is
  // an empty cell, not a damaged one.
  if (type == "inlineStr") {
    if (hasInline) cell.value = CellValue::text_(inlineText);
  } else if (type == "str") {
    if (hasV) cell.value = CellValue::text_(unescapeText(v));
  } else if (v.empty()) {
    if (!type.empty() && type != "n" && type != "s" && type != "b" && type != "e" && type != "d") {
      error = where() + " has the unknown type '" + type + "'";
      return false;
    }
  } else if (type == "s") {
    double i = 0;
    // The index must be a whole number in range: with three strings, '2' picks the third, while
    // '3' or '1.5' is refused.
    if (!parseNumber(v, i) || i < 0 || i >= static_cast<double>(ctx.shared.size()) || i != std::floor(i)) {
      error = where() + " names shared string '" + v + "' of " + std::to_string(ctx.shared.size());
      return false;
    }
    cell.value = CellValue::text_(ctx.shared[static_cast<size_t>(i)]);
  } else if (type == "b") {
    if (v != "0" && v != "1") {
      error = where() + " holds '" + v + "', which is not a truth value";
      return false;
    }
    cell.value = CellValue::bool_(v == "1");
  } else if (type == "e") {
    cell.value = CellValue::error_(v);
  } else if (type == "d") {
    double serial;
    if (!parseIsoDate(v, serial)) {
      error = where() + " holds '" + v + "', which is not a date";
      return false;
    }
    // serialDate counts in the 1900 system, so a 1904 workbook has kDays1904 taken off: a 1900
    // serial of 1462 + k is stored as k.
    cell.value = CellValue::number_(ctx.date1904 ? serial - kDays1904 : serial);
    // Only a cell still in General gets the m/d/yyyy format; a cell with its own number format
    // keeps it.
    if (cell.format().numberFormat == "General") cell.shareFormat(ctx.dateFormat);
  } else if (type.empty() || type == "n") {
    double d;
    if (!parseNumber(v, d)) {
      error = where() + " holds '" + v + "', which is not a number";
      return false;
    }
    cell.value = CellValue::number_(d);
  } else {
    error = where() + " has the unknown type '" + type + "'";
    return false;
  }
  // A cell is stored when it has a value, a number format other than General, or a valid style
  // index above 0. An empty cell of style 0 in General is therefore dropped, keeping default cells
  // out of the map.
  if (cell.value.kind != CellValue::Empty || cell.format().numberFormat != "General" ||
      (s > 0 && s < ctx.formats.size()))
    sheet.cells[{r, col}] = std::move(cell);
  return true;
}

// Depths counted here: the root is 1; sheetData and sheetFormatPr are 2; row, col, mergeCell and
// sheetView are 3; c and selection are 4. row carries from one <row> to the next, while col
// restarts at 0 in every row.
bool readSheet(Package& pkg, const std::string& part, const SheetContext& ctx, Sheet& sheet,
               std::string& error) {
  std::string data;
  if (!pkg.read(part, data, kMaxPartBytes, error)) return false;
  XmlPull x(data.data(), data.size());
  int row = 0, col = 0;
  bool inData = false, firstView = false, sawView = false, sawSelection = false;
  auto bad = [&](const std::string& why) {
    error = "the part " + part + " is not well-formed XML: " + why;
    return false;
  };
  for (;;) {
    XmlPull::Event e = x.next();
    if (e == XmlPull::Done) break;
    if (e == XmlPull::Fail) return bad(x.error());
    if (e == XmlPull::End) {
      if (x.name() == "sheetData" && x.depth() == 1) inData = false;
      if (x.name() == "sheetView" && x.depth() == 2) firstView = false;
      continue;
    }
    if (e != XmlPull::Start) continue;
    std::string_view name = x.name();
    int depth = x.depth();
    if (depth == 2 && name == "sheetData") {
      inData = true;
    } else if (inData && depth == 3 && name == "row") {
      bool hasRef = false;
      std::string r = x.attr("r", &hasRef);
      // Without r the row is the previous one plus 1, so a first r-less row is row 1.
      double n = row + 1;
      if (hasRef && (!parseNumber(r, n) || n < 1 || n > kMaxRow || n != std::floor(n))) {
        error = "the row number '" + r + "' on sheet '" + sheet.name + "' is not one";
        return false;
      }
      row = static_cast<int>(n);
      col = 0;
    } else if (inData && depth == 4 && name == "c") {
      if (!readCell(x, ctx, row, col, sheet, error)) {
        // A failure inside the XML itself leaves the pull reader's error set and is reported as
        // malformed XML; otherwise readCell's own message stands.
        if (!x.error().empty()) return bad(x.error());
        return false;
      }
    } else if (depth == 3 && name == "sheetView") {
      // Only the first <sheetView> counts. firstView stays true until its end tag, and only the
      // first <selection> inside it is read.
      firstView = !sawView;
      sawView = true;
    } else if (firstView && depth == 4 && name == "selection" && !sawSelection) {
      sawSelection = true;
      Area active;
      if (parseArea(x.attr("activeCell"), active)) {
        sheet.activeRow = active.row1;
        sheet.activeCol = active.col1;
      }
      std::vector<Area> areas;
      std::string sqref = x.attr("sqref");
      // sqref is split on spaces and unparseable pieces are dropped, so "A1 B2:C3" gives two
      // areas.
      for (size_t p = 0; p < sqref.size();) {
        size_t sp = sqref.find(' ', p);
        Area a;
        if (parseArea(sqref.substr(p, sp - p), a)) areas.push_back(a);
        p = sp == std::string::npos ? sqref.size() : sp + 1;
      }
      // With no usable area, the selection is the one cell at the active position. If activeCell
      // was also unusable, that is whatever position the Sheet already had.
      sheet.selection =
          areas.empty()
              ? std::vector<Area>{Area{sheet.activeRow, sheet.activeCol, sheet.activeRow, sheet.activeCol}}
              : areas;
    } else if (depth == 2 && name == "sheetFormatPr") {
      double w = 0;
      // Each width is used only when it parses and falls in range; otherwise the Sheet's value
      // stays.
      if (parseNumber(x.attr("defaultColWidth"), w) && w > 0 && w <= 256) sheet.columns.defaultWidth = w;
      if (parseNumber(x.attr("baseColWidth"), w) && w >= 0 && w <= 255)
        sheet.columns.baseWidth = static_cast<int>(w);
    } else if (depth == 3 && name == "col") {
      // <col min max width>: a run of columns of one width; a bad one is left at the default.
      double first = 0, last = 0, w = 0;
      if (parseNumber(x.attr("min"), first) && parseNumber(x.attr("max"), last) &&
          parseNumber(x.attr("width"), w) && first >= 1 && first <= last && last <= kMaxColumn && w >= 0 &&
          w <= 256)
        sheet.columns.set(static_cast<int>(first), static_cast<int>(last), w);
    } else if (depth == 3 && name == "mergeCell") {
      Area a;
      if (parseArea(x.attr("ref"), a)) sheet.merges.push_back(a);
    }
  }
  return true;
}

// A colour element's colour as 0xRRGGBB: its rgb, or its palette entry; -1 for none.
long colorRgb(const pugi::xml_node& color) {
  if (!color) return -1;
  std::string rgb = attr(color, "rgb").value();
  if (rgb.size() == 8 || rgb.size() == 6) return std::strtol(rgb.c_str() + rgb.size() - 6, nullptr, 16);
  if (attr(color, "indexed")) return paletteRgb(attr(color, "indexed").as_int() - 7);
  return -1;
}

// A colour element as a colour index of the palette; automatic (-4105) for none.
int colorIndexOf(const pugi::xml_node& color) {
  if (!color) return -4105;
  if (attr(color, "indexed")) {
    int i = attr(color, "indexed").as_int() - 7;
    if (paletteRgb(i) >= 0) return i;
  }
  long rgb = colorRgb(color);
  return rgb < 0 ? -4105 : paletteIndex(rgb);
}

// Name and size are stored only when they differ from the workbook's default, so a format using
// the default font keeps its own fields. A flag element with no val, as in <b/>, counts as set.
// The colour is stored with red in the low byte.
void readFont(const pugi::xml_node& font, const std::string& defaultName, double defaultSize, CellFormat& f) {
  if (!font) return;
  auto flag = [&](const char* name) {
    pugi::xml_node n = child(font, name);
    return n && (!attr(n, "val") || attr(n, "val").as_bool());
  };
  f.bold = flag("b");
  f.italic = flag("i");
  std::string name = unescapeText(attr(child(font, "name"), "val").value());
  double size = attr(child(font, "sz"), "val").as_double();
  if (!name.empty() && name != defaultName) f.fontName = name;
  if (size >= 1 && size <= 409 && size != defaultSize) f.fontSize = size;
  long rgb = colorRgb(child(font, "color"));
  if (rgb >= 0) f.fontColor = excelColorOfRgb(rgb);
}

void readFill(const pugi::xml_node& fill, CellFormat& f) {
  pugi::xml_node pattern = child(fill, "patternFill");
  // Only solid pattern fills set a colour, taken from fgColor; a colour outside the palette leaves
  // colorIndex alone.
  if (std::string(attr(pattern, "patternType").value()) != "solid") return;
  int index = colorIndexOf(child(pattern, "fgColor"));
  if (index != -4105) f.colorIndex = index;
}

// Left, top, bottom and right go to entries 7 to 10 and the diagonals to 5 and 6; one <diagonal>
// element serves both flags. An edge that is absent or has an unknown style name is not stored.
void readBorder(const pugi::xml_node& border, CellFormat& f) {
  auto edge = [&](const pugi::xml_node& side, int index) {
    BorderFormat b;
    if (!side || !borderOfStyleName(attr(side, "style").value(), b.lineStyle, b.weight)) return;
    b.colorIndex = colorIndexOf(child(side, "color"));
    f.borders[index] = b;
  };
  edge(child(border, "left"), 7);
  edge(child(border, "top"), 8);
  edge(child(border, "bottom"), 9);
  edge(child(border, "right"), 10);
  if (attr(border, "diagonalDown").as_bool()) edge(child(border, "diagonal"), 5);
  if (attr(border, "diagonalUp").as_bool()) edge(child(border, "diagonal"), 6);
}

// The comments of a sheet, from the comments part its relationships name.
void readComments(Package& pkg, const std::string& sheetPart, Sheet& sheet) {
  // xl/worksheets/sheet1.xml gives xl/worksheets/_rels/sheet1.xml.rels.
  std::string relsPart = sheetPart.substr(0, sheetPart.rfind('/') + 1) + "_rels/" +
                         sheetPart.substr(sheetPart.rfind('/') + 1) + ".rels";
  pugi::xml_document rels, comments;
  std::string ignored;
  // Comments are not the sheet's values: a damaged comments part leaves them out.
  if (!pkg.has(relsPart) || !pkg.xml(relsPart, rels, ignored)) return;
  for (pugi::xml_node r : children(rels.document_element(), "Relationship")) {
    std::string type = attr(r, "Type").value();
    // Only the first relationship whose type ends in /comments is used; the loop returns after it
    // whether or not its part could be read.
    if (type.size() < 9 || type.compare(type.size() - 9, 9, "/comments") != 0) continue;
    std::string part = resolve(sheetPart, attr(r, "Target").value());
    if (!pkg.has(part) || !pkg.xml(part, comments, ignored)) return;
    for (pugi::xml_node c : children(child(comments.document_element(), "commentList"), "comment")) {
      Area a;
      if (!parseArea(attr(c, "ref").value(), a)) continue;
      std::string text;
      pugi::xml_node body = child(c, "text");
      // The plain <t> comes first, then each run's <t> in order; a comment whose ref does not
      // parse is skipped.
      if (pugi::xml_node t = child(body, "t")) text = t.text().get();
      for (pugi::xml_node run : children(body, "r")) text += child(run, "t").text().get();
      sheet.at(a.row1, a.col1).setComment(unescapeText(text));
    }
    return;
  }
}

// Shared strings and styles are read before any sheet because readCell resolves both by index.
// Everything is built in a local Book and moved into book only at the end, so book is left
// unchanged by any failure.
bool readPackage(zip_t* z, Book& book, std::string& error) {
  Package pkg(z);
  pugi::xml_document rels;
  // Used when the package has no root relationships or none ends in /officeDocument; when several
  // match, the last one wins.
  std::string workbookPart = "xl/workbook.xml";
  if (pkg.has("_rels/.rels")) {
    if (!pkg.xml("_rels/.rels", rels, error)) return false;
    for (pugi::xml_node r : children(rels.document_element(), "Relationship")) {
      std::string type = attr(r, "Type").value();
      if (type.size() >= 15 && type.compare(type.size() - 15, 15, "/officeDocument") == 0)
        workbookPart = resolve("", attr(r, "Target").value());
    }
  }
  pugi::xml_document wb;
  if (!pkg.xml(workbookPart, wb, error)) return false;
  // The workbook's relationships sit in a _rels folder beside it, and unlike comments they are
  // required.
  std::string relsPart = workbookPart.substr(0, workbookPart.rfind('/') + 1) + "_rels/" +
                         workbookPart.substr(workbookPart.rfind('/') + 1) + ".rels";
  pugi::xml_document wbRels;
  if (!pkg.xml(relsPart, wbRels, error)) return false;
  std::map<std::string, std::string> targets;
  std::string sharedPart, stylesPart;
  for (pugi::xml_node r : children(wbRels.document_element(), "Relationship")) {
    std::string type = attr(r, "Type").value(), target = resolve(workbookPart, attr(r, "Target").value());
    // Keyed by Id; each <sheet> looks up its r:id here, since attr matches by local name.
    targets[attr(r, "Id").value()] = target;
    // Matched as substrings, so the last relationship whose type contains the word wins.
    if (type.find("/sharedStrings") != std::string::npos) sharedPart = target;
    if (type.find("/styles") != std::string::npos) stylesPart = target;
  }

  std::vector<std::string> shared;
  if (!sharedPart.empty() && pkg.has(sharedPart) && !readShared(pkg, sharedPart, shared, error)) return false;

  std::vector<std::shared_ptr<CellFormat>> formats;
  std::string fontName = "Calibri";
  double fontSize = 11;
  if (!stylesPart.empty() && pkg.has(stylesPart)) {
    pugi::xml_document styles;
    if (!pkg.xml(stylesPart, styles, error)) return false;
    // The default font is the Normal style's; column widths count its digits.
    std::vector<pugi::xml_node> fonts = children(child(styles.document_element(), "fonts"), "font");
    // The Normal style's font is the fontId of the first cellStyleXfs entry, or font 0 when there
    // is none.
    size_t normal = 0;
    for (pugi::xml_node xf : children(child(styles.document_element(), "cellStyleXfs"), "xf")) {
      normal = attr(xf, "fontId").as_uint();
      break;
    }
    if (normal < fonts.size()) {
      std::string name = unescapeText(attr(child(fonts[normal], "name"), "val").value());
      double size = attr(child(fonts[normal], "sz"), "val").as_double();
      if (!name.empty()) fontName = name;
      if (size >= 1 && size <= 409) fontSize = size;
    }
    std::map<int, std::string> custom;
    for (pugi::xml_node f : children(child(styles.document_element(), "numFmts"), "numFmt"))
      custom[attr(f, "numFmtId").as_int()] = unescapeText(attr(f, "formatCode").value());
    pugi::xml_node root = styles.document_element();
    std::vector<pugi::xml_node> cellFonts = children(child(root, "fonts"), "font");
    std::vector<pugi::xml_node> fills = children(child(root, "fills"), "fill");
    std::vector<pugi::xml_node> borders = children(child(root, "borders"), "border");
    // A missing attribute or an out-of-range id gives an empty node. readFont, readFill and
    // readBorder then leave the format unchanged, whereas an explicit id of 0 applies font 0.
    auto nth = [](const std::vector<pugi::xml_node>& list, const pugi::xml_attribute& a) {
      size_t i = a.as_uint();
      return a && i < list.size() ? list[i] : pugi::xml_node();
    };
    for (pugi::xml_node xf : children(child(root, "cellXfs"), "xf")) {
      int id = attr(xf, "numFmtId").as_int();
      // A custom code wins over the built-in one for the same id. An empty code leaves the new
      // CellFormat's default number format.
      std::string code = custom.count(id) ? custom[id] : builtinFormat(id);
      formats.push_back(std::make_shared<CellFormat>());
      CellFormat& f = *formats.back();
      if (!code.empty()) f.numberFormat = code;
      readFont(nth(cellFonts, attr(xf, "fontId")), fontName, fontSize, f);
      readFill(nth(fills, attr(xf, "fillId")), f);
      readBorder(nth(borders, attr(xf, "borderId")), f);
      // Alignment is set only when the element exists; inside it, a missing horizontal gives 1 and
      // a missing vertical -4107.
      if (pugi::xml_node alignment = child(xf, "alignment")) {
        f.horizontalAlignment = horizontalOfName(attr(alignment, "horizontal").value());
        f.verticalAlignment = verticalOfName(attr(alignment, "vertical").value());
        f.wrapText = attr(alignment, "wrapText").as_bool();
      }
    }
  }

  Book result;
  result.fontName = fontName;
  result.fontSize = fontSize;
  pugi::xml_node root = wb.document_element();
  result.date1904 = attr(child(root, "workbookPr"), "date1904").as_bool();
  auto dateFormat = std::make_shared<CellFormat>();
  dateFormat->numberFormat = "m/d/yyyy";
  // ctx refers to shared and formats, which live until readPackage returns.
  SheetContext ctx{shared, formats, dateFormat, result.date1904};
  for (pugi::xml_node s : children(child(root, "sheets"), "sheet")) {
    auto sheet = std::make_shared<Sheet>();
    sheet->name = unescapeText(attr(s, "name").value());
    std::string state = attr(s, "state").value();
    // hidden gives 0, veryHidden gives 2 and any other state, an absent one included, gives -1.
    sheet->visible = state == "hidden" ? 0 : state == "veryHidden" ? 2 : -1;
    auto it = targets.find(attr(s, "id").value());
    if (it == targets.end()) {
      error = "the sheet '" + sheet->name + "' has no part";
      return false;
    }
    if (!readSheet(pkg, it->second, ctx, *sheet, error)) return false;
    readComments(pkg, it->second, *sheet);
    result.sheets.push_back(sheet);
  }
  if (result.sheets.empty()) {
    error = "the workbook has no sheet";
    return false;
  }
  // A missing activeTab reads as 0, and any value outside the sheet list falls back to 0.
  result.activeSheet = attr(child(child(root, "bookViews"), "workbookView"), "activeTab").as_int();
  if (result.activeSheet < 0 || result.activeSheet >= static_cast<int>(result.sheets.size()))
    result.activeSheet = 0;
  for (pugi::xml_node n : children(child(root, "definedNames"), "definedName")) {
    DefinedName d;
    d.name = unescapeText(attr(n, "name").value());
    // -1 marks a name with no localSheetId.
    d.localSheet = attr(n, "localSheetId") ? attr(n, "localSheetId").as_int() : -1;
    d.refersTo = unescapeText(n.text().get());
    d.hidden = attr(n, "hidden").as_bool();
    result.names.push_back(d);
  }

  // The properties are not the workbook: a damaged core part leaves them out.
  pugi::xml_document core;
  std::string ignored;
  if (pkg.has("docProps/core.xml") && pkg.xml("docProps/core.xml", core, ignored)) {
    // Maps each core element's local name to the property name it is stored under.
    static const std::pair<const char*, const char*> props[] = {
        {"title", "Title"},           {"subject", "Subject"},         {"creator", "Author"},
        {"keywords", "Keywords"},     {"description", "Comments"},    {"lastModifiedBy", "Last Author"},
        {"created", "Creation Date"}, {"modified", "Last Save Time"}, {"category", "Category"}};
    for (auto& [tag, name] : props)
      if (pugi::xml_node p = child(core.document_element(), tag))
        result.properties[name] = unescapeText(p.text().get());
  }
  pugi::xml_document app;
  if (pkg.has("docProps/app.xml") && pkg.xml("docProps/app.xml", app, ignored))
    for (const char* name : {"Manager", "Company"})
      if (pugi::xml_node p = child(app.document_element(), name))
        result.properties[name] = unescapeText(p.text().get());
  book = std::move(result);
  return true;
}

// A null handle is what zip_open or zip_open_from_source gives on failure. Running out of memory
// is turned into a message; Package has already discarded the archive during unwinding.
bool readOpened(zip_t* z, Book& book, std::string& error) {
  if (!z) {
    error = "it is not a zip package";
    return false;
  }
  try {
    return readPackage(z, book, error);
  } catch (const std::bad_alloc&) {
    error = "there is not enough memory to read it";
    return false;
  }
}
}  // namespace

bool readXlsx(const std::string& path, Book& book, std::string& error) {
  int zerr = 0;
  // The libzip error code is not used; any failure to open becomes the not-a-zip message.
  return readOpened(zip_open(path.c_str(), ZIP_RDONLY, &zerr), book, error);
}

bool readXlsxData(const void* data, size_t size, Book& book, std::string& error) {
  zip_error_t ze;
  zip_error_init(&ze);
  // With freep 0 the source does not free data, so the caller's buffer must stay valid until the
  // read finishes, which happens before this returns.
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &ze);
  zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY, &ze) : nullptr;
  // Only an unopened source is freed here; once opened, the archive owns it and zip_discard
  // releases both.
  if (source && !z) zip_source_free(source);
  zip_error_fini(&ze);
  return readOpened(z, book, error);
}

}  // namespace xl
