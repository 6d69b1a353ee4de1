#!/usr/bin/env bash
# Configures (once) and builds into build/: the named targets, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
