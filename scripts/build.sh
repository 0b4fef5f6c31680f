#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh <dir> [extra cmake arguments...]
# Used by run.sh, test.sh and .ci/run so the three configure the same way. STYLEDUEL_JOBS caps the build jobs
# (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

dir="$1"
shift
launcher=()
# ccache only when the machine already has it: it is not part of the set-up.
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@"
cmake --build "$dir" -j"${STYLEDUEL_JOBS:-$(nproc)}"
