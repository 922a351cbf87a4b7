#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Zentrel in a window. Without a display it builds the
# browser version and serves it on 127.0.0.1, printing the address to open (the headless demo is
# scripts/headless-demo.sh). Options go to the window, or to scripts/serve-web.sh without one.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -x build/zentrel ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/zentrel "$@"
fi
echo "zentrel: no display here; serving the browser version instead (scripts/headless-demo.sh plays headless)." >&2
bash scripts/build-web.sh
exec bash scripts/serve-web.sh "$@"
