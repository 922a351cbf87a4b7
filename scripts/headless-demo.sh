#!/usr/bin/env bash
# A short game played headless through zentrel-sim: main menu, mode menu, a level, some taps.
# Prints what a player would see happen (scene, log lines, sounds) from the dumps.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=build/zentrel-sim
prefs=$(mktemp)  # a first run: empty preferences, the tutorial shows
trap 'rm -f "$prefs"' EXIT
script=$(cat <<'CMDS'
frame 2
dump
press Play_Btn
wait 1.1
dump
press Regular_Btn
press Easy_Btn
wait 1.1
dump
press Tutorial_Btn
frame 2
tap 0
wait 0.3
tap 3
wait 1
dump
CMDS
)
echo "$script" | "$sim" --seed 7 --prefs "$prefs" | node -e '
let lines = require("fs").readFileSync(0, "utf8").trim().split("\n");
for (const l of lines) {
  const d = JSON.parse(l);
  console.log(`t=${d.time.toFixed(2)}s scene ${d.scene} (build index ${d.buildIndex})`);
  for (const m of d.log) console.log("  log: " + m);
  for (const s of d.sounds) console.log(`  sound: ${s.source} ${s.event}`);
  if (d.board && d.board.grid) console.log("  board: " + d.board.grid.map(p => "[" + p.map(c => c ? c[0] : ".").join("") + "]").join(" "));
}'
