#!/usr/bin/env bash
# Installs the Debian packages Zentrel builds and runs with, if any is missing.
# As root it runs apt-get itself; otherwise it prints the exact command to run and stops.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev libopenal1
  libstb-dev fonts-dejavu-core clang-format
  xvfb xauth
  emscripten chromium brotli python3-fonttools
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "zentrel: installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "zentrel: run this, then try again:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
