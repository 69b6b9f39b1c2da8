#!/usr/bin/env bash
# Builds Voxtrel with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ and
# runs the whole test suite there; the first error a sanitizer finds ends its test. Slow (the
# build takes several times the usual one); not part of ./test.sh.
#   scripts/sanitize.sh [CTEST ARGS...]     e.g. scripts/sanitize.sh -R cli_tests
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=build-sanitize
# The instrumented code makes GCC's -Warray-bounds see past Qt's shared empty byte array; the
# plain build keeps that warning an error.
FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -Wno-error=array-bounds"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXTREL_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build "$BUILD" -j "$(nproc)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
ASAN="halt_on_error=1:abort_on_error=1"
# Tests without OpenGL are checked for leaks too. Those with it load Mesa's driver, whose own
# allocations are reported after it is unloaded, from an unnamed module no suppression can
# match: they are checked for every other error.
ASAN_OPTIONS="$ASAN:detect_leaks=1" \
  ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" -L '^nodisplay$' "$@"
ASAN_OPTIONS="$ASAN:detect_leaks=0" \
  ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" -L '^gl$' "$@"
