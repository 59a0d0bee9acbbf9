#!/usr/bin/env bash
# Builds the core libraries, the tools and the core test programs (no widgets)
# with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ and
# runs those tests. Any memory fault, leak of ours or undefined behaviour
# fails the test that met it.
set -euo pipefail
cd "$(dirname "$0")"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# Leak detection stays on: the core tests leak nothing, Qt's share included.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
