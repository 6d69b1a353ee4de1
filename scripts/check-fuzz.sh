#!/usr/bin/env bash
# Builds every fuzz target of tests/fuzz/ with clang and libFuzzer (with AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a bounded time, starting from
# its corpus in tests/fuzz/corpus/NAME/ when there is one. A crash fails the run; its input is
# kept in build-fuzz/crashes/. MOVIRA_FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

seconds="${MOVIRA_FUZZ_SECONDS:-30}"
build=build-fuzz

[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DMOVIRA_SANITIZE=fuzzer-no-link,address,undefined -DMOVIRA_FUZZ=ON
cmake --build "$build" --target fuzzers

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
summary=()
for fuzzer in "$build"/fuzz/*; do
  name="$(basename "$fuzzer")"
  found="$build/corpus/$name"
  mkdir -p "$found" "$build/crashes"
  seeds=()
  [ -d "tests/fuzz/corpus/$name" ] && seeds=("tests/fuzz/corpus/$name")
  log="$build/$name.log"
  echo "== $name: ${seconds} s"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" "$found" "${seeds[@]}" \
      </dev/null >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$name: FAILED (input in $build/crashes/)" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  summary+=("$name: ${runs:-?} executions, no crash")
done
printf '%s\n' "${summary[@]}"
