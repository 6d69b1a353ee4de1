#!/usr/bin/env bash
# Builds what is missing and starts Movira in the terminal on the local back end. The build's
# own lines go to a log: a start that builds says once why it takes long, others stay quiet.
set -euo pipefail
# The program runs where the person started it, so that the files it names are found there.
here=$PWD
cd "$(dirname "$0")"
scripts/setup.sh >&2
mkdir -p build
log=build/run-build.log
first=no
if [ ! -f build/build.ninja ]; then
  first=yes
  echo "movira: first start: building the two programs into build/, which takes a few minutes once (output in $log)" >&2
fi
# Reads the build's lines; says so when a later start has to compile something.
tell_rebuild() {
  if [ "$first" = no ] && grep -m1 -q -e " Building " -e " Linking "; then
    echo "movira: building what changed since the last start (output in $log)" >&2
  fi
  cat >/dev/null
}
if ! scripts/build.sh movira movira-devserver 2>&1 | tee "$log" | tell_rebuild; then
  tail -n 30 "$log" >&2
  echo "movira: the build failed; its whole output is in $log" >&2
  exit 1
fi
root=$PWD
cd "$here"
exec "$root/build/movira" "$@"
