#!/usr/bin/env bash
# Times the build as a developer meets it, for one or more source trees side by side: a clean
# build of everything (configure included), a rebuild after touching engine/world.h, a rebuild
# after touching one test file, and the CTest run. Each step runs for every tree in turn before
# the next step, so the trees see the same minutes of machine load; the load average is printed
# beside each figure.
# Usage: scripts/measure-build.sh [-j JOBS] [SOURCE_DIR ...]
#   SOURCE_DIR defaults to this checkout (another commit: `git worktree add /tmp/old COMMIT`).
#   Builds go to /tmp/zentrel-measure-build-N (removed first). ZENTREL_MEASURE_CTEST_ARGS passes
#   extra ctest arguments (e.g. "-E SevenColours").
set -euo pipefail
jobs=$(nproc 2>/dev/null || echo 2)
if [[ ${1:-} == -j ]]; then
    jobs=$2
    shift 2
fi
sources=("$@")
[[ ${#sources[@]} -gt 0 ]] || sources=("$(dirname "$0")/..")
read -r -a ctest_args <<<"${ZENTREL_MEASURE_CTEST_ARGS:-}"

# Wall time depends on what else the machine runs; the CPU time of the build (its compilers and
# linkers, user + system) much less, so both are printed.
seconds() {  # label, tree index, command...: runs the command, prints its wall and CPU time
    local label=$1 n=$2 before times
    shift 2
    before=$(cut -d' ' -f1 /proc/loadavg)
    /usr/bin/time -o "/tmp/zentrel-measure-build-$n.time" -f '%e %U %S' "$@" >"/tmp/zentrel-measure-build-$n.log" 2>&1 || {
        tail -n 30 "/tmp/zentrel-measure-build-$n.log"
        echo "zentrel: $label failed for ${sources[$n]}" >&2
        exit 1
    }
    read -r -a times <"/tmp/zentrel-measure-build-$n.time"
    printf '%-22s %-34s wall %6.1f s  cpu %7.1f s  (load average %s before)\n' "$label" "${names[$n]}" "${times[0]}" \
        "$(echo "${times[1]} + ${times[2]}" | bc)" "$before"
}

names=()
for n in "${!sources[@]}"; do
    sources[n]=$(cd "${sources[n]}" && pwd)
    names[n]="${sources[n]} ($(git -C "${sources[n]}" rev-parse --short HEAD 2>/dev/null || echo '?'))"
    rm -rf "/tmp/zentrel-measure-build-$n"
done
echo "$(nproc) cores, -j$jobs, $(date -u '+%F %H:%M') UTC"
for n in "${!sources[@]}"; do
    b=/tmp/zentrel-measure-build-$n
    seconds "clean build" "$n" bash -c "cmake -S '${sources[n]}' -B '$b' -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_WERROR=ON && cmake --build '$b' -j$jobs"
done
for n in "${!sources[@]}"; do
    touch "${sources[n]}/src/engine/world.h"
    seconds "touch engine/world.h" "$n" cmake --build "/tmp/zentrel-measure-build-$n" -j"$jobs"
done
for n in "${!sources[@]}"; do
    touch "${sources[n]}/tests/board/tap_rules_test.cpp"
    seconds "touch one test file" "$n" cmake --build "/tmp/zentrel-measure-build-$n" -j"$jobs"
done
for n in "${!sources[@]}"; do
    seconds "ctest" "$n" bash -c "cd /tmp/zentrel-measure-build-$n && ctest -j$jobs ${ctest_args[*]:-}"
done
