#!/usr/bin/env bash
# Sets up, builds a release and packs it as a .deb in build/release; prints the package's path.
#   ./scripts/package.sh && sudo apt-get install ./build/release/fruitstack_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFRUITSTACK_TESTS=OFF -DFRUITSTACK_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
(cd build/release && cpack -G DEB >/dev/null)
ls "$PWD"/build/release/fruitstack_*.deb
