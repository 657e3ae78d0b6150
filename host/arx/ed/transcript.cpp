// The host's text output: acutPrintf and everything else the host prints.
#include "adscodes.h"
#include "acutads.h"
#include "standin_host.h"
#include <cstdarg>
#include <cstdio>
#include "standin_win.h"

namespace {
// The installed output handler, empty until setPrintSink is called; every print made through
// hostPrint goes through it.
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

namespace standin {
void hostPrint(const CString& text) {
  std::string utf8 = standin::utf8(text).c_str();
  // With no sink, the text goes to standard output and is flushed at once, so it appears before
  // the call returns.
  if (sink())
    sink()(utf8);
  else {
    fputs(utf8.c_str(), stdout);
    fflush(stdout);
  }
}
void setPrintSink(std::function<void(const std::string&)> s) {
  sink() = std::move(s);
}
}  // namespace standin

int acutPrintf(const ACHAR* format, ...) {
  if (!format) return RTERROR;
  va_list args;
  va_start(args, format);
  CString text;
  // The formatted text reaches the same sink as all other host output.
  text.FormatV(format, args);
  va_end(args);
  standin::hostPrint(text);
  return RTNORM;
}
