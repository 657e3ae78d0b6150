// The report of a broken invariant.
#include "TvAssert.h"
#include <cstdio>
#include <cstdlib>

void tvAssertFailed(const char* file, int line, const char* expression) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expression);
  std::fflush(stderr);
  std::abort();
}
