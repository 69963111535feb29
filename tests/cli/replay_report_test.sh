#!/usr/bin/env bash
# A replay that no longer plays as recorded says how: the keys of the state that
# differ, and the first frame whose hash differs. The broken replay is a recorded one
# with one more touch: a back key at frame 250 pauses the game there.
set -u
game="$1"; here="$(dirname "$0")"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
for f in startup_pause.txt startup_pause.hash startup_pause.state.json startup_pause.frames; do
  cp "$here/../replays/$f" "$tmp/"
done
bash "$here/../replays/run_replay.sh" "$game" "$tmp/startup_pause.txt" >"$tmp/out" 2>&1 || { echo "FAIL: the replay as recorded fails"; cat "$tmp/out"; exit 1; }
echo "250 back" >>"$tmp/startup_pause.txt"
if bash "$here/../replays/run_replay.sh" "$game" "$tmp/startup_pause.txt" >"$tmp/out" 2>&1; then
  echo "FAIL: the changed replay passes"; exit 1
fi
fail=0
grep -q 'hash [0-9a-f]*, recorded [0-9a-f]*' "$tmp/out" || { echo "FAIL: no hashes"; fail=1; }
grep -q '^  Gamestate: recorded 10, now 9$' "$tmp/out" || { echo "FAIL: the state key is not named"; fail=1; }
grep -q '^  room: recorded "rm_game", now "rm_pause"$' "$tmp/out" || { echo "FAIL: the room is not named"; fail=1; }
grep -q '^  first frame that differs: 250$' "$tmp/out" || { echo "FAIL: not the first frame"; fail=1; }
if grep -qE '^  (Coin|HULL|frame):' "$tmp/out"; then echo "FAIL: keys that agree are listed"; fail=1; fi
[ $fail -eq 0 ] || cat "$tmp/out"
exit $fail
