#!/usr/bin/env bash
# Builds two commits side by side and measures both in one run, turn about, so that each figure
# stands beside the build before it under the same machine load:
#   scripts/compare-builds.sh OLD NEW
# OLD and NEW are anything git names (a commit, a branch, HEAD). Prints the benchmarks' medians
# (time and every counter), the desktop start (both builds and a bare window), and the machine's
# load before and after. Only the game, its resources and the benchmarks are built (RelWithDebInfo,
# as scripts/build.sh builds), into build-compare/ (kept, so a second run builds only what changed).
# Environment: JOBS (compile jobs, default half the cores), REPS (benchmark repetitions, default 5),
# FILTER (benchmark regex), START_RUNS (desktop starts a build, default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: scripts/compare-builds.sh OLD NEW" >&2; exit 2; }
jobs=${JOBS:-$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))}
reps=${REPS:-5}
filter=${FILTER:-'BM_Frame|BM_TapLookup|BM_DrawListOnly|BM_SettledPosition|BM_SearchPiecePerFrame'}
start_runs=${START_RUNS:-20}
root=$PWD/build-compare
mkdir -p "$root"

names=()
for ref in "$1" "$2"; do
    sha=$(git rev-parse --verify "$ref^{commit}") || { echo "compare-builds: '$ref' names no commit" >&2; exit 2; }
    dir=$root/${sha:0:12}
    if [ ! -f "$dir/src/CMakeLists.txt" ]; then  # the tree as committed, no worktree of the repository
        rm -rf "$dir/src"
        mkdir -p "$dir/src"
        git archive "$sha" | tar -x -C "$dir/src"
    fi
    echo "compare-builds: building $ref (${sha:0:12}) in $dir/build" >&2
    cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_TESTS=OFF >"$dir/configure.log" 2>&1 ||
        { tail -n 20 "$dir/configure.log"; exit 1; }
    targets=(zentrel_bench)
    cmake --build "$dir/build" --target help >"$dir/targets.txt"
    grep -q '\.\.\. zentrel$' "$dir/targets.txt" && targets+=(zentrel)
    cmake --build "$dir/build" -j"$jobs" --target "${targets[@]}" >"$dir/build.log" 2>&1 || { tail -n 40 "$dir/build.log"; exit 1; }
    names+=("$dir")
done
old=${names[0]} new=${names[1]}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
# Turn about: a repetition of OLD, then one of NEW, so a busy minute hits both alike.
for i in $(seq "$reps"); do
    for d in "$old" "$new"; do
        "$d/build/tools/bench/zentrel_bench" --benchmark_filter="$filter" --benchmark_min_time=0.3 \
            --benchmark_format=json >"$d/bench.$i.json" 2>/dev/null
    done
done
python3 - "$1" "$old" "$2" "$new" "$reps" <<'EOF'
import json, statistics, sys
old_name, old, new_name, new, reps = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
        "real_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name", "label"}
def load(d):
    runs = {}
    for i in range(1, reps + 1):
        for b in json.load(open(f"{d}/bench.{i}.json"))["benchmarks"]:
            row = runs.setdefault(b["name"], {})
            row.setdefault("cpu_time " + b["time_unit"], []).append(b["cpu_time"])
            for k, v in b.items():
                if k not in skip and k != "cpu_time" and isinstance(v, (int, float)):
                    row.setdefault(k, []).append(v)
    return runs
a, b = load(old), load(new)
def fmt(v, k):
    if v is None: return "-"
    if k == "time_per_frame": return f"{v * 1e6:.4g} us"  # a rate inverted: seconds
    return f"{v:.4g}"
print(f"| benchmark | figure | {old_name} | {new_name} | {old_name} (least) | {new_name} (least) |")
print("|---|---|---|---|---|---|")
for name in list(a) + [n for n in b if n not in a]:
    keys = list(a.get(name, {})) + [k for k in b.get(name, {}) if k not in a.get(name, {})]
    for k in keys:
        va = statistics.median(a[name][k]) if k in a.get(name, {}) else None
        vb = statistics.median(b[name][k]) if k in b.get(name, {}) else None
        la = min(a[name][k]) if k in a.get(name, {}) else None
        lb = min(b[name][k]) if k in b.get(name, {}) else None
        print(f"| {name} | {k} | {fmt(va, k)} | {fmt(vb, k)} | {fmt(la, k)} | {fmt(lb, k)} |")
print(f"(medians and the least of {reps} runs each, turn about; on a busy machine the least is the steadier figure of time)")
EOF
if [ -x "$new/build/zentrel" ] && command -v Xvfb >/dev/null; then
    # The newer script measures both builds and, where it can, a bare window beside them.
    (cd "$new/src" && rm -rf build && ln -s "$new/build" build &&
        bash scripts/measure-desktop-start.sh "$start_runs" "$old/build")
fi
if [ -x "$new/build/zentrel" ] && command -v Xvfb >/dev/null; then
    for d in "$old" "$new"; do  # the window idle in a level: CPU time and allocations
        echo "$(basename "$d"): $(bash scripts/measure-idle-cpu.sh "$d/build" | tail -n 2 | paste -sd ";" -)"
    done
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
