#!/usr/bin/env bash
# Builds the web version and plays it in Debian's Chromium (web/tests, node's test runner with
# playwright-core from web/package-lock.json). Screenshots land in web/test-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
[ -x "${ZENTREL_CHROMIUM:-/usr/bin/chromium}" ] || { echo "zentrel: no Chromium at ${ZENTREL_CHROMIUM:-/usr/bin/chromium}: install the Debian package chromium" >&2; exit 1; }
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node --test web/tests
