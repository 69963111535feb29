#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests), and starts it: in a
# window fitted to the screen when there is a display, otherwise headless for ten
# seconds of game time, writing screenshots. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake --preset game -S "$root" >/dev/null
cmake --build --preset game --target zorvane
game="$root/build/game/zorvane"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
shots="$root/build/screenshots"
mkdir -p "$shots"
"$game" --headless --frames 600 --seed 1 --save-dir "$shots/save" \
  --screenshot "60:$shots/frame-060.png" --screenshot "300:$shots/frame-300.png" \
  --screenshot "599:$shots/frame-599.png" --dump-state "$shots/state.json" "$@"
echo "No display: ran headless for 600 frames. Screenshots and state are in $shots/"
ls -1 "$shots"
