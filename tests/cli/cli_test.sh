#!/usr/bin/env bash
# The command line end to end: exit codes, messages, screenshots, state dumps.
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

"$game" --bogus >"$tmp/out" 2>&1; rc=$?
check "unknown flag exits 2 with the usage" '[ $rc -eq 2 ] && grep -q "unknown option: \"--bogus\"" "$tmp/out" && grep -q usage: "$tmp/out"'

printf '10 down 1 2\n11 wiggle\n' >"$tmp/bad.txt"
"$game" --headless --input "$tmp/bad.txt" --dump-state "$tmp/never.json" >"$tmp/out" 2>&1; rc=$?
check "malformed script names its line and stops before frame 0" '[ $rc -eq 2 ] && grep -q "line 2" "$tmp/out" && [ ! -e "$tmp/never.json" ]'

ZORVANE_ASSETS="$tmp/no-such-assets" "$game" --headless --frames 1 >"$tmp/out" 2>&1; rc=$?
check "missing asset folder exits 1 naming it" '[ $rc -eq 1 ] && grep -q "$tmp/no-such-assets" "$tmp/out"'

"$game" --headless --frames 120 --seed 3 --save-dir "$tmp/save" --screenshot "60:$tmp/a.png" --dump-state "$tmp/s.json" >"$tmp/out" 2>&1; rc=$?
check "headless run writes its screenshot and state" '[ $rc -eq 0 ] && [ -s "$tmp/a.png" ] && [ -s "$tmp/s.json" ]'
check "the screenshot is 1080x1920" '[ "$(od -An -j16 -N8 -tx1 "$tmp/a.png" | tr -d " \n")" = "0000043800000780" ]'
check "the dump names frame, room and a hash" 'grep -q "\"frame\": 120" "$tmp/s.json" && grep -q "\"room\": \"rm_game\"" "$tmp/s.json" && grep -q "\"hash\"" "$tmp/s.json"'

"$game" --headless --frames 120 --seed 3 --save-dir "$tmp/save2" --dump-state "$tmp/s2.json" >/dev/null 2>&1
check "the same seed gives the same state" '[ "$(grep "\"hash\"" "$tmp/s.json")" = "$(grep "\"hash\"" "$tmp/s2.json")" ]'

"$game" --headless --frames 10 --save-dir "$tmp/D" --dump-state "$tmp/new.json" >/dev/null 2>&1
check "a new game: main menu, 200 coins and scrap, 18 bounties then 4 to 6 mining, no save yet" \
  'python3 - "$tmp/new.json" <<PY && [ -z "$(ls -A "$tmp/D")" ]
import json, sys
s = json.load(open(sys.argv[1]))["state"]
m = s["star_map"]["LIST_Overworld"]
mining = [b for b in m if b != -1 and b["mine"] == 1]
assert s["Gamestate"] == 10 and s["Coin"] == 200 and s["Scrap"] == 200, s
assert len(m) - len(mining) == 18 and 4 <= len(mining) <= 6 and all(b["mine"] == 0 for b in m[:18]), m
PY'

printf '{"Coin":1234,"Scrap":55,"Milestone":3}\0' >"$tmp/D/savedgame1.save"
"$game" --headless --frames 10 --save-dir "$tmp/D" --dump-state "$tmp/loaded.json" >/dev/null 2>&1
check "a saved game continues with its values" \
  'grep -q "\"Coin\": 1234" "$tmp/loaded.json" && grep -q "\"Scrap\": 55" "$tmp/loaded.json" && grep -q "\"Milestone\": 3" "$tmp/loaded.json"'

for case in "720x1280 1080.0 1920.0" "1080x2400 1080.0 2400.0" "1200x1920 1200.0 1920.0" "1536x2048 1440.0 1920.0" "1920x1080 3413.33333 1920.0"; do
  read -r size w h <<<"$case"
  "$game" --headless --frames 2 --window "$size" --save-dir "$tmp/w$size" --dump-state "$tmp/w$size.json" >/dev/null 2>&1
  check "screen size for $size" 'grep -q "\"ScreenW\": $w" "$tmp/w$size.json" && grep -q "\"ScreenH\": $h" "$tmp/w$size.json"'
done
exit $fail
