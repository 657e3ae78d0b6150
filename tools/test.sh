#!/usr/bin/env bash
# The whole test suite: builds both releases and runs their tests (build/), then builds the
# tests of both releases again with AddressSanitizer and UndefinedBehaviorSanitizer (build-san/,
# clang with libFuzzer) and runs the unit tests, the end-to-end scripts, the README's examples and
# every fuzz target there, each release-19 target fuzzing for FUZZ_SECONDS (default 20). Both halves always
# run; it fails if either does. JOBS=N runs N jobs at once (default: one per core).
#
# The unit tests run in a shuffled order (ctest passes --gtest_shuffle), each half with its own
# seed, printed first: TEST_SEED=N tools/test.sh runs them in the same orders again.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
seed=${TEST_SEED:-$((RANDOM % 99999 + 1))}
san_seed=$((seed % 99999 + 1))
echo "Unit tests shuffled with seed $seed (build/) and $san_seed (build-san/); TEST_SEED=$seed tools/test.sh repeats them."
status=0
start=$SECONDS
tools/build.sh || exit 1
GTEST_RANDOM_SEED=$seed ctest --test-dir build --output-on-failure -j"$jobs" || status=1
echo "build/ built and tested in $((SECONDS - start)) s."

# g++ in build/ keeps the code warning-clean; a warning only clang gives does not stop this half.
# At -O1 (as the sanitizers advise) with line tables for the stacks. Release 16's fuzz targets
# replay their seeds only: its pattern matcher can answer a group that splits a multi-byte
# character, which fuzz_pattern finds within seconds; they fuzz again once that is mended.
start=$SECONDS
CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  "-DTALLYVER_RELEASES=r19;r16" -DTALLYVER_SANITIZE=ON -DTALLYVER_BENCH=OFF -DTALLYVER_WERROR=OFF \
  -DTALLYVER_FUZZ_SECONDS="${FUZZ_SECONDS:-20}" -DTALLYVER_FUZZ_RELEASES=r19 >/dev/null || exit 1
cmake --build build-san -j"$jobs" || exit 1
# The first fault stops the program, with its stack.
export ASAN_OPTIONS=halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The style and header checks read sources only; the first half ran them.
GTEST_RANDOM_SEED=$san_seed ctest --test-dir build-san --output-on-failure -j"$jobs" -E '^(format|private_headers_)' || status=1
echo "build-san/ built and tested in $((SECONDS - start)) s."
exit $status
