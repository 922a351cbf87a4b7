#!/usr/bin/env bash
# Desktop start-up, measured in a private Xvfb (Mesa's software GL), RUNS times after one warm-up:
# the median time from before the process is started to its first frame swapped (the program says
# when, asked by $ZENTREL_REPORT_FIRST_FRAME), and the median of the whole run (that frame written
# out as a screenshot, and the exit). Pass a second build folder to measure it the same way, turn about.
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

once() {  # BUILD_DIR -> "FIRST_FRAME_MS WHOLE_RUN_MS"
    local start end swapped
    start=$(date +%s%N)
    DISPLAY=$display XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" ZENTREL_REPORT_FIRST_FRAME=1 \
        "$1/zentrel" --screen 540x960 --fast --script "$work/script.txt" --screenshot "$work/shot.png" >/dev/null 2>"$work/err.txt"
    end=$(date +%s%N)
    swapped=$(sed -n 's/^zentrel: first frame swapped at \([0-9]*\) ns.*/\1/p' "$work/err.txt" | head -n 1)
    # A build from before the report shows "-" for its first frame.
    [ -n "$swapped" ] && swapped=$(((swapped - start) / 1000000)) || swapped=-
    echo "$swapped $(((end - start) / 1000000))"
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

builds=(build)
[ -n "$other" ] && builds+=("$other")
for b in "${builds[@]}"; do once "$b" >/dev/null; done  # warm-up
for _ in $(seq "$runs"); do
    for i in "${!builds[@]}"; do once "${builds[$i]}" >> "$work/$i.times"; done
done
for i in "${!builds[@]}"; do
    first=$(cut -d' ' -f1 "$work/$i.times" | median)
    whole=$(cut -d' ' -f2 "$work/$i.times" | median)
    echo "${builds[$i]}: start to first frame: median $first ms (budget 150 ms); with the screenshot and exit: median $whole ms; $runs runs"
done
