#!/bin/bash
# Takes the game's screenshots in a real window under Xvfb (Mesa's software GL):
#   apps/desktop/screenshots.sh BUILD_DIR OUT_DIR
# BUILD_DIR holds the zentrel program and its resources; the PNGs go to OUT_DIR.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
mkdir -p "${2:?output folder}"
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The crafted deal: pipe 0 holds four red under a green, pipe 1 four green under a red, so three
# moves win the level.
near_win=0,0,0,0,0,1,1,1,1,1,0,2,2,2,2,2,3,3,3,3,3
level=(--pref Mode=1 --pref tut=1)

shoot() {  # NAME SCRIPT ARGS...
    local name=$1 script=$2
    shift 2
    printf "$script" > "$work/$name.txt"
    XDG_CONFIG_HOME="$work/config-$name" XDG_CACHE_HOME="$work/cache" \
        xvfb-run -a -s "-screen 0 2000x2000x24" \
        "$build/zentrel" --screen 540x960 --fast --prefs "$work/prefs-$name.txt" --script "$work/$name.txt" \
        --screenshot "$out/$name.png" "$@" > /dev/null
    echo "$out/$name.png"
}

shoot main_menu 'frame 5\n'
shoot mode_menu 'press Play_Btn\nwait 1.2\npress Bomb_Btn\nwait 0.5\n'
shoot level_easy 'frame 2\ntap 2\nwait 0.6\n' --scene EasyMode "${level[@]}" --pref GameDif=4 --seed 7
shoot level 'frame 2\ntap 1\nwait 0.6\n' --scene NormalMode "${level[@]}" --pref GameDif=5 --seed 21
shoot level_hard 'frame 2\ntap 0\nwait 0.6\n' --scene HardMode "${level[@]}" --pref GameDif=7 --seed 7
shoot win_panel 'frame 2\ntap 0\nwait 0.5\ntap 3\nwait 1\ntap 1\nwait 0.5\ntap 0\nwait 1\ntap 3\nwait 0.5\ntap 1\nwait 2.2\n' \
    --scene EasyMode "${level[@]}" --pref GameDif=4 --draws "$near_win"
shoot loss_panel_timed 'frame 2\ntap 0\nwait 0.5\ntap 3\ndt 0.1\nwait 61\ndt 0.0166667\nwait 1\n' \
    --scene EasyMode --pref Mode=3 --pref tut=1 --pref GameDif=4 --seed 11
shoot bomb_explosion 'frame 2\ntap 1\nwait 1.75\n' --scene EasyMode --pref Mode=2 --pref tut=1 --pref GameDif=4 --draws "$near_win"
shoot advert 'frame 2\ncall AdManager.RequestRewardedAd\nframe 2\ncall AdManager.ShowRewardedAd\nwait 1.5\n' \
    --scene NormalMode "${level[@]}" --pref GameDif=5 --seed 3
shoot share_notice 'frame 2\npress Share_Btn\nframe 30\n'
shoot settings_panel 'frame 2\npress Settings_Btn\nframe 2\n' --scene NormalMode "${level[@]}" --pref GameDif=5 --seed 21 --lang en
shoot settings_panel_fa 'frame 2\npress Settings_Btn\nframe 2\n' --scene NormalMode "${level[@]}" --pref GameDif=5 --seed 21
shoot win_panel_en 'frame 2\ndrag 0 3\nwait 1\ndrag 1 0\nwait 1\ndrag 3 1\nwait 2.2\n' \
    --scene EasyMode "${level[@]}" --pref GameDif=4 --draws "$near_win" --lang en
shoot tutorial 'frame 5\n' --scene EasyMode --pref Mode=1 --pref GameDif=4 --seed 7
# A wide (16:9) and a very tall (1:2.5) window: the portrait game keeps its column.
shoot level_wide 'frame 2\ntap 1\nwait 0.6\n' --scene NormalMode --pref Mode=3 --pref tut=1 --pref GameDif=5 --seed 21 --screen 960x540
shoot level_tall 'frame 2\ntap 1\nwait 0.6\n' --scene HardMode "${level[@]}" --pref GameDif=7 --seed 7 --screen 432x1080
