#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Zentrel in a window. Without a display it plays a
# short scripted demo headless instead and says so.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -x build/zentrel ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/zentrel "$@"
fi
echo "zentrel: no display here; playing the headless demo through zentrel-sim instead." >&2
exec bash scripts/headless-demo.sh
