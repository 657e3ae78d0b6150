// What the fuzz targets share: the entry point every target defines, texts made from the
// input's bytes, checks that keep the input when they fail, and a scratch folder for files.
#pragma once
#include "afx.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Text of the build's width from UTF-8 bytes; a C string ends at the first NUL, as it would
// for the code under test.
inline CString Text(const std::string& bytes) {
  return CString(CStringA(bytes.c_str()));
}

// Two inputs from one: the bytes before the first newline and those after it.
inline std::pair<std::string, std::string> SplitLine(const std::string& bytes) {
  size_t nl = bytes.find('\n');
  if (nl == std::string::npos) return {bytes, std::string()};
  return {bytes.substr(0, nl), bytes.substr(nl + 1)};
}

// A property every input must keep: abort, so that the fuzzer saves the input.
#define FUZZ_CHECK(cond)                                                                 \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// A folder of this process for the files a target writes; removed when the process ends.
const std::string& ScratchDir();
// ScratchDir()/name.
std::string ScratchPath(const char* name);

}  // namespace fuzz
