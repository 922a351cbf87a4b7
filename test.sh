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
cd ..
# The suite again under AddressSanitizer + UBSan (build-asan/), beside the steps below: they wait
# on Chromium and on one-threaded links much of the time, and the sanitized build fills it.
bash scripts/test-sanitized.sh >build-asan.log 2>&1 &
sanitized=$!
stop_tree() {  # a process and everything it started
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do stop_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
trap 'stop_tree "$sanitized"' EXIT
cd build
bash ../scripts/test-web.sh  # the web build, played in Chromium
echo "zentrel: the web build and its tests done at ${SECONDS} s"
cd ..
# The readers under coverage-guided fuzzing, briefly (libFuzzer needs clang).
if command -v clang++ >/dev/null; then bash scripts/fuzz-readers.sh 3; else echo "zentrel: no clang++: the readers are not fuzzed"; fi
# A packager's plain Release build, without our warnings-as-errors, must build too: what ships
# only (the game, zentrel-sim, the resources), no tests, benchmarks or developer tools.
# Its compiler output goes to build-release.log (GCC 12 warns falsely inside std::string there).
# Unity batches compile it in 60% of the CPU time; the plain build above compiles every file alone.
if ! { cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZENTREL_TESTS=OFF -DZENTREL_BENCH=OFF -DZENTREL_TOOLS=OFF -DCMAKE_UNITY_BUILD=ON &&
    cmake --build build-release -j"$jobs"; } >build-release.log 2>&1; then
  tail -n 40 build-release.log
  echo "zentrel: the plain Release build failed (build-release.log)" >&2
  exit 1
fi
echo "zentrel: the plain Release build (build-release/) builds; done at ${SECONDS} s"
if ! wait "$sanitized"; then
  trap - EXIT
  grep -v '^\[ *[0-9]*%\]' build-asan.log | tail -n 200
  echo "zentrel: the sanitized build or its tests failed (build-asan.log)" >&2
  exit 1
fi
trap - EXIT
echo "zentrel: the sanitized build and its tests done at ${SECONDS} s; their summary (build-asan.log):"
grep -v '^\[ *[0-9]*%\]' build-asan.log | grep -Ev '^ *(Start +[0-9]+|[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed)' | tail -n 12
# The wall time follows the machine's load; the CPU time of all the steps (compilers, tests,
# Chromium: user + system) much less, so both are printed.
cpu_file=$(mktemp)
times >"$cpu_file"
echo "zentrel: all done at ${SECONDS} s, $(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, "m"); s += t[1] * 60 + t[2] } printf "%.0f", s }' "$cpu_file") s of CPU time"
rm -f "$cpu_file"
