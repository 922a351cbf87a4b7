#!/usr/bin/env bash
# Desktop start-up, measured in a private Xvfb (Mesa's software GL), RUNS times after one warm-up:
# the median time from before the process is started to its first frame swapped (the program says
# when, asked by $ZENTREL_REPORT_FIRST_FRAME), and the median of the whole run (that frame written
# out as a screenshot, and the exit). Pass a second build folder to measure it the same way, turn about.
# A bare GLES2 window (scripts/tools/bare_window.c, built here) that shows one cleared frame is
# timed in the same turns, and the game's median first frame is printed as a multiple of its.
#   scripts/measure-desktop-start.sh [RUNS] [OTHER_BUILD_DIR]
# A benchmark, not a test: its figures depend on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
other=${2:-}
[ -x build/zentrel ] || bash scripts/build.sh
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
printf 'frame 1\n' > "$work/script.txt"
cc -O2 -o "$work/bare" scripts/tools/bare_window.c -lglfw -lGLESv2

once() {  # BUILD_DIR (or "bare") -> "FIRST_FRAME_MS WHOLE_RUN_MS"
    local start end swapped
    start=$(date +%s%N)
    if [ "$1" = bare ]; then
        DISPLAY=$display "$work/bare" 2>"$work/err.txt"
    else
        DISPLAY=$display XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" ZENTREL_REPORT_FIRST_FRAME=1 \
            "$1/zentrel" --fast --script "$work/script.txt" --screenshot "$work/shot.png" >/dev/null 2>"$work/err.txt"
    fi
    end=$(date +%s%N)
    swapped=$(sed -n 's/^zentrel: first frame swapped at \([0-9]*\) ns.*/\1/p' "$work/err.txt" | head -n 1)
    # A build from before the report shows "-" for its first frame.
    [ -n "$swapped" ] && swapped=$(((swapped - start) / 1000000)) || swapped=-
    echo "$swapped $(((end - start) / 1000000))"
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

builds=(build)
[ -n "$other" ] && builds+=("$other")
builds+=(bare)
for b in "${builds[@]}"; do once "$b" >/dev/null; done  # warm-up
for _ in $(seq "$runs"); do
    for i in "${!builds[@]}"; do once "${builds[$i]}" >> "$work/$i.times"; done
done
bare_first=$(cut -d' ' -f1 "$work/$((${#builds[@]} - 1)).times" | median)
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for i in "${!builds[@]}"; do
    first=$(cut -d' ' -f1 "$work/$i.times" | median)
    whole=$(cut -d' ' -f2 "$work/$i.times" | median)
    if [ "${builds[$i]}" = bare ]; then
        echo "bare GLES2 window: start to first frame: median $first ms; $runs runs"
        continue
    fi
    ratio=-
    [ "$first" != - ] && ratio=$(awk -v a="$first" -v b="$bare_first" 'BEGIN { printf "%.2f", a / b }')
    echo "${builds[$i]}: start to first frame: median $first ms, ${ratio}x the bare window (at most 2); with the screenshot and exit: median $whole ms; $runs runs"
done
