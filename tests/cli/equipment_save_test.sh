#!/usr/bin/env bash
# Upgrading, equipping and renaming in one run (the Rail Gun, not on sale, refuses the
# craft hold); a second run with the same save folder continues with all of it.
set -u
game="$1"; here="$(dirname "$0")"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
"$game" --headless --seed 3 --dev --frames 720 --input "$here/equipment_session.txt" --save-dir "$tmp/save" \
  --dump-state "$tmp/first.json" >"$tmp/out" 2>&1 || { echo "FAIL: first run"; cat "$tmp/out"; exit 1; }
"$game" --headless --seed 4 --frames 10 --save-dir "$tmp/save" --dump-state "$tmp/second.json" >"$tmp/out" 2>&1 ||
  { echo "FAIL: second run"; cat "$tmp/out"; exit 1; }
python3 - "$tmp/first.json" "$tmp/second.json" <<'PY' || exit 1
import json, sys
first, second = (json.load(open(p))["state"] for p in sys.argv[1:])
def kept(s):
    e = s["equipment"]
    return (s["Coin"], s["Scrap"], e["Equip"], e["LIST_Equip"], e["ARY_Equip"], s["CompanyName"])
assert first["Gamestate"] == 0, first["Gamestate"]
assert first["equipment"]["ARY_Equip"][0][0][1] == 1, "the laser's damage was upgraded"
assert first["equipment"]["ARY_Equip"][1][3][0] == 0, "the Rail Gun is not for sale"
assert first["equipment"]["Equip"][1] == 1, "the Shotgun is equipped"
assert first["CompanyName"] == "ÄCME Ωmega", first["CompanyName"]
assert kept(second) == kept(first), (kept(first), kept(second))
print("ok: the second run continues with the first run's equipment and company name")
PY
