#!/usr/bin/env bash
# Plants includes in a temporary tree and checks what scripts/check_layers.sh says about each.
#   tests/scripts/check_layers_test.sh PATH/TO/check_layers.sh
set -uo pipefail
check="${1:?usage: check_layers_test.sh PATH/TO/check_layers.sh}"

# name | file | include line | expected exit code | text the output must contain (empty: any)
cases=(
  'ForwardIncludePasses|engine/scene/Probe.cpp|#include "engine/core/Object.h"|0|follow the layer order'
  'CoreReachingSceneFails|engine/core/Object.cpp|#include "engine/scene/SceneWorld.h"|1|engine/core/Object.cpp:2: #include "engine/scene/SceneWorld.h"'
  'LogReachingMathFails|engine/log/Format.cpp|#include "engine/math/FloatText.h"|1|engine/log may not include engine/math'
  'FolderReachingTheUmbrellaFails|engine/ui/Canvas.cpp|#include "engine/Engine.h"|1|engine/ui/Canvas.cpp:2: #include "engine/Engine.h"'
  'ProductionUsingTheHarnessFails|engine/framework/Registry.cpp|#include "engine/test/OnReset.h"|1|may not include the test harness'
  'GameUsingTheHarnessFails|game/shell/Service.h|#include "engine/test/OnReset.h"|1|game/shell/Service.h:2: #include "engine/test/OnReset.h"'
  'TestsUseTheHarness|tests/engine/core/RefTest.cpp|#include "engine/test/TestEngine.h"|0|'
  'EngineReachingGameFails|engine/loop/Engine.cpp|#include "game/shell/EventBus.h"|1|engine may not include game'
  'BaselibReachingGameFails|baselib/kits/AppKit.cpp|#include "game/shell/EventBus.h"|1|baselib may not include game'
  'UnplacedFolderFails|engine/holo/Projector.cpp|#include "engine/log/Debug.h"|1|engine/holo/: not in the layer order'
  'DesktopUsesTheLoop|engine/desktop/Window.cpp|#include "engine/loop/Engine.h"|0|follow the layer order'
  'LoopReachingDesktopFails|engine/loop/Engine.cpp|#include "engine/desktop/DesktopWindow.h"|1|engine/loop/Engine.cpp:2: #include "engine/desktop/DesktopWindow.h"'
  'UmbrellaReachingDesktopFails|engine/Engine.h|#include "engine/desktop/DesktopWindow.h"|1|may include the desktop window'
  'GameReachingDesktopFails|game/shell/GameClient.cpp|#include "engine/desktop/DesktopWindow.h"|1|game/shell/GameClient.cpp:2:'
  'AppUsesDesktop|apps/game/main.cpp|#include "engine/desktop/DesktopWindow.h"|0|'
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name file include want_code want_text <<<"$c"
  tree="$(mktemp -d)"
  mkdir -p "$tree/$(dirname "$file")"
  printf '// planted\n%s\n' "$include" >"$tree/$file"
  out="$(bash "$check" "$tree" 2>&1)"
  code=$?
  rm -rf "$tree"
  if [[ "$code" != "$want_code" ]]; then
    echo "FAIL $name: exit $code, expected $want_code"$'\n'"$out"
    failed=1
  elif [[ -n "$want_text" && "$out" != *"$want_text"* ]]; then
    echo "FAIL $name: output lacks '$want_text'"$'\n'"$out"
    failed=1
  else
    echo "ok   $name"
  fi
done
exit "$failed"
