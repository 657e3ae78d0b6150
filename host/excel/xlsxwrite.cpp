// Writes an .xlsx package: the parts Excel needs to open it again, through a temporary
// file that replaces the target only once it is complete.
#include "xlsxfile.h"
#include "xlnumformat.h"
#include "xlsxstyles.h"
#include "standin_filetimes.h"
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <pugixml.hpp>
#include <sstream>
#include <unistd.h>
#include <zip.h>

namespace xl {

// Current time in UTC as date T time Z, used for the created and modified core properties.
std::string isoNow() {
  std::time_t t = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
  return buf;
}

namespace {

// Default namespace of the workbook, worksheet, comments, shared-string and style parts.
const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Bound to the r prefix for the r:id attributes of workbook and worksheets.
const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Root namespace of every relationships part.
const char* kPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";
// Prefix of relationship types; the trailing slash lets callers append the type name, e.g. kDocRel
// + "worksheet".
const char* kDocRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Serialises without indentation as UTF-8, including the declaration node that declare adds.
std::string text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

// Starts a part: a declaration with standalone yes, then a root whose default namespace is ns;
// callers add children to the returned root.
pugi::xml_node declare(pugi::xml_document& doc, const char* root, const char* ns) {
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  pugi::xml_node r = doc.append_child(root);
  r.append_attribute("xmlns") = ns;
  return r;
}

// The id must match the r:id that the referring part uses.
void relationship(pugi::xml_node rels, const std::string& id, const std::string& type,
                  const std::string& target) {
  pugi::xml_node r = rels.append_child("Relationship");
  r.append_attribute("Id") = id.c_str();
  r.append_attribute("Type") = type.c_str();
  r.append_attribute("Target") = target.c_str();
}

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// e.g. 0.1 gives "0.1".
std::string number(double d) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

// Name and serialised content of every entry, held in memory; the archive is written in the order
// of files.
struct Parts {
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  // The document is serialised at once, so the caller's document can be dropped afterwards.
  void add(const std::string& name, const pugi::xml_document& doc) { files.emplace_back(name, text(doc)); }
};

// The comments of a sheet: their part, and the drawing part that shows them as notes.
void addComments(const Sheet& sheet, size_t sheetNo, Parts& parts) {
  // Writes a comments part, a VML drawing and a relationships part, all numbered by the sheet.
  const std::string n = std::to_string(sheetNo);
  pugi::xml_document doc;
  pugi::xml_node comments = declare(doc, "comments", kMain);
  // A single author, which every comment refers to with authorId 0.
  comments.append_child("authors").append_child("author").text() = "cadhost";
  pugi::xml_node list = comments.append_child("commentList");
  std::string shapes;
  // Shape ids start at 1024 times the sheet number and are incremented before use, so sheet 2's
  // first note is _x0000_s2049, the next 2050.
  int shapeId = 1024 * static_cast<int>(sheetNo);
  for (const auto& [rc, cell] : sheet.cells) {
    if (!cell.hasComment()) continue;
    pugi::xml_node c = list.append_child("comment");
    c.append_attribute("ref") = cellAddress(rc.first, rc.second, false, false).c_str();
    c.append_attribute("authorId") = 0;
    pugi::xml_node t = c.append_child("text").append_child("t");
    // preserve keeps leading and trailing spaces of the comment text.
    t.append_attribute("xml:space") = "preserve";
    t.text() = escapeText(cell.comment()).c_str();
    // Each note is a hidden VML shape anchored at its cell; VML rows and columns count from zero,
    // hence the minus one, so B3 gives Row 2, Column 1.
    shapes += "<v:shape id=\"_x0000_s" + std::to_string(++shapeId) +
              "\" type=\"#_x0000_t202\" style=\"position:absolute;width:108pt;height:59.25pt;z-index:1;"
              "visibility:hidden\" fillcolor=\"#ffffe1\" o:insetmode=\"auto\"><v:fill color2=\"#ffffe1\"/>"
              "<v:shadow on=\"t\" color=\"black\" obscured=\"t\"/><v:path o:connecttype=\"none\"/>"
              "<v:textbox style=\"mso-direction-alt:auto\"/><x:ClientData ObjectType=\"Note\">"
              "<x:MoveWithCells/><x:SizeWithCells/><x:AutoFill>False</x:AutoFill><x:Row>" +
              std::to_string(rc.first - 1) + "</x:Row><x:Column>" + std::to_string(rc.second - 1) +
              "</x:Column></x:ClientData></v:shape>";
  }
  // Serialised only after the loop, once every comment is in.
  parts.add("xl/comments" + n + ".xml", doc);
  // The drawing is built as a string: the shape type every note refers to, then the shapes; its
  // idmap data carries the sheet number.
  parts.files.emplace_back(
      "xl/drawings/vmlDrawing" + n + ".vml",
      "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout v:ext=\"edit\"><o:idmap "
      "v:ext=\"edit\" "
      "data=\"" +
          n +
          "\"/></o:shapelayout><v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" "
          "o:spt=\"202\" path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/><v:path "
          "gradientshapeok=\"t\" "
          "o:connecttype=\"rect\"/></v:shapetype>" +
          shapes + "</xml>");
  // These ids are fixed: rId2 must match the r:id of the worksheet's legacyDrawing element.
  pugi::xml_document rels;
  pugi::xml_node r = declare(rels, "Relationships", kPkgRel);
  relationship(r, "rId1", std::string(kDocRel) + "comments", "../comments" + n + ".xml");
  relationship(r, "rId2", std::string(kDocRel) + "vmlDrawing", "../drawings/vmlDrawing" + n + ".vml");
  parts.add("xl/worksheets/_rels/sheet" + n + ".xml.rels", rels);
}

bool hasComments(const Sheet& sheet) {
  for (const auto& [rc, cell] : sheet.cells)
    if (cell.hasComment()) return true;
  return false;
}

// Sheets are built first because they register each cell's format in styles and each text in
// shared; only after that can styles.xml and sharedStrings.xml be written.
void build(const Book& book, Parts& parts) {
  StyleTable styles(book);
  std::vector<std::string> shared;
  std::map<std::string, size_t> sharedIndex;
  std::vector<size_t> commented;  // sheet numbers with comments

  // Sheets count from 1 in book order; part names, sheetId and relationship ids all use this
  // number.
  size_t sheetNo = 0;
  for (const auto& sheet : book.sheets) {
    ++sheetNo;
    pugi::xml_document doc;
    pugi::xml_node ws = declare(doc, "worksheet", kMain);
    ws.append_attribute("xmlns:r") = kRel;
    pugi::xml_node view = ws.append_child("sheetViews").append_child("sheetView");
    // activeSheet counts from 0, sheetNo from 1.
    if (static_cast<int>(sheetNo - 1) == book.activeSheet) view.append_attribute("tabSelected") = "1";
    view.append_attribute("workbookViewId") = "0";
    pugi::xml_node sel = view.append_child("selection");
    sel.append_attribute("activeCell") =
        cellAddress(sheet->activeRow, sheet->activeCol, false, false).c_str();
    std::string sqref;
    // Areas are joined with single spaces, e.g. two areas give "A1:B2 D4".
    for (const Area& a : sheet->selection) sqref += (sqref.empty() ? "" : " ") + areaAddress(a, false, false);
    sel.append_attribute("sqref") = sqref.c_str();
    pugi::xml_node formatPr = ws.append_child("sheetFormatPr");
    formatPr.append_attribute("baseColWidth") = sheet->columns.baseWidth;
    if (sheet->columns.defaultWidth > 0)
      formatPr.append_attribute("defaultColWidth") = sheet->columns.defaultWidth;
    formatPr.append_attribute("defaultRowHeight") = 15;
    if (!sheet->columns.runs().empty()) {
      pugi::xml_node cols = ws.append_child("cols");
      // Each run maps its first column to a pair of last column and width.
      for (const auto& [first, run] : sheet->columns.runs()) {
        pugi::xml_node col = cols.append_child("col");
        col.append_attribute("min") = first;
        col.append_attribute("max") = run.first;
        col.append_attribute("width") = run.second;
        col.append_attribute("customWidth") = 1;
      }
    }
    pugi::xml_node data = ws.append_child("sheetData");
    pugi::xml_node row;
    int rowNumber = 0;
    // A row element opens whenever the row number changes, so cells must come grouped by row, each
    // row once; rowNumber starts at 0 so the first cell always opens a row.
    for (const auto& [rc, cell] : sheet->cells) {
      // styleOf runs before the skip below, so even skipped cells register their format.
      unsigned style = styles.styleOf(cell.format());
      // An empty cell with the default style carries nothing and is left out.
      if (cell.value.kind == CellValue::Empty && style == 0) continue;
      if (rc.first != rowNumber) {
        rowNumber = rc.first;
        row = data.append_child("row");
        row.append_attribute("r") = rowNumber;
      }
      pugi::xml_node c = row.append_child("c");
      c.append_attribute("r") = cellAddress(rc.first, rc.second, false, false).c_str();
      // Style 0 is the default and needs no s attribute.
      if (style) c.append_attribute("s") = style;
      switch (cell.value.kind) {
        case CellValue::Empty:
          break;
        case CellValue::Number:
          c.append_child("v").text() = number(cell.value.number).c_str();
          break;
        case CellValue::Bool:
          c.append_attribute("t") = "b";
          // Booleans are held in number; any non-zero value writes 1.
          c.append_child("v").text() = cell.value.number != 0 ? "1" : "0";
          break;
        case CellValue::Error:
          c.append_attribute("t") = "e";
          c.append_child("v").text() = cell.value.text.c_str();
          break;
        case CellValue::Text: {
          // Each distinct text is stored once; its index is its position in shared, taken at first
          // use, so the same text on any sheet reuses it.
          auto it = sharedIndex.find(cell.value.text);
          if (it == sharedIndex.end()) {
            it = sharedIndex.emplace(cell.value.text, shared.size()).first;
            shared.push_back(cell.value.text);
          }
          c.append_attribute("t") = "s";
          c.append_child("v").text() = static_cast<unsigned>(it->second);
          break;
        }
      }
    }
    // mergeCells follows sheetData and precedes legacyDrawing, the order the worksheet schema
    // requires.
    if (!sheet->merges.empty()) {
      pugi::xml_node merges = ws.append_child("mergeCells");
      merges.append_attribute("count") = static_cast<unsigned>(sheet->merges.size());
      for (const Area& a : sheet->merges)
        merges.append_child("mergeCell").append_attribute("ref") = areaAddress(a, false, false).c_str();
    }
    if (hasComments(*sheet)) {
      // rId2 is the drawing relationship addComments writes for this sheet.
      ws.append_child("legacyDrawing").append_attribute("r:id") = "rId2";
      addComments(*sheet, sheetNo, parts);
      // Kept for the content-type overrides of the comments parts.
      commented.push_back(sheetNo);
    }
    // Added after its comment parts, so those precede the sheet in the archive.
    parts.add("xl/worksheets/sheet" + std::to_string(sheetNo) + ".xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node wb = declare(doc, "workbook", kMain);
    wb.append_attribute("xmlns:r") = kRel;
    // workbookPr is written only for the 1904 date system.
    if (book.date1904) wb.append_child("workbookPr").append_attribute("date1904") = 1;
    pugi::xml_node view = wb.append_child("bookViews").append_child("workbookView");
    view.append_attribute("activeTab") = book.activeSheet;
    pugi::xml_node sheets = wb.append_child("sheets");
    for (size_t i = 0; i < book.sheets.size(); ++i) {
      pugi::xml_node s = sheets.append_child("sheet");
      s.append_attribute("name") = escapeText(book.sheets[i]->name).c_str();
      // sheetId and r:id both use the one-based position; the r:id matches the workbook
      // relationships written below.
      s.append_attribute("sheetId") = static_cast<unsigned>(i + 1);
      // visible 0 writes hidden and 2 veryHidden; any other value writes no state, so the sheet
      // shows.
      if (book.sheets[i]->visible == 0) s.append_attribute("state") = "hidden";
      if (book.sheets[i]->visible == 2) s.append_attribute("state") = "veryHidden";
      s.append_attribute("r:id") = ("rId" + std::to_string(i + 1)).c_str();
    }
    if (!book.names.empty()) {
      pugi::xml_node names = wb.append_child("definedNames");
      for (const DefinedName& n : book.names) {
        pugi::xml_node d = names.append_child("definedName");
        d.append_attribute("name") = escapeText(n.name).c_str();
        // A negative localSheet leaves the name global to the book.
        if (n.localSheet >= 0) d.append_attribute("localSheetId") = n.localSheet;
        if (n.hidden) d.append_attribute("hidden") = "1";
        d.text() = escapeText(n.refersTo).c_str();
      }
    }
    parts.add("xl/workbook.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node rels = declare(doc, "Relationships", kPkgRel);
    // Sheets take rId1 to rIdn, then styles and shared strings follow, so with three sheets they
    // are rId4 and rId5.
    size_t n = book.sheets.size();
    for (size_t i = 0; i < n; ++i)
      relationship(rels, "rId" + std::to_string(i + 1), std::string(kDocRel) + "worksheet",
                   "worksheets/sheet" + std::to_string(i + 1) + ".xml");
    relationship(rels, "rId" + std::to_string(n + 1), std::string(kDocRel) + "styles", "styles.xml");
    relationship(rels, "rId" + std::to_string(n + 2), std::string(kDocRel) + "sharedStrings",
                 "sharedStrings.xml");
    parts.add("xl/_rels/workbook.xml.rels", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node sst = declare(doc, "sst", kMain);
    // Both counts are the number of distinct texts.
    sst.append_attribute("count") = static_cast<unsigned>(shared.size());
    sst.append_attribute("uniqueCount") = static_cast<unsigned>(shared.size());
    for (const std::string& s : shared) {
      pugi::xml_node t = sst.append_child("si").append_child("t");
      // preserve is needed when the text starts or ends with white space or holds a line feed,
      // which readers could otherwise trim.
      if (!s.empty() &&
          (std::isspace(static_cast<unsigned char>(s.front())) ||
           std::isspace(static_cast<unsigned char>(s.back())) || s.find('\n') != std::string::npos))
        t.append_attribute("xml:space") = "preserve";
      t.text() = escapeText(s).c_str();
    }
    parts.add("xl/sharedStrings.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node ss = declare(doc, "styleSheet", kMain);
    // Written after all sheets, when every cell format is registered.
    styles.write(ss);
    parts.add("xl/styles.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node core = declare(doc, "cp:coreProperties",
                                  "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    // declare set a default namespace, but this root uses the cp prefix, so the namespaces are
    // bound to prefixes instead.
    core.remove_attribute("xmlns");
    core.append_attribute("xmlns:cp") =
        "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
    core.append_attribute("xmlns:dc") = "http://purl.org/dc/elements/1.1/";
    core.append_attribute("xmlns:dcterms") = "http://purl.org/dc/terms/";
    core.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    // w3cdtf marks date values with xsi:type dcterms:W3CDTF.
    auto prop = [&](const char* tag, const std::string& value, bool w3cdtf) {
      pugi::xml_node p = core.append_child(tag);
      if (w3cdtf) p.append_attribute("xsi:type") = "dcterms:W3CDTF";
      p.text() = escapeText(value).c_str();
    };
    // A missing or empty property gives fallback.
    auto get = [&](const char* name, const std::string& fallback) {
      auto it = book.properties.find(name);
      return it == book.properties.end() || it->second.empty() ? fallback : it->second;
    };
    static const std::pair<const char*, const char*> texts[] = {{"Title", "dc:title"},
                                                                {"Subject", "dc:subject"},
                                                                {"Keywords", "cp:keywords"},
                                                                {"Comments", "dc:description"},
                                                                {"Last Author", "cp:lastModifiedBy"},
                                                                {"Category", "cp:category"}};
    // Text properties are written only when set.
    for (auto& [name, tag] : texts)
      if (!get(name, "").empty()) prop(tag, get(name, ""), false);
    prop("dc:creator", get("Author", "cadhost"), false);
    std::string now = isoNow();
    // created keeps the book's Creation Date when set; modified is always the time of writing.
    prop("dcterms:created", get("Creation Date", now), true);
    prop("dcterms:modified", now, true);
    parts.add("docProps/core.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node app = declare(doc, "Properties",
                                 "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
    app.append_child("Application").text() = "Microsoft Excel";
    // Each is written only when present and non-empty.
    for (const char* name : {"Manager", "Company"}) {
      auto it = book.properties.find(name);
      if (it != book.properties.end() && !it->second.empty())
        app.append_child(name).text() = escapeText(it->second).c_str();
    }
    parts.add("docProps/app.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node rels = declare(doc, "Relationships", kPkgRel);
    relationship(rels, "rId1", std::string(kDocRel) + "officeDocument", "xl/workbook.xml");
    relationship(rels, "rId2",
                 "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                 "docProps/core.xml");
    relationship(rels, "rId3", std::string(kDocRel) + "extended-properties", "docProps/app.xml");
    // Inserted at the front; the content types part is inserted before it below, so the archive
    // starts with [Content_Types].xml, then _rels/.rels.
    parts.files.insert(parts.files.begin(), {"_rels/.rels", text(doc)});
  }

  {
    pugi::xml_document doc;
    pugi::xml_node types =
        declare(doc, "Types", "http://schemas.openxmlformats.org/package/2006/content-types");
    auto def = [&](const char* ext, const char* type) {
      pugi::xml_node d = types.append_child("Default");
      d.append_attribute("Extension") = ext;
      d.append_attribute("ContentType") = type;
    };
    // over names a single part and adds the leading slash a part name needs.
    auto over = [&](const std::string& part, const std::string& type) {
      pugi::xml_node o = types.append_child("Override");
      o.append_attribute("PartName") = ("/" + part).c_str();
      o.append_attribute("ContentType") = type.c_str();
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    // VML drawings are covered by this extension default and need no override.
    def("vml", "application/vnd.openxmlformats-officedocument.vmlDrawing");
    const std::string sml = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    over("xl/workbook.xml", sml + "sheet.main+xml");
    for (size_t i = 0; i < book.sheets.size(); ++i)
      over("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sml + "worksheet+xml");
    over("xl/styles.xml", sml + "styles+xml");
    over("xl/sharedStrings.xml", sml + "sharedStrings+xml");
    over("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    over("docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    // Only sheets that had comments get a comments override.
    for (size_t n : commented) over("xl/comments" + std::to_string(n) + ".xml", sml + "comments+xml");
    parts.files.insert(parts.files.begin(), {"[Content_Types].xml", text(doc)});
  }
}
}  // namespace

// Builds all parts in memory, writes them to a temporary archive and renames it over the target
// only if every step succeeded; on failure error holds a message, the temporary file is removed
// and the target stays as it was.
bool writeXlsx(const std::string& path, const Book& book, std::string& error) {
  Parts parts;
  build(book, parts);
  // The process id keeps concurrent writers of one target apart; the file sits beside the target,
  // so the rename stays within one file system.
  std::string temp = path + ".~" + std::to_string(getpid()) + ".tmp";
  // Made from the target before it is replaced; its apply() runs only after a successful rename.
  const standin::LaterWriteTime later(path);
  int zerr = 0;
  // ZIP_TRUNCATE empties any leftover file of the same name.
  zip_t* z = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
  if (!z) {
    error = "cannot create " + temp;
    return false;
  }
  for (const auto& [name, content] : parts.files) {
    // freep 0 leaves the buffers owned by parts, which lives until the end of this function and so
    // outlasts zip_close, where libzip reads them.
    zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
    if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
      // A source that zip_file_add did not take must be freed here.
      if (src) zip_source_free(src);
      error = zip_strerror(z);
      zip_discard(z);
      std::remove(temp.c_str());
      return false;
    }
  }
  // The archive is actually written in zip_close; on failure it stays open, so it is discarded to
  // release it.
  if (zip_close(z) != 0) {
    error = zip_strerror(z);
    zip_discard(z);
    std::remove(temp.c_str());
    return false;
  }
  // rename replaces an existing target in one step; if it fails the temporary file is removed and
  // the target keeps its old content.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path;
    std::remove(temp.c_str());
    return false;
  }
  later.apply();
  return true;
}

}  // namespace xl
