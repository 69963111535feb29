#!/usr/bin/env bash
# The look-ahead bot plays a new game, by touch and without developer tools, through
# the whole tutorial to the equipment screen, once per seed; then the touch script it
# wrote is replayed through the game, which must end on the equipment screen too.
#
#   bash scripts/lookahead.sh BUILD_DIR [SEED...]     (seeds 1 to 30 when none are given)
#
# Prints one line per seed (frames, hull lost) and exits 1 if any seed failed.
set -euo pipefail
build="${1:?usage: lookahead.sh BUILD_DIR [SEED...]}"
shift
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=($(seq 1 30))
bot="$build/zorvane-lookahead" game="$build/zorvane"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy
failed=0
for seed in "${seeds[@]}"; do
  start=$SECONDS
  if ! line="$("$bot" --seed "$seed" --script "$tmp/$seed.txt" --jobs "${LOOKAHEAD_JOBS:-2}")"; then
    echo "$line"; failed=1; continue
  fi
  frames="$(sed -n 's/^# frames: *//p' "$tmp/$seed.txt")"
  "$game" --headless --seed "$seed" --frames "$frames" --input "$tmp/$seed.txt" --save-dir "$tmp/save$seed" \
    --dump-state "$tmp/$seed.json" >/dev/null 2>&1
  state="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["state"]["Gamestate"])' "$tmp/$seed.json")"
  if [ "$state" != 7 ]; then
    echo "$line; but its script replays to state $state, not the equipment screen"; failed=1; continue
  fi
  echo "$line; replayed; $((SECONDS - start)) s"
done
exit $failed
