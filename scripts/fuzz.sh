#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) in build-fuzz/ and runs
# each one from its seed corpus in fuzz/corpus/ for SECONDS (default 20):
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# New inputs go to build-fuzz/corpus/<target>/, findings to build-fuzz/findings/<target>/. Exits non-zero when
# a target crashes, hangs (over 10 s on one input) or breaks one of its properties. Each target's line gives
# the inputs run and the edges of our code it reached (cov).
#   STYLEDUEL_FUZZ_PARALLEL=N  runs N targets side by side, each at nice 10 (default 1: one after another)
#   STYLEDUEL_JOBS=N           compile jobs for the build (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_loader prefs scene_loader promo_list png png_text link script)

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DSTYLEDUEL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"${STYLEDUEL_JOBS:-$(nproc)}"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
parallel="${STYLEDUEL_FUZZ_PARALLEL:-1}"
run_one() {
  local t="$1"
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  local prefix=()
  [ "$parallel" -gt 1 ] && prefix=(nice -n 10)
  if "${prefix[@]}" build-fuzz/"${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
       >"build-fuzz/findings/$t.log" 2>&1; then
    rm -f "build-fuzz/findings/$t.failed"
  else
    touch "build-fuzz/findings/$t.failed"
  fi
}
summary() {
  local t="$1" log="build-fuzz/findings/$1.log"
  local runs cov
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | awk '{print $2}')
  echo "fuzz: $t: ${runs:-?} inputs, ${cov:-?} edges"
}
failed=()
for ((i = 0; i < ${#targets[@]}; i += parallel)); do
  batch=("${targets[@]:i:parallel}")
  echo "fuzz: ${batch[*]} for ${seconds}s"
  for t in "${batch[@]}"; do run_one "$t" & done
  wait
  for t in "${batch[@]}"; do
    if [ -e "build-fuzz/findings/$t.failed" ]; then
      failed+=("$t")
      tail -n 40 "build-fuzz/findings/$t.log" >&2
    fi
    summary "$t"
  done
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in build-fuzz/findings/)" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets held for ${seconds}s each"
