#!/usr/bin/env bash
# Plays a fixed set of scripted games through zentrel-sim and writes each run's dumps to OUT_DIR,
# one file per scenario: run it before and after a change of structure and diff the folders.
# Usage: scripts/scenario-dumps.sh [BUILD_DIR] OUT_DIR
set -euo pipefail
build=${2:+$1}; build=${build:-build}
out=${2:-${1:?usage: scenario-dumps.sh [BUILD_DIR] OUT_DIR}}
sim="$build/zentrel-sim"
mkdir -p "$out"
level=(--pref tut=1 --pref GameDif=4)

run() {  # name, script, sim options...
    local name=$1 script=$2
    shift 2
    printf '%b' "$script" | "$sim" "$@" >"$out/$name.jsonl"
}

moves='frame 2\ntap 0\nwait 0.3\ntap 3\nwait 1\ndump\ntap 1\nwait 0.3\ntap 0\nwait 1\ndump\n'
run regular "$moves"'press Undo_Btn\ndump\nwait 1\ndump\npress Undo_Btn\nwait 1\ndump\n' \
    --scene EasyMode --seed 7 "${level[@]}" --pref Mode=1
run exchange 'frame 2\ntap 0\nwait 0.1\ntap 1\nwait 0.1\ntap 2\nwait 0.2\ntap 2\nwait 1\ndump\n' \
    --scene EasyMode --seed 11 "${level[@]}" --pref Mode=1
run bomb "$moves"'wait 5\ndump\n' --scene EasyMode --seed 3 "${level[@]}" --pref Mode=2
run timed "$moves"'wait 20\ndump\n' --scene HardMode --seed 5 --pref tut=1 --pref GameDif=7 --pref Mode=3
run advert "$moves"'call AdManager.RequestRewardedAd\nadvert response\ncall AdManager.ShowRewardedAd\nadvert opened\nframe 5\ndump\nadvert rewarded\nadvert closed\nframe 5\ndump\n' \
    --scene EasyMode --seed 9 "${level[@]}" --pref Mode=1
run menus 'frame 5\ndump\npress Play_Btn\nframe 30\ndump\n' --seed 1
run tutorial 'frame 5\ntap 0\nwait 0.5\ntap 1\nwait 1\ndump\n' --scene EasyMode --seed 2 --pref GameDif=4 --pref Mode=1

# The same game in the real window, where one is available: its dumps and a screenshot.
if [[ -x "$build/zentrel" ]] && command -v xvfb-run >/dev/null; then
    printf '%b' "${moves}"'call AdManager.RequestRewardedAd\nframe 3\ncall AdManager.ShowRewardedAd\nframe 3\ndump\n' >"$out/window-script.txt"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/zentrel" --screen 540x960 --fast --scene EasyMode --seed 7 "${level[@]}" --pref Mode=1 \
        --prefs "$out/window-prefs.txt" --cache "$out/window-cache" --script "$out/window-script.txt" \
        --screenshot "$out/window.png" >"$out/window.jsonl" 2>"$out/window-stderr.txt"
    rm -rf "$out/window-script.txt" "$out/window-prefs.txt" "$out/window-cache"
fi
echo "dumps in $out"
