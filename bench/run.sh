#!/usr/bin/env bash
# Builds the game (Release, in a build folder of its own), its benchmarks and the floor programs
# of bench/floors, runs each figure and its floor side by side pinned to one core, in alternating
# rounds, and rewrites the generated section of bench/BENCHMARKS.md with the ratios.
#
#   bench/run.sh [--rounds N] [--core C] [--build DIR] [--jobs J] [--no-write]
#
# Defaults: 9 rounds, core 1, build/bench, 5 build jobs. --no-write prints the section only.
# Nine rounds, not five: on a busy machine a round's ratio moves by up to a tenth either way, and
# the median of five moved with it.
set -euo pipefail
cd "$(dirname "$0")/.."
invocation="bench/run.sh${*:+ $*}"

rounds=9
core=1
build=build/bench
jobs=5
write=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --core) core=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-write) write=0; shift ;;
    *) echo "bench/run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFRUITSTACK_FLOORS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fruitstack bundles fruitstack_bench physics_floor startup_floor opaque_quad_floor

args=(--build "$build" --rounds "$rounds" --core "$core" --command "$invocation")
[[ $write -eq 1 ]] && args+=(--write bench/BENCHMARKS.md)
exec python3 bench/side_by_side.py "${args[@]}"
