#!/usr/bin/env bash
# Builds the .deb from a build folder and installs it with dpkg into a fresh, empty root: the package must
# install, list runtime libraries only, and the game in it must start (headless) and close by itself.
#   scripts/package-check.sh [BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

(cd "$build" && rm -f styleduel_*.deb && cpack -G DEB >/dev/null 2>&1)
deb=$(ls "$build"/styleduel_*.deb)
echo "package-check: $(basename "$deb"), $(du -h "$deb" | cut -f1)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "package-check: depends on $depends"
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | sed '/^$/d')
if echo "$names" | grep -Eqx -- '.*-dev|cmake|gcc(-[0-9]+)?|g\+\+(-[0-9]+)?|clang.*|googletest|libgtest.*|libbenchmark.*'; then
  echo "package-check: the package depends on build tools or development packages" >&2
  exit 1
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# The game goes on the network only through a proxy that refuses (loopback): a check sends nothing outside.
# An empty dpkg database: nothing else is installed there, so the libraries the package names are checked by
# name only (they are this machine's, which the game then runs with).
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$deb" >"$root/dpkg.out" 2>&1 || {
  cat "$root/dpkg.out" >&2
  exit 1
}
dpkg --root="$root" -s styleduel | grep -q '^Status: install ok installed' || {
  echo "package-check: dpkg does not list the package as installed" >&2
  exit 1
}
home="$root/home"
mkdir -p "$home"
(unset STYLEDUEL_ASSETS; cd "$root" &&
  env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 all_proxy=http://127.0.0.1:9 no_proxy= usr/bin/styleduel --frames 60 >"$root/game.out" 2>&1) || {
  cat "$root/game.out" >&2
  exit 1
}
grep -q "ran 60 frames" "$home/data/StyleDuel/styleduel.log" || {
  echo "package-check: the packaged game did not run" >&2
  exit 1
}
echo "package-check: the package installs with dpkg and its game starts"
