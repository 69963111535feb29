#!/usr/bin/env bash
# The journey as a player makes it, from the command line: a game continued from a save
# through a bounty to its reward (twice: the same state both times), and a new game
# without developer tools from Begin through the contact's message to the arrival.
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
replay="$here/../replays/continued_game.txt"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
header() { sed -n "s/^# $1: *//p" "$replay"; }

continued() {  # $1: a run name
  mkdir -p "$tmp/$1"
  cp "$here/../replays/$(header save)" "$tmp/$1/savedgame1.save"
  "$game" --headless --seed "$(header seed)" --frames "$(header frames)" --input "$replay" \
    --save-dir "$tmp/$1" --dump-state "$tmp/$1.json" >"$tmp/$1.out" 2>&1
}
continued a; rc_a=$?
continued b; rc_b=$?
check "the continued game runs twice" '[ $rc_a -eq 0 ] && [ $rc_b -eq 0 ]'
check "both runs end in the same state" \
  '[ -n "$(grep "\"hash\"" "$tmp/a.json")" ] && [ "$(grep "\"hash\"" "$tmp/a.json")" = "$(grep "\"hash\"" "$tmp/b.json")" ]'
# 340 saved + 500 for the coin ship + the bounty's 100 on the reward screen (offline: no video).
check "the bounty is won, paid and saved, and the game is back in Idle" \
  'python3 - "$tmp/a.json" "$tmp/a/savedgame1.save" <<PY
import json, sys
s = json.load(open(sys.argv[1]))["state"]
m = s["star_map"]["LIST_Overworld"]
assert s["Gamestate"] == 0 and s["prevgamestate"] == 11, s["Gamestate"]
assert s["Coin"] == 940 and s["HULL"] == 100, (s["Coin"], s["HULL"])
assert s["Milestone"] == 8, s["Milestone"]  # one for the warp, one for the won fight
assert s["star_map"]["Overworld_Location"] == 3 and m[3]["name"] == "Ixion" and m[0] == -1, m[:4]
assert "o_Hero" in s["instances"] and "sys_Reward" not in s["instances"], s["instances"]
saved = json.loads(open(sys.argv[2], "rb").read().split(b"\0")[0])
assert saved["Coin"] == 940 and saved["Overworld_Location"] == 3 and saved["Milestone"] == 8, saved["Coin"]
PY'

# A new player: Begin on the title hologram, Continue on the developer's note, then
# nothing until the contact's message has been spoken.
printf '10 down 540 1200\n11 up\n40 down 540 1620\n41 up\n' >"$tmp/new.txt"
"$game" --headless --seed 4 --frames 700 --input "$tmp/new.txt" --save-dir "$tmp/new" \
  --dump-state "$tmp/new.json" >"$tmp/new.out" 2>&1; rc=$?
check "a new game without --dev reaches Arrived with the hero on screen" \
  '[ $rc -eq 0 ] && python3 - "$tmp/new.json" <<PY
import json, sys
s = json.load(open(sys.argv[1]))["state"]
h, scr = s["hero"], s["screen"]
assert s["Gamestate"] == 5, s["Gamestate"]
assert s["instances"].get("o_Hero") == 1, s["instances"]
assert 0 < h["HeroX"] < scr["ScreenW"] and 0 < h["HeroY"] < scr["ScreenH"], h
assert not any(k in s["instances"] for k in ("holo_Contact", "sys_Devnotes", "holo_Main_menu", "o_devintro")), s["instances"]
PY'
"$game" --headless --seed 4 --frames 200 --input "$tmp/new.txt" --save-dir "$tmp/early" \
  --dump-state "$tmp/early.json" >/dev/null 2>&1
check "while the contact speaks the game is still in the main menu, with no hero" \
  'grep -q "\"Gamestate\": 10" "$tmp/early.json" && grep -q "\"holo_Contact\": 1" "$tmp/early.json" && ! grep -q "\"o_Hero\"" "$tmp/early.json"'
exit $fail
