#!/usr/bin/env bash
# Builds everything and runs the whole test suite: bash scripts/test.sh
# Exits non-zero when a build step or a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTYLEDUEL_TESTS=ON -DSTYLEDUEL_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
