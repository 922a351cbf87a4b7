#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test (unit, scenario, window and sound tests).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j"$jobs"
bash ../scripts/test-web.sh  # the web build, played in Chromium
bash ../scripts/test-sanitized.sh  # the suite again under AddressSanitizer + UBSan (build-asan/)
