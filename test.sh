#!/usr/bin/env bash
# Sets up, builds and runs the whole suite, then the same suite under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DFRUITSTACK_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build/test && ctest -j "$jobs" --output-on-failure --no-tests=error)

build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DFRUITSTACK_SANITIZE=ON -DFRUITSTACK_BENCH=OFF
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest -j "$jobs" --output-on-failure --no-tests=error)
