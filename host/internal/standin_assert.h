// STANDIN_ASSERT: the stand-in's check of its own invariants. It stays in every build type,
// unlike MFC's ASSERT, which keeps MFC's meaning (debug builds only): a broken invariant is
// reported (file, line, expression) on stderr and the host stops there.
#pragma once
#include <cstdio>
#include <cstdlib>

#define STANDIN_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : standin::assertFailed(__FILE__, __LINE__, #cond))

namespace standin {

[[noreturn]] inline void assertFailed(const char* file, int line, const char* expression) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expression);
  std::fflush(stderr);
  std::abort();
}

}  // namespace standin
