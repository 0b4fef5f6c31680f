#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds into build-web/, and serves build-web/site/.
#   bash scripts/web.sh              build, then serve on http://127.0.0.1:8080/
#   bash scripts/web.sh --port N     serve on port N
#   bash scripts/web.sh --build      build only
# The pictures and sounds come from a desktop build of the asset tools (build-web/native); the libraries from
# scripts/web-deps.sh (cached outside the build tree). STYLEDUEL_JOBS caps the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --build) serve=0; shift ;;
    *) echo "usage: bash scripts/web.sh [--build] [--port N]" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh --web
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JS optimizer needs Debian's acorn
jobs="${STYLEDUEL_JOBS:-$(nproc)}"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The asset tools run on this machine (they draw with cairo): only their target is built.
cmake -S . -B build-web/native -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DSTYLEDUEL_TESTS=OFF >/dev/null
cmake --build build-web/native -j"$jobs" --target assets

deps="$(bash scripts/web-deps.sh)"
emcmake cmake -S . -B build-web -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DSTYLEDUEL_WEB_DEPS="$deps" -DSTYLEDUEL_WEB_ASSETS="$PWD/build-web/native/assets" >/dev/null
cmake --build build-web -j"$jobs"

if [ "$serve" = 1 ]; then
  echo "Style Duel: http://127.0.0.1:$port/  (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
