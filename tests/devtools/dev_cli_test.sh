#!/usr/bin/env bash
# From the command line alone, the developer keys reach a threat-2 test fight;
# without --dev the same script leaves the game at the main menu.
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

printf '# Debug on, the test loadout, then the threat-2 test bounty\n10 key F12\n11 key T\n13 key 2\n' >"$tmp/fight.txt"

"$game" --headless --dev --seed 5 --frames 20 --input "$tmp/fight.txt" --save-dir "$tmp/save" \
  --dump-state "$tmp/dev.json" >"$tmp/out" 2>&1; rc=$?
check "--dev: F12, T, 2 reach Combat with the threat-2 test bounty" '[ $rc -eq 0 ] && python3 - "$tmp/dev.json" <<PY
import json, sys
s = json.load(open(sys.argv[1]))["state"]
b = s["star_map"]["LIST_Overworld"][0]
assert s["Gamestate"] == 3 and s["prevgamestate"] == 0, (s["Gamestate"], s["prevgamestate"])
assert s["star_map"]["Overworld_Selected"] == 0 and s["Milestone"] == 1000, s
assert (b["type"], b["name"], b["threat"], b["coin"], b["waves"], b["mine"], b["boss"]) == ("Test", "Test", 2, 100, 10, 0, 0), b
assert s["Coin"] == 20000 and s["Scrap"] == 20000 and s["equipment"]["Equip"] == [0, 0, 0], s
assert s["instances"].get("sys_Debug") == 1 and s["instances"].get("o_Hero") == 1, s["instances"]
PY'

"$game" --headless --dev --seed 5 --frames 20 --input "$tmp/fight.txt" --save-dir "$tmp/save2" \
  --dump-state "$tmp/dev2.json" >/dev/null 2>&1
check "the same run twice gives the same state" '[ "$(grep "\"hash\"" "$tmp/dev.json")" = "$(grep "\"hash\"" "$tmp/dev2.json")" ]'

"$game" --headless --seed 5 --frames 20 --input "$tmp/fight.txt" --save-dir "$tmp/save3" \
  --dump-state "$tmp/plain.json" >/dev/null 2>&1; rc=$?
check "without --dev the keys do nothing" '[ $rc -eq 0 ] && python3 - "$tmp/plain.json" <<PY
import json, sys
s = json.load(open(sys.argv[1]))["state"]
assert s["Gamestate"] == 10 and s["Milestone"] == 0 and "sys_Debug" not in s["instances"], s
PY'
exit $fail
