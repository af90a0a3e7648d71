#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file is not formatted as .clang-format says.
# The tree is formatted with clang-format 14 (Debian 12's); without it, or with another major
# version (which lays out some constructs differently), the check says so and passes: the
# formatter is a developer's tool, not a dependency of the build.
#   scripts/check-format.sh          # check
#   scripts/check-format.sh --fix    # format the offenders in place
set -euo pipefail
cd "$(dirname "$0")/.."
readonly kVersion=14

format=$(command -v "clang-format-$kVersion" || command -v clang-format || true)
if [[ -z "$format" ]]; then
  echo "check-format: clang-format is not installed; skipped"
  exit 0
fi
version=$("$format" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [[ "$version" != "$kVersion" ]]; then
  echo "check-format: $format is version ${version:-unknown}, the tree is formatted with $kVersion; skipped"
  exit 0
fi

# Each run names the files it would change ("FILE:LINE:COL: error: code should be clang-formatted").
mapfile -t offenders < <(git ls-files -z -- '*.h' '*.cpp' |
  xargs -0 -r -n 50 -P "$(nproc)" "$format" --dry-run --Werror 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)

if [[ ${#offenders[@]} -eq 0 ]]; then
  exit 0
fi
if [[ "${1:-}" == "--fix" ]]; then
  "$format" -i "${offenders[@]}"
  printf 'check-format: formatted %s\n' "${offenders[@]}"
  exit 0
fi
printf '%s\n' "${offenders[@]}" >&2
echo "check-format: ${#offenders[@]} file(s) not formatted; scripts/check-format.sh --fix formats them" >&2
exit 1
