#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Only the game is built, in the folder and with the settings scripts/test.sh uses, so a later test
# run builds on it instead of finding a folder without tests.
scripts/build.sh build -- --target wrenfold
exec build/wrenfold
