#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# Without a display (or with --headless) the game runs headless on the virtual clock.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
args=("$@")
if [ ${#args[@]} -eq 0 ]; then
  args=(--headless --frames 600)
fi
exec build/release/apps/game/game "${args[@]}"
