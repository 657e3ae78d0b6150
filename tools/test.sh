#!/usr/bin/env bash
# The whole test suite: builds both releases and runs their tests (build/), then builds the
# tests again (release 19) with AddressSanitizer and UndefinedBehaviorSanitizer (build-san/,
# clang with libFuzzer) and runs the unit tests, the end-to-end scripts and every fuzz target there, each
# target fuzzing for FUZZ_SECONDS (default 20). Both halves always run; it fails if either does.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
status=0
tools/build.sh || exit 1
ctest --test-dir build --output-on-failure -j"$jobs" || status=1

# g++ in build/ keeps the code warning-clean; a warning only clang gives does not stop this half.
# Release 19 only, at -O1 (as the sanitizers advise) with line tables for the stacks: half the
# build time of both releases.
CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DTALLYVER_RELEASES=r19 -DTALLYVER_SANITIZE=ON -DTALLYVER_BENCH=OFF -DTALLYVER_WERROR=OFF \
  -DTALLYVER_FUZZ_SECONDS="${FUZZ_SECONDS:-20}" >/dev/null || exit 1
cmake --build build-san -j"$jobs" || exit 1
# The first fault stops the program, with its stack.
export ASAN_OPTIONS=halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The style and header checks read sources only; the first half ran them.
ctest --test-dir build-san --output-on-failure -j"$jobs" -E '^(format|private_headers_)' || status=1
exit $status
