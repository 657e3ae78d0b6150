// Reads an .xlsx package: workbook, relationships, shared strings, styles (number formats),
// worksheets (values, selection, merged cells), defined names and core properties.
#include "xlsxfile.h"
#include "xlnumformat.h"
#include <cstring>
#include <pugixml.hpp>
#include <zip.h>

namespace xl {

namespace {

const char* localName(const pugi::xml_node& n) {
  const char* name = n.name();
  const char* colon = std::strchr(name, ':');
  return colon ? colon + 1 : name;
}

pugi::xml_node child(const pugi::xml_node& n, const char* name) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(localName(c), name) == 0) return c;
  return pugi::xml_node();
}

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

// All text of an <si> or <is>: its <t>, or its runs' <t>, leaving out phonetic runs.
std::string richText(const pugi::xml_node& n) {
  std::string out;
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (std::strcmp(localName(c), "t") == 0)
      out += c.text().get();
    else if (std::strcmp(localName(c), "r") == 0)
      out += child(c, "t").text().get();
  }
  return out;
}

class Package {
 public:
  explicit Package(zip_t* z) : m_zip(z) {}
  ~Package() {
    if (m_zip) zip_discard(m_zip);
  }
  bool has(const std::string& name) const { return zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE) >= 0; }
  bool read(const std::string& name, std::string& out) const {
    zip_int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return false;
    zip_stat_t st;
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0) return false;
    zip_file_t* f = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) return false;
    out.resize(static_cast<size_t>(st.size));
    zip_int64_t n = out.empty() ? 0 : zip_fread(f, &out[0], st.size);
    zip_fclose(f);
    return n == static_cast<zip_int64_t>(st.size);
  }
  bool xml(const std::string& name, pugi::xml_document& doc) const {
    std::string data;
    return read(name, data) && doc.load_buffer(data.data(), data.size());
  }

 private:
  zip_t* m_zip;
};

// Resolves a relationship target against the folder of the part that names it.
std::string resolve(const std::string& base, const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::string folder = base.substr(0, base.rfind('/') + 1);
  std::string path = folder + target;
  // Fold "dir/../".
  for (size_t p; (p = path.find("/../")) != std::string::npos;) {
    size_t start = path.rfind('/', p - 1);
    path.erase(start == std::string::npos ? 0 : start + 1,
               p + 4 - (start == std::string::npos ? 0 : start + 1));
  }
  return path;
}

bool parseIsoDate(const std::string& s, double& serial) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  int n = std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &se);
  if (n < 3 || mo < 1 || mo > 12 || d < 1 || d > 31) return false;
  serial = serialDate(y, mo, d, h, mi, se);
  return true;
}

bool readSheet(const Package& pkg, const std::string& part, const std::vector<std::string>& shared,
               const std::vector<std::string>& formats, Sheet& sheet, std::string& error) {
  pugi::xml_document doc;
  if (!pkg.xml(part, doc)) {
    error = "worksheet part " + part + " is missing or not well formed";
    return false;
  }
  pugi::xml_node ws = doc.document_element();
  int rowNumber = 0;
  for (pugi::xml_node row : children(child(ws, "sheetData"), "row")) {
    rowNumber = attr(row, "r") ? attr(row, "r").as_int() : rowNumber + 1;
    int col = 0;
    for (pugi::xml_node c : children(row, "c")) {
      int r = rowNumber;
      ++col;
      if (pugi::xml_attribute ref = attr(c, "r")) {
        Area a;
        if (!parseArea(ref.value(), a)) {
          error = std::string("bad cell reference ") + ref.value();
          return false;
        }
        r = a.row1;
        col = a.col1;
      }
      if (r < 1 || r > kMaxRow || col < 1 || col > kMaxColumn) {
        error = "cell out of the sheet";
        return false;
      }
      Cell cell;
      size_t style = attr(c, "s").as_uint();
      if (style < formats.size()) cell.format.numberFormat = formats[style];
      std::string t = attr(c, "t").value();
      pugi::xml_node v = child(c, "v");
      if (t == "inlineStr")
        cell.value = CellValue::text_(richText(child(c, "is")));
      else if (!v) { /* formatted empty cell */
      } else if (t == "s") {
        size_t i = v.text().as_uint();
        if (i >= shared.size()) {
          error = "shared string index out of range";
          return false;
        }
        cell.value = CellValue::text_(shared[i]);
      } else if (t == "str")
        cell.value = CellValue::text_(v.text().get());
      else if (t == "b")
        cell.value = CellValue::bool_(v.text().as_int() != 0);
      else if (t == "e")
        cell.value = CellValue::error_(v.text().get());
      else if (t == "d") {
        double serial;
        if (!parseIsoDate(v.text().get(), serial)) {
          error = "bad date value";
          return false;
        }
        cell.value = CellValue::number_(serial);
        if (cell.format.numberFormat == "General") cell.format.numberFormat = "m/d/yyyy";
      } else {
        char* end = nullptr;
        const char* text = v.text().get();
        double d = std::strtod(text, &end);
        if (end == text) {
          error = std::string("bad number ") + text;
          return false;
        }
        cell.value = CellValue::number_(d);
      }
      if (cell.value.kind != CellValue::Empty || cell.format.numberFormat != "General")
        sheet.cells[{r, col}] = cell;
    }
  }
  for (pugi::xml_node m : children(child(ws, "mergeCells"), "mergeCell")) {
    Area a;
    if (parseArea(attr(m, "ref").value(), a)) sheet.merges.push_back(a);
  }
  pugi::xml_node view = child(child(ws, "sheetViews"), "sheetView");
  if (pugi::xml_node sel = child(view, "selection")) {
    Area active;
    if (parseArea(attr(sel, "activeCell").value(), active)) {
      sheet.activeRow = active.row1;
      sheet.activeCol = active.col1;
    }
    std::vector<Area> areas;
    std::string sqref = attr(sel, "sqref").value();
    for (size_t p = 0; p < sqref.size();) {
      size_t sp = sqref.find(' ', p);
      Area a;
      if (parseArea(sqref.substr(p, sp - p), a)) areas.push_back(a);
      p = sp == std::string::npos ? sqref.size() : sp + 1;
    }
    sheet.selection =
        areas.empty()
            ? std::vector<Area>{Area{sheet.activeRow, sheet.activeCol, sheet.activeRow, sheet.activeCol}}
            : areas;
  }
  return true;
}
}  // namespace

bool readXlsx(const std::string& path, Book& book, std::string& error) {
  int zerr = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &zerr);
  if (!z) {
    error = "not a zip package";
    return false;
  }
  Package pkg(z);
  pugi::xml_document rels;
  std::string workbookPart = "xl/workbook.xml";
  if (pkg.xml("_rels/.rels", rels)) {
    for (pugi::xml_node r : children(rels.document_element(), "Relationship")) {
      std::string type = attr(r, "Type").value();
      if (type.size() >= 15 && type.compare(type.size() - 15, 15, "/officeDocument") == 0)
        workbookPart = resolve("", attr(r, "Target").value());
    }
  }
  pugi::xml_document wb;
  if (!pkg.xml(workbookPart, wb)) {
    error = "workbook part is missing or not well formed";
    return false;
  }
  std::string relsPart = workbookPart.substr(0, workbookPart.rfind('/') + 1) + "_rels/" +
                         workbookPart.substr(workbookPart.rfind('/') + 1) + ".rels";
  pugi::xml_document wbRels;
  if (!pkg.xml(relsPart, wbRels)) {
    error = "workbook relationships are missing";
    return false;
  }
  std::map<std::string, std::string> targets;
  std::string sharedPart, stylesPart;
  for (pugi::xml_node r : children(wbRels.document_element(), "Relationship")) {
    std::string type = attr(r, "Type").value(), target = resolve(workbookPart, attr(r, "Target").value());
    targets[attr(r, "Id").value()] = target;
    if (type.find("/sharedStrings") != std::string::npos) sharedPart = target;
    if (type.find("/styles") != std::string::npos) stylesPart = target;
  }

  std::vector<std::string> shared;
  if (!sharedPart.empty() && pkg.has(sharedPart)) {
    pugi::xml_document sst;
    if (!pkg.xml(sharedPart, sst)) {
      error = "shared strings are not well formed";
      return false;
    }
    for (pugi::xml_node si : children(sst.document_element(), "si")) shared.push_back(richText(si));
  }

  std::vector<std::string> formats;  // number format code by cell style index
  if (!stylesPart.empty() && pkg.has(stylesPart)) {
    pugi::xml_document styles;
    if (!pkg.xml(stylesPart, styles)) {
      error = "styles are not well formed";
      return false;
    }
    std::map<int, std::string> custom;
    for (pugi::xml_node f : children(child(styles.document_element(), "numFmts"), "numFmt"))
      custom[attr(f, "numFmtId").as_int()] = attr(f, "formatCode").value();
    for (pugi::xml_node xf : children(child(styles.document_element(), "cellXfs"), "xf")) {
      int id = attr(xf, "numFmtId").as_int();
      std::string code = custom.count(id) ? custom[id] : builtinFormat(id);
      formats.push_back(code.empty() ? "General" : code);
    }
  }

  Book result;
  pugi::xml_node root = wb.document_element();
  for (pugi::xml_node s : children(child(root, "sheets"), "sheet")) {
    auto sheet = std::make_shared<Sheet>();
    sheet->name = attr(s, "name").value();
    std::string state = attr(s, "state").value();
    sheet->visible = state == "hidden" ? 0 : state == "veryHidden" ? 2 : -1;
    auto it = targets.find(attr(s, "id").value());
    if (it == targets.end()) {
      error = "sheet " + sheet->name + " has no part";
      return false;
    }
    if (!readSheet(pkg, it->second, shared, formats, *sheet, error)) return false;
    result.sheets.push_back(sheet);
  }
  if (result.sheets.empty()) {
    error = "the workbook has no sheet";
    return false;
  }
  result.activeSheet = child(child(root, "bookViews"), "workbookView").attribute("activeTab").as_int();
  if (result.activeSheet < 0 || result.activeSheet >= static_cast<int>(result.sheets.size()))
    result.activeSheet = 0;
  for (pugi::xml_node n : children(child(root, "definedNames"), "definedName")) {
    DefinedName d;
    d.name = attr(n, "name").value();
    d.localSheet = attr(n, "localSheetId") ? attr(n, "localSheetId").as_int() : -1;
    d.refersTo = n.text().get();
    d.hidden = attr(n, "hidden").as_bool();
    result.names.push_back(d);
  }

  pugi::xml_document core;
  if (pkg.xml("docProps/core.xml", core)) {
    static const std::pair<const char*, const char*> props[] = {
        {"title", "Title"},           {"subject", "Subject"},        {"creator", "Author"},
        {"keywords", "Keywords"},     {"description", "Comments"},   {"lastModifiedBy", "Last Author"},
        {"created", "Creation Date"}, {"modified", "Last Save Time"}};
    for (auto& [tag, name] : props)
      if (pugi::xml_node p = child(core.document_element(), tag)) result.properties[name] = p.text().get();
  }
  book = std::move(result);
  return true;
}

}  // namespace xl
