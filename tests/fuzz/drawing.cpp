// The drawing reader: any file is read whole or refused; a drawing it takes saves, reads back,
// and saves again to the same text.
#include "FuzzSupport.h"
#include "dbapserv.h"
#include "dbdatabase.h"
#include "standin_host.h"
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (standin::setPrintSink([](const std::string&) {}), true);
  (void)quiet;
  const std::string in = fuzz::ScratchPath("in.dwg"), first = fuzz::ScratchPath("first.dwg"),
                    second = fuzz::ScratchPath("second.dwg");
  std::ofstream(in, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  AcDbDatabase db(false);
  if (db.readDwgFile(fuzz::Text(in)) != Acad::eOk) return 0;
  FUZZ_CHECK(db.saveAs(fuzz::Text(first)) == Acad::eOk);
  AcDbDatabase again(false);
  FUZZ_CHECK(again.readDwgFile(fuzz::Text(first)) == Acad::eOk);
  FUZZ_CHECK(again.saveAs(fuzz::Text(second)) == Acad::eOk);
  FUZZ_CHECK(ReadAll(first) == ReadAll(second));
  return 0;
}
