// The stand-in Excel's workbook reader: any file is read or refused with a reason; a workbook
// it takes writes out and reads back.
#include "FuzzSupport.h"
#include "xlsxfile.h"
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = fuzz::ScratchPath("in.xlsx"), out = fuzz::ScratchPath("out.xlsx");
  std::ofstream(in, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  xl::Book book;
  std::string error;
  if (!xl::readXlsx(in, book, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(xl::writeXlsx(out, book, error));
  xl::Book again;
  FUZZ_CHECK(xl::readXlsx(out, again, error));
  FUZZ_CHECK(again.sheets.size() == book.sheets.size());
  return 0;
}
