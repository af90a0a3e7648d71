#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan into build/fuzz and runs each
# (or only the TARGETs named) for SECONDS, at most FUZZ_JOBS at once (default: the cores, up to
# 6). Each target starts from its committed seeds (tests/fuzz/corpus/<name>; a binary seed is kept
# there as hex text, *.hex) and keeps what it finds in build/fuzz/corpus/<name>; a crash is
# written to build/fuzz/artifacts/<name>/. A target with a dictionary (tests/fuzz/<name>.dict)
# mutates with its words. Ends with one line per target (inputs run, crashes) and exits 1 when
# any target crashed.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?usage: tests/fuzz/run.sh SECONDS [TARGET...]}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "run.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2; }
targets=(prefs_store legacy_rows script template manifest catalogue png)
if [[ $# -gt 1 ]]; then
  for name in "${@:2}"; do
    [[ " ${targets[*]} " == *" $name "* ]] || { echo "run.sh: no target '$name' (${targets[*]})" >&2; exit 2; }
  done
  targets=("${@:2}")
fi

./scripts/install-deps.sh
missing=()
for package in clang libclang-rt-14-dev xxd; do
  [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  echo "run.sh: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cores=$(nproc)
jobs=${FUZZ_JOBS:-$((cores < 6 ? cores : 6))}
out=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRUITSTACK_WERROR=ON \
  -DFRUITSTACK_FUZZ=ON -DFRUITSTACK_SANITIZE=ON -DFRUITSTACK_BENCH=OFF >/dev/null
cmake --build "$out" -j "$jobs" --target "${targets[@]/#/fuzz_}"

# The targets' data folders live in memory when they can: the store syncs on every save.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz() {  # fuzz NAME
  local name=$1
  mkdir -p "$out/corpus/$name" "$out/artifacts/$name"
  local seed options=()
  for seed in "tests/fuzz/corpus/$name"/*.hex; do
    [[ -e "$seed" ]] && xxd -r -p "$seed" >"$out/corpus/$name/$(basename "$seed" .hex)"
  done
  [[ -f "tests/fuzz/$name.dict" ]] && options+=(-dict="tests/fuzz/$name.dict")
  "$out/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=16384 -timeout=20 -print_final_stats=1 \
    "${options[@]}" -artifact_prefix="$out/artifacts/$name/" "$out/corpus/$name" "tests/fuzz/corpus/$name" \
    >"$out/$name.log" 2>&1 || true
}

running=0
for name in "${targets[@]}"; do
  fuzz "$name" &
  running=$((running + 1))
  if [[ $running -ge $jobs ]]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
for name in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -n 1)
  crashes=$(find "$out/artifacts/$name" -type f | wc -l)
  printf '%-12s %12s inputs  %d crashes  (log %s)\n' "$name" "${runs:-?}" "$crashes" "$out/$name.log"
  [[ $crashes -eq 0 && -n "$runs" ]] || failed=1
done
exit $failed
