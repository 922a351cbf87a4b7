#!/usr/bin/env bash
# Peak resident memory of the game window after a tour of the game under Xvfb (Mesa's software GL
# keeps textures in the process, so this includes them): the main menu, the mode menu, a hard
# level with a ball lifted, its win panel, then an easy bomb level.
# usage: scripts/measure-window-memory.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' 'frame 5' 'press Play_Btn' 'wait 1.2' 'press Regular_Btn' 'wait 0.5' 'press Hard_Btn' 'wait 1.5' \
    'frame 2' 'tap 1' 'wait 1' 'call GameManager.ShowTheBlueMenuPanel_Win' 'wait 2' 'load MainMenu' 'frame 5' \
    'press Play_Btn' 'wait 1.2' 'press Bomb_Btn' 'wait 0.5' 'press Easy_Btn' 'wait 3' > "$work/tour.txt"
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" --screen 540x960 --fast --prefs "$1/prefs.txt" --pref tut=1 --script "$1/tour.txt" > /dev/null 2>&1 &
  pid=$!
  peak=0
  while kill -0 $pid 2>/dev/null; do
    now=$(awk "/VmHWM/ {print \$2}" /proc/$pid/status 2>/dev/null || echo 0)
    [ "${now:-0}" -gt "$peak" ] && peak=$now
    sleep 0.05
  done
  echo "window tour: peak resident memory $((peak / 1024)) MiB"
' "$build/zentrel" "$work"
