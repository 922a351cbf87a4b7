#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole suite there (the fuzzer's brief run included). The benchmarks,
# the developer tools and the web build are left out: they add time and test nothing the
# sanitizers look at.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
# GCC's object-size warnings misfire on sanitized code (standard-library fills it cannot bound).
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -Wno-stringop-overflow -Wno-array-bounds"
# -O1 with line tables only: the build in 60% of the time of -O2 -g, the suite about 15% slower,
# and every report still names its file and line. The libraries are built as unity batches (a
# fifth less compiling; the test files keep their own units, tests/CMakeLists.txt).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_BENCH=OFF -DZENTREL_TOOLS=OFF -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$jobs"
echo "zentrel: the sanitized build took ${SECONDS} s"
# Leaks are reported except inside the software GL driver. Mesa unloads the driver before the
# leak check, which leaves its allocations without a module name to suppress them by; loading it
# up front keeps it mapped to the end, so its frames are named (and suppressed by name only).
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-graphics-driver.supp:print_suppressions=0"
driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
if [ -f "$driver" ]; then export LD_PRELOAD="$driver"; fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
ctest --output-on-failure -j"$jobs"
