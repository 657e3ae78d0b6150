// Writes an .xlsx package: the parts Excel needs to open it again, through a temporary
// file that replaces the target only once it is complete.
#include "xlsxfile.h"
#include "xlnumformat.h"
#include "standin_filetimes.h"
#include <charconv>
#include <cstdio>
#include <ctime>
#include <pugixml.hpp>
#include <sstream>
#include <unistd.h>
#include <zip.h>

namespace xl {

std::string isoNow() {
  std::time_t t = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
  return buf;
}

namespace {

const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* kPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* kDocRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

pugi::xml_node declare(pugi::xml_document& doc, const char* root, const char* ns) {
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  pugi::xml_node r = doc.append_child(root);
  r.append_attribute("xmlns") = ns;
  return r;
}

void relationship(pugi::xml_node rels, const std::string& id, const std::string& type,
                  const std::string& target) {
  pugi::xml_node r = rels.append_child("Relationship");
  r.append_attribute("Id") = id.c_str();
  r.append_attribute("Type") = type.c_str();
  r.append_attribute("Target") = target.c_str();
}

std::string number(double d) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

struct Parts {
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  void add(const std::string& name, const pugi::xml_document& doc) { files.emplace_back(name, text(doc)); }
};

void build(const Book& book, Parts& parts) {
  // Styles: one cell format per distinct number format; index 0 is General.
  std::vector<std::string> formats{"General"};
  std::map<std::string, size_t> styleOf{{"General", 0}};
  std::vector<std::string> shared;
  std::map<std::string, size_t> sharedIndex;
  for (const auto& sheet : book.sheets)
    for (const auto& [rc, cell] : sheet->cells)
      if (!styleOf.count(cell.format().numberFormat)) {
        styleOf[cell.format().numberFormat] = formats.size();
        formats.push_back(cell.format().numberFormat);
      }

  size_t sheetNo = 0;
  for (const auto& sheet : book.sheets) {
    ++sheetNo;
    pugi::xml_document doc;
    pugi::xml_node ws = declare(doc, "worksheet", kMain);
    ws.append_attribute("xmlns:r") = kRel;
    pugi::xml_node view = ws.append_child("sheetViews").append_child("sheetView");
    if (static_cast<int>(sheetNo - 1) == book.activeSheet) view.append_attribute("tabSelected") = "1";
    view.append_attribute("workbookViewId") = "0";
    pugi::xml_node sel = view.append_child("selection");
    sel.append_attribute("activeCell") =
        cellAddress(sheet->activeRow, sheet->activeCol, false, false).c_str();
    std::string sqref;
    for (const Area& a : sheet->selection) sqref += (sqref.empty() ? "" : " ") + areaAddress(a, false, false);
    sel.append_attribute("sqref") = sqref.c_str();
    pugi::xml_node formatPr = ws.append_child("sheetFormatPr");
    formatPr.append_attribute("baseColWidth") = sheet->columns.baseWidth;
    if (sheet->columns.defaultWidth > 0)
      formatPr.append_attribute("defaultColWidth") = sheet->columns.defaultWidth;
    formatPr.append_attribute("defaultRowHeight") = 15;
    if (!sheet->columns.runs().empty()) {
      pugi::xml_node cols = ws.append_child("cols");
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
    for (const auto& [rc, cell] : sheet->cells) {
      if (cell.value.kind == CellValue::Empty && cell.format().numberFormat == "General") continue;
      if (rc.first != rowNumber) {
        rowNumber = rc.first;
        row = data.append_child("row");
        row.append_attribute("r") = rowNumber;
      }
      pugi::xml_node c = row.append_child("c");
      c.append_attribute("r") = cellAddress(rc.first, rc.second, false, false).c_str();
      size_t style = styleOf[cell.format().numberFormat];
      if (style) c.append_attribute("s") = static_cast<unsigned>(style);
      switch (cell.value.kind) {
        case CellValue::Empty:
          break;
        case CellValue::Number:
          c.append_child("v").text() = number(cell.value.number).c_str();
          break;
        case CellValue::Bool:
          c.append_attribute("t") = "b";
          c.append_child("v").text() = cell.value.number != 0 ? "1" : "0";
          break;
        case CellValue::Error:
          c.append_attribute("t") = "e";
          c.append_child("v").text() = cell.value.text.c_str();
          break;
        case CellValue::Text: {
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
    if (!sheet->merges.empty()) {
      pugi::xml_node merges = ws.append_child("mergeCells");
      merges.append_attribute("count") = static_cast<unsigned>(sheet->merges.size());
      for (const Area& a : sheet->merges)
        merges.append_child("mergeCell").append_attribute("ref") = areaAddress(a, false, false).c_str();
    }
    parts.add("xl/worksheets/sheet" + std::to_string(sheetNo) + ".xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node wb = declare(doc, "workbook", kMain);
    wb.append_attribute("xmlns:r") = kRel;
    if (book.date1904) wb.append_child("workbookPr").append_attribute("date1904") = 1;
    pugi::xml_node view = wb.append_child("bookViews").append_child("workbookView");
    view.append_attribute("activeTab") = book.activeSheet;
    pugi::xml_node sheets = wb.append_child("sheets");
    for (size_t i = 0; i < book.sheets.size(); ++i) {
      pugi::xml_node s = sheets.append_child("sheet");
      s.append_attribute("name") = book.sheets[i]->name.c_str();
      s.append_attribute("sheetId") = static_cast<unsigned>(i + 1);
      if (book.sheets[i]->visible == 0) s.append_attribute("state") = "hidden";
      if (book.sheets[i]->visible == 2) s.append_attribute("state") = "veryHidden";
      s.append_attribute("r:id") = ("rId" + std::to_string(i + 1)).c_str();
    }
    if (!book.names.empty()) {
      pugi::xml_node names = wb.append_child("definedNames");
      for (const DefinedName& n : book.names) {
        pugi::xml_node d = names.append_child("definedName");
        d.append_attribute("name") = n.name.c_str();
        if (n.localSheet >= 0) d.append_attribute("localSheetId") = n.localSheet;
        if (n.hidden) d.append_attribute("hidden") = "1";
        d.text() = n.refersTo.c_str();
      }
    }
    parts.add("xl/workbook.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node rels = declare(doc, "Relationships", kPkgRel);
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
    sst.append_attribute("count") = static_cast<unsigned>(shared.size());
    sst.append_attribute("uniqueCount") = static_cast<unsigned>(shared.size());
    for (const std::string& s : shared) {
      pugi::xml_node t = sst.append_child("si").append_child("t");
      if (!s.empty() && (s.front() == ' ' || s.back() == ' ' || s.find('\n') != std::string::npos))
        t.append_attribute("xml:space") = "preserve";
      t.text() = s.c_str();
    }
    parts.add("xl/sharedStrings.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node ss = declare(doc, "styleSheet", kMain);
    std::vector<std::pair<int, std::string>> ids;
    int nextCustom = 164;
    for (const std::string& f : formats) {
      int id = builtinFormatId(f);
      ids.emplace_back(id >= 0 ? id : nextCustom++, f);
    }
    if (nextCustom > 164) {
      pugi::xml_node numFmts = ss.append_child("numFmts");
      numFmts.append_attribute("count") = nextCustom - 164;
      for (auto& [id, code] : ids)
        if (id >= 164) {
          pugi::xml_node f = numFmts.append_child("numFmt");
          f.append_attribute("numFmtId") = id;
          f.append_attribute("formatCode") = code.c_str();
        }
    }
    pugi::xml_node fonts = ss.append_child("fonts");
    fonts.append_attribute("count") = 1;
    pugi::xml_node font = fonts.append_child("font");
    font.append_child("sz").append_attribute("val") = book.fontSize;
    font.append_child("name").append_attribute("val") = book.fontName.c_str();
    pugi::xml_node fills = ss.append_child("fills");
    fills.append_attribute("count") = 2;
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "gray125";
    pugi::xml_node borders = ss.append_child("borders");
    borders.append_attribute("count") = 1;
    borders.append_child("border");
    pugi::xml_node styleXfs = ss.append_child("cellStyleXfs");
    styleXfs.append_attribute("count") = 1;
    pugi::xml_node styleXf = styleXfs.append_child("xf");
    styleXf.append_attribute("numFmtId") = 0;
    styleXf.append_attribute("fontId") = 0;
    pugi::xml_node xfs = ss.append_child("cellXfs");
    xfs.append_attribute("count") = static_cast<unsigned>(ids.size());
    for (auto& [id, code] : ids) {
      pugi::xml_node xf = xfs.append_child("xf");
      xf.append_attribute("numFmtId") = id;
      xf.append_attribute("fontId") = 0;
      xf.append_attribute("fillId") = 0;
      xf.append_attribute("borderId") = 0;
      xf.append_attribute("xfId") = 0;
      if (id) xf.append_attribute("applyNumberFormat") = 1;
    }
    pugi::xml_node cellStyles = ss.append_child("cellStyles");
    cellStyles.append_attribute("count") = 1;
    pugi::xml_node normal = cellStyles.append_child("cellStyle");
    normal.append_attribute("name") = "Normal";
    normal.append_attribute("xfId") = 0;
    normal.append_attribute("builtinId") = 0;
    parts.add("xl/styles.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node core = declare(doc, "cp:coreProperties",
                                  "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    core.remove_attribute("xmlns");
    core.append_attribute("xmlns:cp") =
        "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
    core.append_attribute("xmlns:dc") = "http://purl.org/dc/elements/1.1/";
    core.append_attribute("xmlns:dcterms") = "http://purl.org/dc/terms/";
    core.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    auto prop = [&](const char* tag, const std::string& value, bool w3cdtf) {
      pugi::xml_node p = core.append_child(tag);
      if (w3cdtf) p.append_attribute("xsi:type") = "dcterms:W3CDTF";
      p.text() = value.c_str();
    };
    auto get = [&](const char* name, const std::string& fallback) {
      auto it = book.properties.find(name);
      return it == book.properties.end() || it->second.empty() ? fallback : it->second;
    };
    if (book.properties.count("Title")) prop("dc:title", get("Title", ""), false);
    prop("dc:creator", get("Author", "cadhost"), false);
    std::string now = isoNow();
    prop("dcterms:created", get("Creation Date", now), true);
    prop("dcterms:modified", now, true);
    parts.add("docProps/core.xml", doc);
  }

  {
    pugi::xml_document doc;
    pugi::xml_node rels = declare(doc, "Relationships", kPkgRel);
    relationship(rels, "rId1", std::string(kDocRel) + "officeDocument", "xl/workbook.xml");
    relationship(rels, "rId2",
                 "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                 "docProps/core.xml");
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
    auto over = [&](const std::string& part, const std::string& type) {
      pugi::xml_node o = types.append_child("Override");
      o.append_attribute("PartName") = ("/" + part).c_str();
      o.append_attribute("ContentType") = type.c_str();
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    const std::string sml = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    over("xl/workbook.xml", sml + "sheet.main+xml");
    for (size_t i = 0; i < book.sheets.size(); ++i)
      over("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sml + "worksheet+xml");
    over("xl/styles.xml", sml + "styles+xml");
    over("xl/sharedStrings.xml", sml + "sharedStrings+xml");
    over("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    parts.files.insert(parts.files.begin(), {"[Content_Types].xml", text(doc)});
  }
}
}  // namespace

bool writeXlsx(const std::string& path, const Book& book, std::string& error) {
  Parts parts;
  build(book, parts);
  std::string temp = path + ".~" + std::to_string(getpid()) + ".tmp";
  const standin::LaterWriteTime later(path);
  int zerr = 0;
  zip_t* z = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
  if (!z) {
    error = "cannot create " + temp;
    return false;
  }
  for (const auto& [name, content] : parts.files) {
    zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
    if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      error = zip_strerror(z);
      zip_discard(z);
      std::remove(temp.c_str());
      return false;
    }
  }
  if (zip_close(z) != 0) {
    error = zip_strerror(z);
    zip_discard(z);
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path;
    std::remove(temp.c_str());
    return false;
  }
  later.apply();
  return true;
}

}  // namespace xl
