#!/usr/bin/env bash
# Times the build as a developer meets it, in a fresh build folder: a clean build of everything
# (configure included), a rebuild after touching engine/world.h, a rebuild after touching one test
# file, and the CTest run. Prints one line per figure and the machine's load before each.
# Usage: scripts/measure-build.sh [SOURCE_DIR] [BUILD_DIR] [JOBS]
#   SOURCE_DIR defaults to this checkout; BUILD_DIR to /tmp/zentrel-measure-build (removed first);
#   JOBS to the number of cores. ZENTREL_MEASURE_CTEST_ARGS passes extra ctest arguments
#   (e.g. "-E SevenColours").
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/..}" && pwd)
out=${2:-/tmp/zentrel-measure-build}
jobs=${3:-$(nproc 2>/dev/null || echo 2)}
read -r -a ctest_args <<<"${ZENTREL_MEASURE_CTEST_ARGS:-}"

load() { cut -d' ' -f1 /proc/loadavg; }
seconds() {  # label, command...: runs the command, prints its wall time
    local label=$1 start end
    shift
    local before
    before=$(load)
    start=$(date +%s.%N)
    "$@" >"$out.log" 2>&1 || { tail -n 30 "$out.log"; echo "zentrel: $label failed" >&2; exit 1; }
    end=$(date +%s.%N)
    printf '%-28s %7.1f s   (load average %s before)\n' "$label" "$(echo "$end - $start" | bc)" "$before"
}

rm -rf "$out"
echo "source $src ($(git -C "$src" rev-parse --short HEAD 2>/dev/null || echo '?')), build $out, -j$jobs, $(nproc) cores"
seconds "clean build" bash -c "cmake -S '$src' -B '$out' -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_WERROR=ON && cmake --build '$out' -j$jobs"
touch "$src/src/engine/world.h"
seconds "touch engine/world.h" cmake --build "$out" -j"$jobs"
touch "$src/tests/board/tap_rules_test.cpp"
seconds "touch one test file" cmake --build "$out" -j"$jobs"
seconds "ctest" bash -c "cd '$out' && ctest -j$jobs ${ctest_args[*]:-}"
