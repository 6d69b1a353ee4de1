#!/usr/bin/env bash
# Builds the whole suite under a sanitizer into its own folder and runs it:
#   scripts/check-sanitizers.sh asan   AddressSanitizer with UndefinedBehaviorSanitizer (build-asan/)
#   scripts/check-sanitizers.sh tsan   ThreadSanitizer (build-tsan/)
# Any report fails the run. Set CMAKE_BUILD_PARALLEL_LEVEL to spare cores.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

case "${1:-}" in
  asan) sanitizers=address,undefined ;;
  tsan) sanitizers=thread ;;
  *) echo "usage: $0 asan|tsan" >&2; exit 2 ;;
esac
build="build-$1"

# -O1 keeps the suite quick under the sanitizer; line tables are enough for its reports.
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DMOVIRA_SANITIZE="$sanitizers"
cmake --build "$build"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
# System libraries are not built with ThreadSanitizer, so it cannot see all the ordering inside
# them (cpp-httplib's worker threads otherwise report on state the library shares between them):
# it checks no memory access that they make, while still following their locks and threads.
# Our own code is checked in full.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1"
# ThreadSanitizer needs room in the address layout: without address randomisation where the
# system allows it.
run=(ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$(nproc)")
if [ "$1" = tsan ] && setarch "$(uname -m)" -R true 2>/dev/null; then
  run=(setarch "$(uname -m)" -R "${run[@]}")
fi
"${run[@]}"
