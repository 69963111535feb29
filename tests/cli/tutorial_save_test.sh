#!/usr/bin/env bash
# A new game with no developer tools played through the whole tutorial (the tutorial
# replay), then the equipment screen: the Shotgun crafted (and so equipped), the company
# renamed, home, quit. A second run on the same save folder continues with all of it, at milestone 5,
# with no tutorial hint coming back.
set -u
game="$1"; here="$(dirname "$0")"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
replay="$here/../replays/tutorial_to_equipment.txt"
python3 "$here/../replays/make_tutorial_script.py" session "$replay" >"$tmp/session.txt" || { echo "FAIL: script"; exit 1; }
seed="$(sed -n 's/^# seed: *//p' "$replay")"
"$game" --headless --seed "$seed" --frames 40000 --input "$tmp/session.txt" --save-dir "$tmp/save" \
  --dump-state "$tmp/first.json" >"$tmp/out" 2>&1 || { echo "FAIL: first run"; cat "$tmp/out"; exit 1; }
# The title's "Continue", then a while in Idle.
printf '20 down 540 527\n21 up\n' >"$tmp/continue.txt"
"$game" --headless --seed 4 --frames 400 --input "$tmp/continue.txt" --save-dir "$tmp/save" \
  --dump-state "$tmp/second.json" >"$tmp/out" 2>&1 || { echo "FAIL: second run"; cat "$tmp/out"; exit 1; }
python3 - "$tmp/first.json" "$tmp/second.json" <<'PY' || exit 1
import json, sys
first, second = (json.load(open(p))["state"] for p in sys.argv[1:])
def kept(s):
    e = s["equipment"]
    return (s["Milestone"], s["Coin"], s["Scrap"], e["Equip"], e["LIST_Equip"], e["ARY_Equip"], s["CompanyName"],
            s["star_map"]["Overworld_Location"])
assert first["frame"] < 40000, "the session quits by itself"
assert first["Milestone"] == 5, first["Milestone"]
assert first["equipment"]["Equip"] == [0, 1, -1], first["equipment"]["Equip"]  # laser, Shotgun
assert first["equipment"]["LIST_Equip"][1] == [0, 1], "the missiles stay owned beside the Shotgun"
assert first["CompanyName"] == "ÄCME Ωmega", first["CompanyName"]
assert kept(second) == kept(first), (kept(first), kept(second))
assert second["Gamestate"] == 0, second["Gamestate"]
hints = {k: v for k, v in second["instances"].items() if k in ("o_GUI_target_out", "o_GUI_target", "o_dialog_Tutorial")}
assert not hints, hints
print("ok: the tutorial's milestone, the crafted gun and the company name carry over to the next run")
PY
