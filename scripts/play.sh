#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# With a display (DISPLAY or WAYLAND_DISPLAY) and without --headless it opens a window and runs on
# the wall clock until the window is closed or Escape is pressed; the left mouse button is the
# finger. Without a display (or with --headless) the game plays its scripted road headless on the
# virtual clock, prints it and the saved state, and exits 0 (1 when a step did not happen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
args=("$@")
headless=0
window=0
for a in "${args[@]}"; do
  [[ "$a" == "--headless" ]] && headless=1
  [[ "$a" == "--window" || "$a" == "--screenshot" || "$a" == --screenshot=* ]] && window=1
done
if [[ $headless -eq 0 && $window -eq 0 && ( -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ) ]]; then
  args=(--window "${args[@]}")
elif [[ $headless -eq 0 && $window -eq 0 ]]; then
  args=(--headless "${args[@]}")
fi
exec build/release/apps/game/game "${args[@]}"
