#!/usr/bin/env bash
# CPU time and heap allocations of the game window while a level waits for the player: starts
# build/zentrel in a hard level under Xvfb with an allocation counter preloaded
# (scripts/tools/count_allocs.c), lets it settle for 2 s, then reads the process's CPU time and
# allocation count over the next 10 s. With `minimised`, the window is minimised first (marked
# iconic as a window manager would, scripts/tools/mark_iconic.c), and restored at the end.
# usage: scripts/measure-idle-cpu.sh [BUILD_DIR] [SECONDS] [minimised]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
minimised=${3:-}
prefs=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$prefs" "$work"' EXIT
gcc -O2 -shared -fPIC -o "$work/count_allocs.so" scripts/tools/count_allocs.c
gcc -O2 -o "$work/mark_iconic" scripts/tools/mark_iconic.c -lX11
export COUNT_ALLOCS_FILE="$work/count"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  LD_PRELOAD="$3" "$0" --screen 540x960 --scene HardMode --seed 3 --prefs "$1" --pref tut=1 --pref Mode=1 --pref GameDif=7 2>/dev/null &
  pid=$!
  sleep 2
  what="idle level"
  if [ -n "$5" ]; then "$4" Zentrel; what="minimised level"; sleep 0.5; fi
  kill -USR1 $pid; t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep 0.2; a0=$(cat "$COUNT_ALLOCS_FILE")
  sleep "$2"
  kill -USR1 $pid; t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep 0.2; a1=$(cat "$COUNT_ALLOCS_FILE")
  if [ -n "$5" ]; then "$4" Zentrel normal; sleep 0.5; kill -0 $pid || { echo "the window did not come back" >&2; exit 1; }; fi
  kill $pid
  wait $pid 2>/dev/null || true
  hz=$(getconf CLK_TCK)
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$2" -v w="$what" "BEGIN { cpu = (b - a) / hz; printf \"%s, %s s: %.2f s CPU (%.1f%% of one core)\n\", w, s, cpu, 100 * cpu / s }"
  echo "$what, $2 s: $((a1 - a0)) heap allocations"
' "$build/zentrel" "$prefs" "$seconds" "$work/count_allocs.so" "$work/mark_iconic" "$minimised"
