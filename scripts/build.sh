#!/usr/bin/env bash
# Configures and builds into the folder given (default build/), passing extra CMake options on.
# Options after "--" go to the build step instead (for example "-- --target wrenfold").
# Usage: scripts/build.sh [DIR] [cmake options] [-- build options]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
configure=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  configure+=("$1")
  shift
done
[ $# -gt 0 ] && shift
# A new folder gets Ninja; a folder configured before keeps the generator it was made with, which
# CMake refuses to change.
generator=()
if [ ! -f "$dir/CMakeCache.txt" ]; then
  generator=(-G Ninja)
fi
cmake -S . -B "$dir" "${generator[@]}" "${configure[@]}"
cmake --build "$dir" -j "$(nproc)" "$@"
