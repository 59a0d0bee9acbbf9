#!/usr/bin/env bash
# Builds the core libraries, the tools, the widgets and the core test programs
# with Clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs those tests (the widget tests run in the GCC build
# of test.sh). Any memory fault, leak of ours or undefined behaviour fails the
# test that met it; any Clang warning fails the build, as GCC's fail the other.
set -euo pipefail
cd "$(dirname "$0")"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# Leak detection stays on: the core tests leak nothing, Qt's share included.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A folder configured for another compiler starts afresh.
if [ -f build-sanitize/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build-sanitize/CMakeCache.txt; then
  rm -rf build-sanitize
fi
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVANE_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
