#!/usr/bin/env bash
# Serves the web build (build-web/web) and prints its address; Ctrl-C stops it.
#   scripts/serve-web.sh [--host 0.0.0.0] [--port 8080]
# The default host 127.0.0.1 is this machine only; 0.0.0.0 lets a phone on the same network in.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/web/zentrel.js ] || bash scripts/build-web.sh
exec node web/serve.mjs build-web/web "$@"
