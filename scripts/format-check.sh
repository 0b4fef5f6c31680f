#!/usr/bin/env bash
# Checks that the C++ lines changed since a base commit follow .clang-format: scripts/format-check.sh [BASE]
# BASE defaults to the parent of HEAD (in CI, main before the last merge). Only changed lines are checked, so
# older code is reformatted when it is next touched, not all at once.
set -euo pipefail
cd "$(dirname "$0")/.."

base="${1:-HEAD^}"
if ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
  echo "format-check: no base commit \"$base\" (a single-commit clone?): nothing to compare, skipped"
  exit 0
fi
diff_tool=$(command -v clang-format-diff || command -v clang-format-diff-14 || true)
if [ -z "$diff_tool" ]; then
  echo "format-check: clang-format-diff is missing (Debian package clang-format)" >&2
  exit 1
fi
out=$(git diff -U0 --no-color "$base" -- '*.cpp' '*.h' | "$diff_tool" -p1 -regex '.*\.(cpp|h)$')
if [ -n "$out" ]; then
  echo "$out"
  echo "format-check: the lines above differ from .clang-format (run clang-format -i on those files' changed lines)" >&2
  exit 1
fi
echo "format-check: changed lines since $base follow .clang-format"
