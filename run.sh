#!/usr/bin/env bash
# Builds what is missing and starts Movira in the terminal on the local back end.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh movira movira-devserver >&2
exec build/movira "$@"
