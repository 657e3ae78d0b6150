// The stand-in Excel's number formats: the first line is the cell's value (a number, TRUE or
// FALSE, an error such as #N/A, else text), the rest the format code.
#include "FuzzSupport.h"
#include "xlnumformat.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [valueText, code] = fuzz::SplitLine(fuzz::Bytes(data, size));
  xl::CellValue value;
  char* end = nullptr;
  const double number = std::strtod(valueText.c_str(), &end);
  if (valueText.empty())
    value = xl::CellValue();
  else if (end == valueText.c_str() + valueText.size())
    value = xl::CellValue::number_(number);
  else if (valueText == "TRUE" || valueText == "FALSE")
    value = xl::CellValue::bool_(valueText == "TRUE");
  else if (valueText[0] == '#')
    value = xl::CellValue::error_(valueText);
  else
    value = xl::CellValue::text_(valueText);
  // A standard column, a narrow one (fills and hashes) and the widest text.
  for (int room : {8, 1, xl::kUnbounded}) xl::displayText(value, code, room);
  xl::isDateFormat(code);
  const int id = xl::builtinFormatId(code);
  if (id >= 0) FUZZ_CHECK(xl::builtinFormatId(xl::builtinFormat(id)) == id);  // "general" is id 0 too
  if (value.kind == xl::CellValue::Number) {
    xl::generalNumber(value.number);
    for (int room = 0; room <= 12; ++room)
      FUZZ_CHECK(xl::textWidth(xl::displayText(value, "General", room)) <= room);
  }
  return 0;
}
