#!/usr/bin/env bash
# Desktop start-up, measured: the window program started, one frame drawn and written out, and
# the program ended, in a private Xvfb (Mesa's software GL), RUNS times after one warm-up; prints
# the median wall time. Pass a second build folder to measure it the same way, turn about.
#   scripts/measure-desktop-start.sh [RUNS] [OTHER_BUILD_DIR]
# A benchmark, not a test: its figures depend on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
other=${2:-}
[ -x build/zentrel ] || bash scripts/build.sh
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
printf 'frame 1\n' > "$work/script.txt"

once() {  # BUILD_DIR -> milliseconds
    local start end
    start=$(date +%s%N)
    DISPLAY=$display XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        "$1/zentrel" --fast --script "$work/script.txt" --screenshot "$work/shot.png" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

builds=(build)
[ -n "$other" ] && builds+=("$other")
for b in "${builds[@]}"; do once "$b" >/dev/null; done  # warm-up
for _ in $(seq "$runs"); do
    for i in "${!builds[@]}"; do once "${builds[$i]}" >> "$work/$i.times"; done
done
for i in "${!builds[@]}"; do
    echo "${builds[$i]}: start, first frame, screenshot and exit: median $(median < "$work/$i.times") ms of $runs runs"
done
