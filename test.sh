#!/usr/bin/env bash
# Builds (if needed) and runs every test, then the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer (sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
./sanitize.sh
