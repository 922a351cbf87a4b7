#!/usr/bin/env bash
# Measures a phone's first visit: builds the site, serves it with scripts/serve-web.sh and loads it
# in Debian's Chromium through a shared slow link (web/bench/throttle.mjs), then unthrottled.
#   scripts/measure-web.sh [RUNS] [slow|local]   (default 5 runs on both links; prints the medians)
# A benchmark, not a test: it takes a few minutes and its figures depend on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bash scripts/build-web.sh >/dev/null
(cd web && npm ci --no-audit --no-fund --loglevel=error)
log=$(mktemp)
bash scripts/serve-web.sh --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do grep -q 'served at' "$log" && break; sleep 0.1; done
url=$(sed -n 's/.*served at \(http[^ ]*\).*/\1/p' "$log")
[ -n "$url" ] || { cat "$log" >&2; echo "zentrel: the server did not start" >&2; exit 1; }
echo "zentrel: measuring $url ($runs runs per link)"
node web/bench/measure.mjs "$url" "$runs" "${2:-}"
