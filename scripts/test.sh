#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test, or those CTest options given
# pick (for instance -R NAME).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Tests, tools and benchmarks on, whatever an earlier build of this folder chose.
scripts/build.sh build -DWF_BUILD_TESTS=ON -DWF_BUILD_TOOLS=ON -DWF_BUILD_BENCH=ON
cd build
ctest --output-on-failure --no-tests=error -j "$(nproc)" --timeout 600 "$@"
