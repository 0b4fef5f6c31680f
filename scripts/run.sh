#!/usr/bin/env bash
# Builds the game and runs it: bash scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display here (DISPLAY is not set): running the game inside a virtual X screen (xvfb-run)."
  echo "run: nothing will be visible; stop it with Ctrl-C. Use the headless runner build/styleduel-sim to play scripts."
  exec xvfb-run -a -s "-screen 0 1080x1920x24" build/styleduel "$@"
fi
exec build/styleduel "$@"
