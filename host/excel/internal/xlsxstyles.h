// The cell styles of a package being written: every distinct cell format becomes one cell
// style (number format, font, fill, borders, alignment) of the styles part.
#pragma once
#include "xlmodel.h"
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace xl {

class StyleTable {
 public:
  explicit StyleTable(const Book& book);
  // The style index of a format, 0 for the default one.
  unsigned styleOf(const CellFormat& format);
  // Appends the style sheet's parts to its root element.
  void write(pugi::xml_node styleSheet) const;

 private:
  unsigned indexOf(std::map<std::string, unsigned>& table, std::vector<std::string>& order,
                   const std::string& key);
  int numberFormatId(const std::string& code);

  const Book& m_book;
  std::map<std::string, int> m_customFormats;  // code -> id from 164
  std::map<std::string, unsigned> m_fonts, m_fills, m_borders, m_xfs;
  std::vector<std::string> m_fontOrder, m_fillOrder, m_borderOrder, m_xfOrder;
  std::map<std::string, CellFormat> m_formatOfKey;  // key of a font, fill or border -> a format holding it
};

}  // namespace xl
