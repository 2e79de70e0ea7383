#!/usr/bin/env bash
# Builds the two fuzz targets with clang, AddressSanitizer and UBSan (the library's code
# instrumented too) in build/fuzz, and runs each for a bounded time on a scratch copy of its
# seed corpus, so that the repository is never written. Exits non-zero on any finding; the
# input that caused it is kept under build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz
# -O2 -g without NDEBUG: the library's asserts stay on, and reports name source lines.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DWEXAL_SANITIZE=address,undefined \
  -DWEXAL_FUZZ=ON -DWEXAL_TESTS=OFF >/dev/null
# By name: the shared library does not link against clang's sanitizer runtimes.
cmake --build "$build" -j"$(nproc)" --target settings-fuzz run-fuzz >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# fuzz TARGET SEEDS SECONDS: runs TARGET on a fresh copy of fuzz/corpus/SEEDS; prints the
# final statistics, or on a finding the fuzzer's report without its per-input lines.
failed=0
fuzz() {
  local target=$1 seeds=$2 seconds=$3
  local work=$build/fuzz-work/$target findings=$build/findings/$target
  rm -rf "$work" "$findings"
  mkdir -p "$work/corpus" "$findings"
  cp fuzz/corpus/"$seeds"/* "$work/corpus/"
  echo "== $target (${seconds} s)"
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=4096 -print_final_stats=1 -artifact_prefix="$findings/" "$work/corpus" \
      >"$work/log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' "$work/log" || true
  else
    grep -v '^#' "$work/log" || true
    echo "== $target: finding, input kept in $findings/" >&2
    failed=1
  fi
}

fuzz settings-fuzz settings 20
fuzz run-fuzz run 40
exit "$failed"
