#!/usr/bin/env bash
# The layer check over small trees, one planted include each: an include from a layer above fails
# the check and names the file and line; includes from the same layer or below pass.
# Usage: check_layers_test.sh PATH_TO_CHECK_LAYERS
set -euo pipefail
check=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/wf-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# expect_case pass|fail FILE INCLUDE_LINE
expect_case() {
  local expect=$1 file=$2 include=$3 got
  rm -rf "$work/tree"
  mkdir -p "$work/tree/src/platform" "$work/tree/$(dirname "$file")"
  printf '#include <vector>\n%s\n' "$include" > "$work/tree/$file"
  if "$check" "$work/tree" > "$work/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" = fail ] && ! grep -q "^$file:2: " "$work/out"; then got="fail without naming $file:2"; fi
  if [ "$got" != "$expect" ]; then
    echo "$file with '$include': expected $expect, got $got"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  fi
}

expect_case fail src/world/Board.h '#include "screens/ModeGame.h"'
expect_case fail src/platform/Stage.cpp '#include "framework/App.h"'
expect_case fail src/effects/Glow.cpp '  #  include "world/GameWorld.h"'
expect_case fail src/app/Start.cpp '#include "../levels/Levels.h"'
expect_case fail src/widgets/sub/Deep.cpp '#include <levels/Levels.h>'
expect_case fail tests/effects/glow_test.cpp '#include "widgets/Button.h"'
expect_case fail src/rules/RuleFacts.h '#include "platform/Clock.h"'
expect_case pass src/world/Board.h '#include "world/Square.h"'
expect_case pass src/platform/Stage.cpp '#include "rules/RuleFacts.h"'
expect_case pass src/world/Board.h '#include "effects/OrbEffect.h"'
expect_case pass src/screens/Menu.cpp '#include "platform/Stage.h"'
expect_case pass src/levels/List.cpp '#include "../levels/Levels.h"'
expect_case pass src/main.cpp '#include "screens/InstallGameScreens.h"'
expect_case pass tests/world/board_test.cpp '#include "WorldTestSupport.h"'
expect_case pass src/framework/Log.h '#include <nlohmann/json.hpp>'

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) wrong"
  exit 1
fi
