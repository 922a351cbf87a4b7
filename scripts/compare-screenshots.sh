#!/usr/bin/env bash
# Compares two folders of screenshots of the same frames, pixel by pixel (tools/picdiff):
#   scripts/compare-screenshots.sh BEFORE_DIR AFTER_DIR [DIFF_DIR]
# Take them with apps/desktop/screenshots.sh (window) or web/screenshots.mjs (browser) on two
# builds. DIFF_DIR gets a picture per pair showing where they differ, eight times brighter.
set -euo pipefail
cd "$(dirname "$0")/.."
before=${1:?folder of the first screenshots}
after=${2:?folder of the second screenshots}
diffs=${3:-}
tool=build/tools/picdiff/zentrel-picdiff
[ -x "$tool" ] || cmake --build build --target zentrel-picdiff >/dev/null
[ -z "$diffs" ] || mkdir -p "$diffs"
for shot in "$before"/*.png; do
    name=$(basename "$shot")
    if [ ! -f "$after/$name" ]; then
        echo "$name: not in $after"
        continue
    fi
    "$tool" "$shot" "$after/$name" ${diffs:+"$diffs/$name"}
done
