#!/usr/bin/env bash
# Runs of the game against a hostile machine: a file-size limit, outside paths full of
# control bytes, a script near the size limit.
set -u
game="$1"; here="$(dirname "$0")"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

# Continue on the title hologram enters Idle, which saves.
mkdir -p "$tmp/fsize"
cp "$here/../replays/fixtures/continued_game.json" "$tmp/fsize/savedgame1.save"
printf '10 down 540 1200\n11 up\n' >"$tmp/continue.txt"
(ulimit -f 4; "$game" --headless --frames 60 --input "$tmp/continue.txt" --save-dir "$tmp/fsize") >"$tmp/out" 2>&1; rc=$?
check "a file-size limit fails the save, not the game, and the old save stays" \
  '[ $rc -eq 0 ] && grep -q "File too large" "$tmp/out" && grep -q "the game could not be saved" "$tmp/out" && cmp -s "$tmp/fsize/savedgame1.save" "$here/../replays/fixtures/continued_game.json"'

exit $fail
