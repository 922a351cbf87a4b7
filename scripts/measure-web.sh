#!/usr/bin/env bash
# Measures a phone's first minute on the web build and the build before, side by side in one run:
# first frame, the player's path to the first ball lifted (touch taps: Play, Easy, the tutorial's
# button, a pipe), bytes before the first frame and the longest frame after it, at Chromium's CPU
# throttle x1 and x4, first visit and second visit (web/bench/measure.mjs says how).
#   scripts/measure-web.sh [--before COMMIT] [--cpu 1,4] [RUNS] [slow|local]
# RUNS defaults to 5, the link to slow; the build before defaults to where this branch left main.
# It is built once into /tmp/zentrel-measure-COMMIT (its tree, with this tree's build/resources)
# and kept for the next run. A benchmark, not a test: it takes minutes, its figures depend on
# the machine, and the two builds take turns run by run so a busy machine slows both alike.
set -euo pipefail
cd "$(dirname "$0")/.."
before=""
cpu="1,4"
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before=${2:?--before needs a commit}; shift 2 ;;
    --cpu) cpu=${2:?--cpu needs rates like 1,4}; shift 2 ;;
    *) break ;;
  esac
done
runs=${1:-5}
link=${2:-slow}
[ -n "$before" ] || before=$(git merge-base HEAD main)
commit=$(git rev-parse --verify --short=12 "$before^{commit}") || { echo "zentrel: no commit $before" >&2; exit 2; }

bash scripts/build-web.sh >/dev/null
(cd web && npm ci --no-audit --no-fund --loglevel=error)
old=/tmp/zentrel-measure-$commit
if [ ! -f "$old/build-web/web/zentrel.js" ]; then
  echo "zentrel: building $commit into $old"
  rm -rf "$old"
  mkdir -p "$old/build"
  git archive "$commit" | tar -x -C "$old"
  cp -r build/resources "$old/build/resources"  # the generator's output is the same in every build
  (cd "$old" && bash scripts/build-web.sh >/dev/null)
fi

logs=()
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -f "${logs[@]}"
}
trap cleanup EXIT
trap "exit 130" INT TERM  # so the servers go too
serve() {  # serve DIR VAR: sets VAR to the address (not in a subshell, so the cleanup knows the server)
  local log
  log=$(mktemp)
  logs+=("$log")
  node web/serve.mjs "$1" --port 0 >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do grep -q 'served at' "$log" && break; sleep 0.1; done
  printf -v "$2" '%s' "$(sed -n 's/.*served at \(http[^ ]*\).*/\1/p' "$log")"
}
serve build-web/web now_url
serve "$old/build-web/web" old_url
[ -n "$now_url" ] && [ -n "$old_url" ] || { cat "${logs[@]}" >&2; echo "zentrel: a server did not start" >&2; exit 1; }
echo "zentrel: measuring $commit at $old_url and this tree ($(git rev-parse --short=12 HEAD)$(git diff --quiet HEAD -- || echo ', with changes')) at $now_url, $runs runs each"
node web/bench/measure.mjs --runs "$runs" --link "$link" --cpu "$cpu" "before=$old_url" "now=$now_url"
