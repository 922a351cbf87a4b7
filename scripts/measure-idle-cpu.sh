#!/usr/bin/env bash
# CPU time the game window uses while a level waits for the player: starts build/zentrel in a hard
# level under Xvfb, lets it settle for 2 s, then reads the process's CPU time over the next 10 s.
# usage: scripts/measure-idle-cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
prefs=$(mktemp)
trap 'rm -f "$prefs"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" --scene HardMode --seed 3 --prefs "$1" --pref tut=1 --pref Mode=1 --pref GameDif=7 2>/dev/null &
  pid=$!
  sleep 2
  t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep "$2"
  t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  kill $pid
  wait $pid 2>/dev/null || true
  hz=$(getconf CLK_TCK)
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$2" "BEGIN { cpu = (b - a) / hz; printf \"idle level, %s s: %.2f s CPU (%.1f%% of one core)\n\", s, cpu, 100 * cpu / s }"
' "$build/zentrel" "$prefs" "$seconds"
