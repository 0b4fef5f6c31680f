#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only those that are missing.
# Safe to run again and again: when everything is there it only checks, and changes nothing.
# `--web` adds what the browser's build and its tests need (scripts/web.sh).
set -euo pipefail

PACKAGES=(
  # tool chain
  build-essential cmake ninja-build pkg-config g++ clang clang-format python3
  # libFuzzer and the sanitizers' runtimes for clang (scripts/fuzz.sh)
  libclang-rt-14-dev
  # libraries the game links
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev nlohmann-json3-dev libcairo2-dev
  libssl-dev libcurl4-openssl-dev libpng-dev
  # the Ogg Vorbis encoder (artgen) and reader (the headless runner measures sounds); the WebP encoder (artgen)
  libvorbis-dev libwebp-dev
  # msgfmt compiles the texts' translations (po/)
  gettext
  # tests and benchmarks; xdotool drives the real window for the README's pictures
  googletest libgtest-dev libgmock-dev libbenchmark-dev xdotool
  # a display for machines without one, fonts, picture tools, the desktop's opener
  xvfb xauth fonts-quicksand fonts-lobster fonts-dejavu-core fonts-noto-ui-core imagemagick xdg-utils
  # the .deb: CPack reads the binary with file(1) and dpkg-shlibdeps (dpkg-dev) for its runtime dependencies
  file dpkg-dev
  # Debian's own checkers of the .deb, its desktop entry and its AppStream metadata (scripts/package-check.sh)
  lintian desktop-file-utils appstream
)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(
    # the browser's build: emscripten, Node for its tools and the tests
    emscripten nodejs
    # the web libraries from Debian's sources (scripts/web-deps.sh): apt-get source and dpkg-source, their
    # signature check, OpenSSL's configure
    dpkg-dev gpgv debian-archive-keyring perl
    # the browser the tests drive
    chromium
  )
  # npm for playwright-core: Debian's, unless the machine has one of its own
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^ii'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "setup: these packages are missing and I am not root (and there is no sudo): ${missing[*]}" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
# A mirror can hiccup; try a few times before giving up.
for attempt in 1 2 3; do
  if "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
     "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
       -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}"; then
    echo "setup: done"
    exit 0
  fi
  echo "setup: apt-get failed (attempt $attempt of 3)" >&2
  sleep $((attempt * 5))
done
exit 1
