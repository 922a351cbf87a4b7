#!/usr/bin/env bash
# Coverage-guided fuzzing of the readers (preferences, settings, WAV, PNG, font, options, driver
# scripts) with libFuzzer and Debian's clang, under AddressSanitizer and UBSan, into build-fuzz/.
#   scripts/fuzz-readers.sh [SECONDS_EACH] [READER ...]   (default 5 s each, every reader)
# Each starts from its kept corpus in tools/fuzz/corpus/READER (read only: what it finds goes to
# build-fuzz/corpus/READER); a crash is written to build-fuzz/crash-READER-* and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
[[ $# -gt 0 ]] && shift
readers=("$@")
[[ ${#readers[@]} -gt 0 ]] || readers=(prefs settings wav png font options script)
command -v clang++ >/dev/null || { echo "zentrel: clang++ not found: install the Debian package clang (scripts/install-deps.sh)" >&2; exit 1; }
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S tools/fuzz/readers -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD=ON >/dev/null  # unity: a third less compiling
cmake --build build-fuzz -j"$jobs" -- --no-print-directory >/dev/null
# The readers side by side: each runs for its time whatever else runs, so together they take
# the time of one.
pids=()
for r in "${readers[@]}"; do
    mkdir -p "build-fuzz/corpus/$r"
    ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz_$r" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=0 -artifact_prefix="build-fuzz/crash-$r-" "build-fuzz/corpus/$r" "tools/fuzz/corpus/$r" >"build-fuzz/$r.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!readers[@]}"; do
    r=${readers[$i]}
    if ! wait "${pids[$i]}"; then
        tail -n 30 "build-fuzz/$r.log"
        echo "zentrel: the $r reader failed under fuzzing (build-fuzz/$r.log, build-fuzz/crash-$r-*)" >&2
        failed=1
        continue
    fi
    echo "zentrel: fuzzed the $r reader for ${seconds} s: $(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "build-fuzz/$r.log" | tail -n 1) runs"
done
exit "$failed"
