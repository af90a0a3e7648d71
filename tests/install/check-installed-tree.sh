#!/usr/bin/env bash
# Packs the build as a .deb, unpacks it into a temporary root as dpkg would install it, and runs
# the installed program from there: its version, a headless script and one bot game. Also
# installs the build under a second prefix with `cmake --install`, to show the tree can move.
#   check-installed-tree.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/fruitstack-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "check-installed-tree: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/package/fruitstack_*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || fail "no fruitstack_*.deb was made"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends" >&2
# The mixer is loaded when the audio device opens, so the binary does not name it: the package must.
for runtime in libsdl2 libsdl2-mixer libbox2d libsqlite3 libcurl; do
  grep -q "$runtime" <<<"$depends" || fail "the package does not depend on $runtime"
done
grep -q -- '-dev' <<<"$depends" && fail "the package depends on a development package"

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/fruitstack usr/share/fruitstack/BuildSettings.json usr/share/fruitstack/StreamingAssets/Android \
            usr/share/applications/fruitstack.desktop usr/share/icons/hicolor/48x48/apps/fruitstack.png \
            usr/share/icons/hicolor/256x256/apps/fruitstack.png usr/share/man/man6/fruitstack.6.gz; do
  [[ -e "$root/$file" ]] || fail "the package lacks $file"
done
program="$root/usr/bin/fruitstack"
"$program" --version >"$work/version.out"
grep -q '^fruitstack [0-9]' "$work/version.out" || fail "--version printed no version"

printf 'wait 5\ndump\nclick classicalBtn\nwait 9\ndump\nquit\n' >"$work/script.txt"
"$program" --headless --script "$work/script.txt" --data-dir "$work/data" --set adNetwork=none --set consent=personalised \
  >"$work/script.out" 2>"$work/script.err" || { cat "$work/script.err"; fail "the installed program's script run failed"; }
grep -q '"scene":"Lobby"' "$work/script.out" || fail "the installed program did not reach the lobby"
grep -q '"scene":"Game"' "$work/script.out" || fail "the installed program did not enter a game"

"$program" --headless --bot 1 --seed 1 --set adNetwork=none --set consent=personalised >"$work/bot.out" 2>"$work/bot.err" \
  || { cat "$work/bot.err"; fail "the installed program's bot game failed"; }
[[ $(grep -c '^{' "$work/bot.out") -eq 1 ]] || fail "the bot printed no game line"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
printf 'wait 5\ndump\nquit\n' >"$work/lobby.txt"
"$work/prefix/bin/fruitstack" --headless --script "$work/lobby.txt" --data-dir "$work/data2" --set adNetwork=none \
  --set consent=personalised >"$work/prefix.out" 2>"$work/prefix.err" || { cat "$work/prefix.err"; fail "the program under a second prefix failed"; }
grep -q '"scene":"Lobby"' "$work/prefix.out" || fail "the program under a second prefix found no content"
echo "the installed tree runs: $(basename "$deb")"
