#!/usr/bin/env bash
# Sets up, builds and runs the whole suite, then the same suite under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Includes against the layer order fail at once, before the build (the suite checks it too).
./scripts/check-includes.py
# A file laid out otherwise than .clang-format says fails too (skipped without clang-format 14).
./scripts/check-format.sh
jobs=$(nproc)

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DFRUITSTACK_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build/test && ctest -j "$jobs" --output-on-failure --no-tests=error)

# With clang installed the sanitizer build is clang's (its ASan and UBSan, and a check that the
# project builds with clang); without it, gcc's.
sanitize=(-DCMAKE_BUILD_TYPE=Debug -DFRUITSTACK_SANITIZE=ON -DFRUITSTACK_BENCH=OFF)
clang=$(command -v clang++ || true)
[[ -n "$clang" ]] && sanitize+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/sanitize/CMakeCache.txt 2>/dev/null || true)
if [[ -n "$cached" && ( -n "$clang" && "$cached" != "$clang" || -z "$clang" && "$cached" == *clang* ) ]]; then
  rm -rf build/sanitize  # configured for the other compiler
fi
build build/sanitize "${sanitize[@]}"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest -j "$jobs" --output-on-failure --no-tests=error)
