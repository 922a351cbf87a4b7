#!/usr/bin/env bash
# Formats the C++ sources with the tree's .clang-format (Debian's clang-format).
#   scripts/format.sh [PATH ...]          rewrite the files (default: src apps tests tools)
#   scripts/format.sh --check [PATH ...]  change nothing; list the files that are off, with how many
#                                         lines each would change, and fail if any is
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "zentrel: clang-format not found: install the Debian package clang-format (scripts/install-deps.sh)" >&2; exit 1; }
check=0
if [[ "${1:-}" == "--check" ]]; then check=1; shift; fi
paths=("$@")
[[ ${#paths[@]} -gt 0 ]] || paths=(src apps tests tools)

mapfile -t files < <(git ls-files -- "${paths[@]}" | grep -E '\.(cpp|h)$' || true)
[[ ${#files[@]} -gt 0 ]] || { echo "zentrel: no C++ files under ${paths[*]}" >&2; exit 1; }
if [[ $check -eq 0 ]]; then
    clang-format -i --style=file "${files[@]}"
    exit 0
fi
# One run over every file tells whether any is off; only then is each counted, a run a file.
if clang-format --style=file --dry-run -Werror "${files[@]}" >/dev/null 2>&1; then
    echo "zentrel: 0 of ${#files[@]} files off the style"
    exit 0
fi
off=0 lines=0
for f in "${files[@]}"; do
    n=$(clang-format --style=file "$f" | diff "$f" - | grep -c '^[<>]' || true)
    if [[ $n -gt 0 ]]; then
        echo "$f: $n lines"
        off=$((off + 1)) lines=$((lines + n))
    fi
done
echo "zentrel: ${off} of ${#files[@]} files off the style, ${lines} changed lines"
[[ $off -eq 0 ]]
