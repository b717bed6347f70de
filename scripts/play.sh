#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh build -DWF_BUILD_TESTS=OFF -DWF_BUILD_BENCH=OFF -DWF_BUILD_TOOLS=OFF
exec build/wrenfold
