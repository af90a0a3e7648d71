#!/usr/bin/env bash
# Sets up, builds a release and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFRUITSTACK_TESTS=OFF -DFRUITSTACK_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target fruitstack
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display found; run it headless instead: build/release/fruitstack --headless --script FILE (see README)"
  exit 1
fi
exec build/release/fruitstack "$@"
