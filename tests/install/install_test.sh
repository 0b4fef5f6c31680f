#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed tree: the game starts headless (SDL's
# dummy video and audio) and closes by itself, and the headless runner installed beside it plays the full
# flow. STYLEDUEL_ASSETS is unset and the working folder is the prefix, so the tree has to stand on its own.
#   install_test.sh BUILD_DIR SCRIPT
set -euo pipefail
build="$1"
script="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
home="$tmp/home"

cmake --install "$build" --prefix "$prefix" --strip >/dev/null
cmake --install "$build" --prefix "$prefix" --component runner --strip >/dev/null
cp "$script" "$tmp/flow.sd"
unset STYLEDUEL_ASSETS
cd "$prefix"

fail() { echo "install test: $*" >&2; exit 1; }

# No folder of this build or checkout is compiled into the game. A sanitizer build keeps the source files'
# paths in its data for its own reports, so only builds that can ship are held to this.
if [ "${STYLEDUEL_SANITIZED:-0}" != 1 ]; then
  for p in "$(cd "$build" && pwd)" "$(cd "$(dirname "$0")/../.." && pwd)"; do
    if grep -qF "$p" games/styleduel; then fail "games/styleduel names $p"; fi
  done
fi
[ -x games/styleduel ] || fail "no games/styleduel"
grep -qx "Exec=$prefix/games/styleduel" share/applications/styleduel.desktop || fail "the desktop entry does not start games/styleduel"
zcat share/man/man6/styleduel.6.gz | grep -qF "$prefix/games/styleduel" || fail "the man page does not name games/styleduel"
[ -f share/icons/hicolor/256x256/apps/styleduel.png ] || fail "no icon"
games/styleduel --help | grep -q -- --frames || fail "--help says nothing of --frames"

# The program without its assets says every place it looked: the variable, beside it, and its prefix's share.
mkdir -p "$tmp/bare/games" "$home"
cp games/styleduel "$tmp/bare/games/"
if env HOME="$home" XDG_DATA_HOME="$tmp/bare/data" XDG_CONFIG_HOME="$tmp/bare/config" XDG_CACHE_HOME="$tmp/bare/cache" \
     SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tmp/bare/games/styleduel" --frames 1 >"$tmp/bare.out" 2>&1; then
  fail "the game started without its assets"
fi
for place in STYLEDUEL_ASSETS "$tmp/bare/games/assets" "$tmp/bare/share/styleduel"; do
  grep -qF "$place" "$tmp/bare.out" || fail "without its assets the error does not name $place: $(cat "$tmp/bare.out")"
done

# The game itself, headless, for two seconds of frames; it saves on the way out as a closed window does. Its
# downloads go to a proxy on loopback that refuses, so nothing leaves the machine.
env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 all_proxy=http://127.0.0.1:9 no_proxy= games/styleduel --frames 120 >"$tmp/game.out" 2>&1 || fail "the installed game failed: $(cat "$tmp/game.out")"
log="$home/data/StyleDuel/styleduel.log"
[ -f "$log" ] || fail "the game wrote no log"
grep -q "ran 120 frames" "$log" || fail "the game did not run its frames: $(cat "$log")"
if grep -E "cannot be drawn|cannot read|cannot open font|did not open" "$log"; then fail "assets missing"; fi
[ -f "$home/data/StyleDuel/SavedGame.json" ] || fail "closing did not save"

# The runner's full flow against the installed tree.
bin/styleduel-sim --seed 3 --home "$tmp/simhome" --report "$tmp/report.json" "$tmp/flow.sd" ||
  fail "the full flow failed: $(head -c 2000 "$tmp/report.json")"
python3 - "$tmp/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
assert r["ok"] and r["scene"] == "ModeSelection", r.get("error")
bad = [l for l in r["log"] if "cannot be drawn" in l or "cannot read" in l or "cannot open font" in l or "cannot be played" in l]
assert not bad, bad
PY
[ -s "$prefix/dressing.png" ] || fail "no capture"
echo "install test: the installed tree plays"
