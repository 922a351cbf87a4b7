#!/usr/bin/env bash
# Builds the browser version into build-web/web (zentrel.js/.wasm/.data beside the page).
# The art and sounds come from a native build's resources, made first if they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
# Emscripten's JS optimiser needs Debian's acorn, which the machine's node only finds here.
export NODE_PATH=/usr/share/nodejs
command -v emcmake >/dev/null || { echo "zentrel: emcmake not found: install the Debian package emscripten (scripts/install-deps.sh)" >&2; exit 1; }
# The closure compiler that shrinks zentrel.js comes from web/package.json.
[ -f web/node_modules/google-closure-compiler/cli.js ] || (cd web && npm ci --no-audit --no-fund --loglevel=error)
[ -f build/resources/fonts/DejaVuSans-Bold.ttf ] && [ -d build/resources/sprites ] || bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Sized for a phone's link: -Oz with link-time optimisation made the wasm 205 -> 161 KB gzipped
# (-O3 before; scripts/measure-web.sh measures the whole visit). The link optimises the program
# as a whole anyway, so the sources compile as unity batches: half the compiling, the same wasm
# within a few hundred bytes.
size_flags="-Oz -DNDEBUG -flto"
emcmake cmake -S . -B build-web -DZENTREL_WEB=ON -DZENTREL_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DZENTREL_RESOURCES_DIR="$PWD/build/resources" -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="$size_flags" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="$size_flags" >/dev/null
cmake --build build-web -j"$jobs"
echo "zentrel: the web build is in build-web/web (serve it with scripts/serve-web.sh)"
