#!/usr/bin/env bash
# Builds the .deb from a build folder and checks it as Debian's own tools do: lintian with no error and no
# warning (only the informational tags the README names), desktop-file-validate and appstreamcli (pedantic)
# clean, every hicolor icon the size of its folder, the program in /usr/games with its desktop entry and man page
# naming it, one version in the package, its changelog and its AppStream release. Then it installs the package
# with dpkg into a fresh, empty root: the package must install, list runtime libraries only, and the game in it
# must start (headless) and close by itself.
#   scripts/package-check.sh [BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

fail() { echo "package-check: $*" >&2; exit 1; }

(cd "$build" && rm -f styleduel_*.deb && cpack -G DEB >/dev/null 2>&1)
deb=$(ls "$build"/styleduel_*.deb)
echo "package-check: $(basename "$deb"), $(du -h "$deb" | cut -f1)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "package-check: depends on $depends"
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | sed '/^$/d')
if echo "$names" | grep -Eqx -- '.*-dev|cmake|gcc(-[0-9]+)?|g\+\+(-[0-9]+)?|clang.*|googletest|libgtest.*|libbenchmark.*'; then
  fail "the package depends on build tools or development packages"
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# lintian: any error, warning or pedantic tag fails, and so does an informational tag the README does not
# name (README, "Building and installing the package", says why each of these stays).
kept_info='arch-dep-package-has-big-usr-share binary-has-unneeded-section font-in-non-font-package
font-outside-font-dir hardening-no-fortify-functions spelling-error-in-binary'
# (--fail-on none: the tags are judged here, so a non-zero status means lintian itself did not run through.)
lintian_out=$(lintian --fail-on none --pedantic --display-info --display-experimental "$deb" 2>"$root/lintian.err") ||
  fail "lintian did not run: $(cat "$root/lintian.err")"
unexpected=$(echo "$lintian_out" | awk -v kept="$kept_info" '
  BEGIN { n = split(kept, k, /[ \n]+/); for (i = 1; i <= n; i++) ok[k[i]] = 1 }
  /^[EWIPXO]: / { if (!($1 == "I:" && ($3 in ok))) print }')
[ -z "$unexpected" ] || fail "lintian: $unexpected"
echo "package-check: lintian: no error or warning; $(echo "$lintian_out" | grep -c '^I: ') informational tags, each named in the README"

dpkg-deb -x "$deb" "$root/unpacked"
tree="$root/unpacked"

# The desktop entry and the AppStream metadata, each on its own and together (validate-tree checks that the
# metadata's launchable is the desktop entry the package ships). The one note appstreamcli may make is that
# the component id's top level, "invalid", is no delegated domain: it is the name kept for ones that can never
# be (the contact address uses it too).
desktop="$tree/usr/share/applications/styleduel.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
for check in "validate --pedantic --no-net $tree/usr/share/metainfo/invalid.styleduel.styleduel.metainfo.xml" \
             "validate-tree --pedantic --no-net $tree"; do
  # shellcheck disable=SC2086
  out=$(appstreamcli $check 2>&1) || fail "appstreamcli $check: $out"
  issues=$(echo "$out" | grep -E '^ *[EWIP]: ' | grep -v ': cid-maybe-not-rdns invalid\.styleduel\.styleduel$' || true)
  [ -z "$issues" ] || fail "appstreamcli $check: $issues"
done
echo "package-check: desktop-file-validate and appstreamcli validate --pedantic pass"

# Every hicolor icon exactly the size its folder names (desktops skip or scale the others).
for icon in "$tree"/usr/share/icons/hicolor/*/apps/styleduel.png; do
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  size=$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$icon")
  [ "$size" = "$folder" ] || fail "icon $folder/apps/styleduel.png is $size"
done

# The program in /usr/games, and what names it.
[ -x "$tree/usr/games/styleduel" ] || fail "no /usr/games/styleduel"
[ ! -e "$tree/usr/bin" ] || fail "the package has a /usr/bin: $(ls "$tree/usr/bin")"
grep -qx 'Exec=/usr/games/styleduel' "$desktop" || fail "the desktop entry does not start /usr/games/styleduel"
zcat "$tree/usr/share/man/man6/styleduel.6.gz" | grep -qF /usr/games/styleduel || fail "the man page does not name /usr/games/styleduel"

# One version: the package's, the changelog's latest entry and the AppStream metadata's latest release.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$tree/usr/share/doc/styleduel/changelog.gz" | head -1 | sed -n 's/^styleduel (\([^)]*\)).*/\1/p')
release=$(python3 -c 'import sys, xml.etree.ElementTree as E; print(E.parse(sys.argv[1]).find("releases/release").get("version"))' \
  "$tree/usr/share/metainfo/invalid.styleduel.styleduel.metainfo.xml")
[ "$changelog" = "$version" ] || fail "the changelog's latest entry is $changelog, the package $version"
[ "$release" = "$version" ] || fail "the AppStream metadata's latest release is $release, the package $version"
echo "package-check: /usr/games/styleduel, named by its desktop entry and man page; version $version throughout"

# The game goes on the network only through a proxy that refuses (loopback): a check sends nothing outside.
# An empty dpkg database: nothing else is installed there, so dpkg is told to install without the libraries
# the package depends on (--force-depends); they are this machine's, which the game then runs with.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$deb" >"$root/dpkg.out" 2>&1 || {
  cat "$root/dpkg.out" >&2
  exit 1
}
dpkg --root="$root" -s styleduel | grep -q '^Status: install ok installed' || fail "dpkg does not list the package as installed"
home="$root/home"
mkdir -p "$home"
(unset STYLEDUEL_ASSETS; cd "$root" &&
  env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 all_proxy=http://127.0.0.1:9 no_proxy= usr/games/styleduel --frames 60 >"$root/game.out" 2>&1) || {
  cat "$root/game.out" >&2
  exit 1
}
grep -q "ran 60 frames" "$home/data/StyleDuel/styleduel.log" || fail "the packaged game did not run"
echo "package-check: the package installs with dpkg and its game starts"
