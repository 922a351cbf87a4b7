#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test (unit, scenario, window and sound tests).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/format.sh --check >/dev/null || { bash scripts/format.sh --check; echo "zentrel: run scripts/format.sh" >&2; exit 1; }  # one style for the tree
bash scripts/build.sh
echo "zentrel: set-up and the build took ${SECONDS} s"
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j"$jobs"
echo "zentrel: the tests done at ${SECONDS} s"
bash ../scripts/test-web.sh  # the web build, played in Chromium
echo "zentrel: the web build and its tests done at ${SECONDS} s"
cd ..
# The readers under coverage-guided fuzzing, briefly (libFuzzer needs clang).
if command -v clang++ >/dev/null; then bash scripts/fuzz-readers.sh 3; else echo "zentrel: no clang++: the readers are not fuzzed"; fi
# A packager's plain Release build, without our warnings-as-errors, must build too: what ships
# only (the game, zentrel-sim, the resources), no tests, benchmarks or developer tools.
# Its compiler output goes to build-release.log (GCC 12 warns falsely inside std::string there).
if ! { cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZENTREL_TESTS=OFF -DZENTREL_BENCH=OFF -DZENTREL_TOOLS=OFF &&
    cmake --build build-release -j"$jobs"; } >build-release.log 2>&1; then
  tail -n 40 build-release.log
  echo "zentrel: the plain Release build failed (build-release.log)" >&2
  exit 1
fi
echo "zentrel: the plain Release build (build-release/) builds; done at ${SECONDS} s"
bash scripts/test-sanitized.sh  # the suite again under AddressSanitizer + UBSan (build-asan/)
