#!/usr/bin/env bash
# Instructions a frame, under callgrind: a figure that does not move with the machine's load (on
# this shared machine the benchmarks' times moved by 2x between runs a minute apart).
#   scripts/count-frame-instructions.sh [BUILD_DIR ...]        (default: build)
# BENCH names the benchmark (default BM_FrameIdle/7, an idle 7-colour level). Each build runs it
# twice, for two lengths; the difference of the two over the difference in frames leaves out the
# level's set-up and the par search of its first frames.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "zentrel: valgrind not found: install the Debian package valgrind" >&2; exit 1; }
bench=${BENCH:-BM_FrameIdle/7}
[ $# -gt 0 ] || set -- build
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for build in "$@"; do
    program="$build/tools/bench/zentrel_bench"
    [ -x "$program" ] || { echo "zentrel: no $program (scripts/build.sh builds it)" >&2; exit 1; }
    read_run() {  # min_time: prints "instructions frames starts" of World::RunFrame and App::Start
        valgrind --tool=callgrind --callgrind-out-file="$tmp/out" "$program" --benchmark_filter="^$bench\$" \
            --benchmark_min_time="$1" >/dev/null 2>&1
        callgrind_annotate --tree=calling --inclusive=yes "$tmp/out" 2>/dev/null >"$tmp/tree"
        local frames starts
        frames=$(sed -n 's/^ *\([0-9,]*\) .*>  *.*World::RunFrame(float.*(\([0-9,]*\)x).*/\1 \2/p' "$tmp/tree" | head -n 1 | tr -d ',')
        starts=$(sed -n 's/^ *[0-9,]* .*>  *.*App::Start(.*(\([0-9,]*\)x).*/\1/p' "$tmp/tree" | head -n 1 | tr -d ',')
        echo "$frames ${starts:-0}"
    }
    # The benchmark library sets the level up once per round it tries, and how many rounds it
    # tries depends on timing: the two runs are compared only when they set it up equally often,
    # or each set-up's par search lands in the difference.
    for _ in 1 2 3 4 5; do
        read -r i1 f1 s1 < <(read_run 0.3)
        read -r i2 f2 s2 < <(read_run 1.5)
        [ "$s1" = "$s2" ] && break
    done
    [ "$s1" = "$s2" ] || echo "zentrel: $build: the two runs set the level up $s1 and $s2 times: the figure is off" >&2
    [ -n "${f2:-}" ] && [ "$f2" -gt "$f1" ] || { echo "zentrel: callgrind gave no frame count for $build" >&2; exit 1; }
    echo "$build: $bench: $(((i2 - i1) / (f2 - f1))) instructions a frame ($((f2 - f1)) frames)"
done
